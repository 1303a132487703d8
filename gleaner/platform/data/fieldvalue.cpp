/*
 * Turns a driver's raw value into one of the field's type, and a value into grid text. FieldValue
 * settles one-byte numbers first, then hands back whatever is not text, and parses only what is
 * left. FieldDisplayText goes by the type the value really has, so a date text that could not be
 * parsed shows as it came.
 */
#include "gleaner/platform/data/fieldvalue_p.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace Gleaner {

namespace {

QDateTime DateTimeOfText(const QString &Text)
{
    // Qt's ISO reading takes both "T" and a blank between date and time, and fractions.
    QDateTime Value = QDateTime::fromString(Text, Qt::ISODateWithMs);
    // A text refused above gets a second try as a date alone, at midnight. If that fails too, the
    // result is invalid, which the callers test.
    if (!Value.isValid())
        Value = QDateTime(QDate::fromString(Text, Qt::ISODate), QTime(0, 0));
    return Value;
}

bool IsOneByteNumber(const QVariant &Value)
{
    const int Type = Value.metaType().id();
    return Type == QMetaType::Char || Type == QMetaType::SChar || Type == QMetaType::UChar;
}

} // namespace

QVariant FieldValue(TFieldType DataType, const QVariant &Raw)
{
    // Has to come before the text test below, which would return the value still typed as a
    // character. A raw 1 becomes true for ftBoolean and the int 1 for ftInteger.
    if (!Raw.isNull() && IsOneByteNumber(Raw))
        return DataType == ftBoolean ? QVariant(Raw.toInt() != 0) : QVariant(Raw.toInt());
    if (Raw.isNull() || Raw.metaType().id() != QMetaType::QString)
        return Raw;
    const QString Text = Raw.toString().trimmed();
    switch (DataType) {
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime Value = DateTimeOfText(Text);
        return Value.isValid() ? QVariant(Value) : Raw;
    }
    case ftDate: {
        // A time in the text is dropped: "2024-05-01 13:45:00" gives 2024-05-01.
        const QDate Value = DateTimeOfText(Text).date();
        return Value.isValid() ? QVariant(Value) : Raw;
    }
    case ftTime: {
        const QTime Value = QTime::fromString(Text, Qt::ISODateWithMs);
        return Value.isValid() ? QVariant(Value) : Raw;
    }
    default:
        return Raw;
    }
}

QString FieldDisplayText(const QVariant &Value, const TFormatSettings &Settings)
{
    if (Value.isNull())
        return {};
    switch (Value.metaType().id()) {
    case QMetaType::QDateTime:
        return RegionalDateTimeText(Value.toDateTime(), Settings);
    case QMetaType::QDate:
        return RegionalDateText(Value.toDate(), Settings);
    case QMetaType::QTime:
        return RegionalTimeText(Value.toTime(), Settings);
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return Value.toString();
    }
}

} // namespace Gleaner
