// The operator table and the value kinds of field types: which comparisons a field offers and
// what each adds to a clause.
#pragma once

#include "gleaner/platform/data/fieldtypes.h"

#include <QString>
#include <QStringList>

#include <array>

namespace Gleaner {

/// One row of the operator table.
struct TCondition {
    QString Caption;      ///< shown in the operator box, e.g. "包含"
    QString SQLOperator;  ///< with one blank on each side, e.g. " like "; empty in the range row
    bool Enabled = false; ///< offered for the field chosen now; false until the first fill
};

/// The number of operator rows, and the row of the range ("范围").
inline constexpr int ConditionCount = 11;
inline constexpr int RangeConditionIndex = 2;
/// The operator table, in the order the operator box offers its rows.
using TConditionTable = std::array<TCondition, ConditionCount>;

/// Writes Caption and SQLOperator of the eleven rows; Enabled is left alone.
void InitConditionTable(TConditionTable &Conditions);

/// How the values of a field type are tested and written into a clause; vkNone: the field
/// cannot be searched.
enum TValueKind : quint8 {
    vkNone = 0,
    vkText = 1,
    vkInteger = 2,
    vkFloat = 3,
    vkDateTime = 4,
};

/// The kind of DataType: ftString, ftMemo, ftFmtMemo, ftFixedChar, ftWideString vkText; ftSmallint,
/// ftInteger, ftWord, ftAutoInc, ftLargeint, ftArray vkInteger; ftFloat, ftCurrency, ftBCD vkFloat;
/// ftDate, ftTime, ftDateTime vkDateTime; every other type (Booleans, binaries, ...) vkNone.
TValueKind ValueKindOf(TFieldType DataType);

/// The part of filling the operator box that depends on the field's kind. For vkNone nothing
/// changes and the result is empty. Otherwise the Enabled flags are set for Kind and the result
/// is the captions of the enabled rows in table order (the box selects the first).
QStringList EnableConditionsFor(TConditionTable &Conditions, TValueKind Kind);

/// The row whose Caption equals OperatorText exactly, 0 to 10; -1 for none (also for "").
int SelectedConditionIndex(const TConditionTable &Conditions, const QString &OperatorText);

/// What one operator row adds to a clause.
struct TOperatorParts {
    QString Prefix; ///< "%" before the value, or empty
    QString Suffix; ///< "%" after the value, or empty
    QString SQLOperator;
};

/// The wildcards and SQL operator of the row named by OperatorText; all empty for row -1.
TOperatorParts GetOperatorParts(const TConditionTable &Conditions, const QString &OperatorText);

/// True when OperatorText names the range row ("范围").
bool IsRangeSelected(const TConditionTable &Conditions, const QString &OperatorText);

} // namespace Gleaner
