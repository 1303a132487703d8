// The operator table: its eleven rows, the value kind of every field type, the rows offered per
// kind, and the lookup of a row and its operator parts from the operator box's text.
#include "gleaner/component/glConditionTable_p.h"

#include <QCoreApplication>

namespace Gleaner {

namespace {

// The fixed half of an operator row, matched by position with the caller's TConditionTable.
// InitConditionTable copies caption and operator into that table; the wildcard flags stay here and
// are read by row number. Reordering rows therefore changes the operator box's order and must keep
// the range row at RangeConditionIndex.
struct TRowDefinition {
    const char *Caption; // UTF-8, translated in the context "glCondition"
    const char16_t *SQLOperator;
    bool WildcardBefore;
    bool WildcardAfter;
};

// The wildcard rows are exactly the rows offered for text fields alone.
constexpr std::array<TRowDefinition, ConditionCount> RowDefinitions{{
    {QT_TRANSLATE_NOOP("glCondition", "包含"), u" like ", true, true},
    {QT_TRANSLATE_NOOP("glCondition", "等于"), u" = ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "范围"), u"", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "不等于"), u" <> ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "不包含"), u" not like ", true, true},
    {QT_TRANSLATE_NOOP("glCondition", "大于"), u" > ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "大于等于"), u" >= ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "小于"), u" < ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "小于等于"), u" <= ", false, false},
    {QT_TRANSLATE_NOOP("glCondition", "左边包含"), u" like ", false, true},
    {QT_TRANSLATE_NOOP("glCondition", "右边包含"), u" like ", true, false},
}};

// One side is enough: "左边包含" has only the trailing "%", "右边包含" only the leading one, and both
// count.
bool HasWildcard(const TRowDefinition &Row)
{
    return Row.WildcardBefore || Row.WildcardAfter;
}

} // namespace

// Has to run before any lookup: until then all captions are empty, and an empty operator text
// would match row 0 instead of giving -1.
void InitConditionTable(TConditionTable &Conditions)
{
    for (int Row = 0; Row < ConditionCount; ++Row) {
        Conditions[Row].Caption = QCoreApplication::translate("glCondition", RowDefinitions[Row].Caption);
        Conditions[Row].SQLOperator = QString::fromUtf16(RowDefinitions[Row].SQLOperator);
    }
}

TValueKind ValueKindOf(TFieldType DataType)
{
    switch (DataType) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
        return vkText;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftArray:
        return vkInteger;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return vkFloat;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return vkDateTime;
    // Spelled out instead of a default label, so that a compiler checking enum switches can point
    // out a type added later.
    case ftUnknown:
    case ftBoolean:
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftCursor:
    case ftADT:
    case ftReference:
    case ftDataSet:
    case ftOraBlob:
    case ftOraClob:
    case ftVariant:
    case ftInterface:
    case ftIDispatch:
    case ftGuid:
    case ftTimeStamp:
    case ftFMTBcd:
        return vkNone;
    }
    // A value outside the enumeration (read from a damaged form file) cannot be searched.
    return vkNone;
}

QStringList EnableConditionsFor(TConditionTable &Conditions, TValueKind Kind)
{
    // Leaves before the loop, so the Enabled flags still describe the field chosen before.
    if (Kind == vkNone)
        return {};
    QStringList Captions;
    for (int Row = 0; Row < ConditionCount; ++Row) {
        // Overwrites what the previous kind left. For vkInteger the four like rows drop out and
        // seven captions remain, "等于" first.
        Conditions[Row].Enabled = Kind == vkText || !HasWildcard(RowDefinitions[Row]);
        if (Conditions[Row].Enabled)
            Captions.append(Conditions[Row].Caption);
    }
    return Captions;
}

// Compares with the captions as translated, so these must differ from each other: the first match
// wins. Enabled is not consulted; a row not offered is found too.
int SelectedConditionIndex(const TConditionTable &Conditions, const QString &OperatorText)
{
    for (int Row = 0; Row < ConditionCount; ++Row) {
        if (Conditions[Row].Caption == OperatorText)
            return Row;
    }
    return -1;
}

TOperatorParts GetOperatorParts(const TConditionTable &Conditions, const QString &OperatorText)
{
    const int Row = SelectedConditionIndex(Conditions, OperatorText);
    // An empty SQLOperator alone does not mean an unknown text, since the range row has none
    // either.
    if (Row < 0)
        return {};
    const QString Wildcard = QStringLiteral("%");
    // "左边包含" gives no prefix, " like " and the suffix "%", so "ab" finds values that begin with
    // it.
    return {RowDefinitions[Row].WildcardBefore ? Wildcard : QString(),
            RowDefinitions[Row].WildcardAfter ? Wildcard : QString(), Conditions[Row].SQLOperator};
}

bool IsRangeSelected(const TConditionTable &Conditions, const QString &OperatorText)
{
    // An unknown or empty text yields -1 and so counts as a single-value operator.
    return SelectedConditionIndex(Conditions, OperatorText) == RangeConditionIndex;
}

} // namespace Gleaner
