// Values of dataset fields: what a driver hands over, brought into the form the field's type
// stands for, and the text a grid shows for a value.
#pragma once

#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/data/fieldtypes.h"

#include <QString>
#include <QVariant>

namespace Gleaner {

/// Raw as a field of DataType holds it. Dates, times and date-times that come as text (SQLite
/// stores them so) are read in ISO form ("yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss.zzz",
/// "yyyy-MM-dd", "hh:mm:ss"); a text that is none of these stays as it is. A one-byte number
/// (the MySQL driver's TINYINT) is a bool for ftBoolean and an int otherwise, not a character.
/// Every other value, and null, is kept unchanged.
QVariant FieldValue(TFieldType DataType, const QVariant &Raw);

/// The text a grid shows for Value: empty for null, dates, times and date-times in the regional
/// form of Settings that the date/time test reads back (RegionalDateTimeText and the like: a value
/// copied from the grid can be searched), "(BLOB)" for binary data, anything else as its text
/// (numbers in C-locale digits).
QString FieldDisplayText(const QVariant &Value, const TFormatSettings &Settings);

} // namespace Gleaner
