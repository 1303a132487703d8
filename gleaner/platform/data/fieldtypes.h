// The data types and kinds of dataset fields. Both are stored in form files by identifier,
// so they are registered with Qt's meta-object system.
#pragma once

#include "gleaner/export.h"

#include <QObject>

namespace Gleaner {

namespace FieldTypes {
Q_NAMESPACE_EXPORT(GLEANER_EXPORT)

/// Data type of a dataset field; the ordinals are part of the stored format.
enum TFieldType : quint8 {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftParadoxOle = 19,
    ftDBaseOle = 20,
    ftTypedBinary = 21,
    ftCursor = 22,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftADT = 26,
    ftArray = 27,
    ftReference = 28,
    ftDataSet = 29,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftVariant = 32,
    ftInterface = 33,
    ftIDispatch = 34,
    ftGuid = 35,
    ftTimeStamp = 36,
    ftFMTBcd = 37,
};
Q_ENUM_NS(TFieldType)

/// How a dataset field gets its value; only fkData fields are read from the database.
enum TFieldKind : quint8 {
    fkData = 0,
    fkCalculated = 1,
    fkLookup = 2,
    fkInternalCalc = 3,
    fkAggregate = 4,
};
Q_ENUM_NS(TFieldKind)

} // namespace FieldTypes

using FieldTypes::TFieldKind;
using FieldTypes::TFieldType;
using enum FieldTypes::TFieldKind;
using enum FieldTypes::TFieldType;

} // namespace Gleaner
