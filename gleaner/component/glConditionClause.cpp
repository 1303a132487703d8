// The clause builder: one condition from a field, an operator and typed values, with its
// connective, its display texts and the messages for values that fail their test. Typed values
// reach the clause only through the literal functions.
#include "gleaner/component/glConditionClause.h"
#include "gleaner/component/glConditionValue.h"

#include "gleaner/platform/objectmodel/exception.h"

namespace {

// The literal a typed value of Kind is written as; none when the value fails the kind's test or
// cannot be written safely. Engines that compare dates as text, or read them their own way, get
// the ISO text of the value read.
std::optional<QString> ValueLiteral(TValueKind Kind, const QString &Value, const TConditionInput &Input)
{
    const TDatabaseType Dialect = Input.DatabaseType;
    switch (Kind) {
    case vkText:
        return TextLiteral(Value, Dialect);
    case vkInteger:
        return IsIntegerText(Value) ? NumberLiteral(Value) : std::nullopt;
    case vkFloat:
        return IsFloatText(Value) ? NumberLiteral(Value) : std::nullopt;
    case vkDateTime: {
        const std::optional<TDateTimeValue> Read = ReadDateTimeText(Value, Input.Settings, Input.CurrentYear);
        if (!Read)
            return std::nullopt;
        if (!WritesIsoDates(Dialect))
            return DateLiteral(Value, Input.DateQuote);
        const std::optional<QString> Iso = IsoDateTimeText(*Read, Input.Field->DataType());
        return Iso ? TextLiteral(*Iso, Dialect) : std::nullopt;
    }
    case vkNone:
        break;
    }
    return std::nullopt;
}

QString RangeDisplay(const QString &From, const QString &To)
{
    return QStringLiteral("在 ") + From + QStringLiteral(" 与 ") + To + QStringLiteral(" 之间");
}

} // namespace

TJoinWords GetJoinWords(bool AndJoin, int ItemCount)
{
    if (ItemCount == 0)
        return {};
    if (AndJoin)
        return {QStringLiteral("and"), QStringLiteral("并且")};
    return {QStringLiteral("or"), QStringLiteral("或者")};
}

QString ConversionErrorTitle()
{
    return QStringLiteral("数据类型转错误");
}

TConditionMessage ValueErrorMessage(TValueKind Kind)
{
    switch (Kind) {
    case vkInteger:
        return {QStringLiteral("输入数据不是有效整数值"), ConversionErrorTitle()};
    case vkFloat:
        return {QStringLiteral("输入数据不是有效的小数值"), ConversionErrorTitle()};
    case vkDateTime:
        return {QStringLiteral("输入数据不是有效的时间值"), ConversionErrorTitle()};
    case vkNone:
    case vkText:
        break;
    }
    return {};
}

TConditionMessage InvalidCharacterMessage()
{
    return {QStringLiteral("输入数据含有无效字符"), ConversionErrorTitle()};
}

QString NoConditionMessage()
{
    return QStringLiteral("没有要查询的条件");
}

TAddConditionResult AddCondition(const TConditionTable &Conditions, const TConditionInput &Input,
                                 bool AndJoin, TQueryItemList &Items)
{
    if (Input.Field == nullptr)
        throw EListError(QStringLiteral("List index out of bounds (-1)"));
    const QString Column = ColumnName(*Input.Field, Input.DatabaseType);
    const TOperatorParts Parts = GetOperatorParts(Conditions, Input.OperatorText);
    const TValueKind Kind = ValueKindOf(Input.Field->DataType());
    if (Kind == vkNone)
        return {};
    const bool Range = IsRangeSelected(Conditions, Input.OperatorText);
    // Without an operator the value would run straight into the column name ("(Age5)"), so there
    // is nothing to build, as for a field that cannot be searched.
    if (!Range && Parts.SQLOperator.isEmpty())
        return {};
    const auto Failed = [Kind] {
        return TAddConditionResult{false, Kind == vkText ? InvalidCharacterMessage() : ValueErrorMessage(Kind)};
    };

    QString Clause;
    QString Display;
    if (Range) {
        // The upper end is tested only when the lower one passed: one message at most.
        const std::optional<QString> From = ValueLiteral(Kind, Input.Range1Text, Input);
        if (!From)
            return Failed();
        const std::optional<QString> To = ValueLiteral(Kind, Input.Range2Text, Input);
        if (!To)
            return Failed();
        if (Kind == vkDateTime)
            Clause = QStringLiteral(" (") + Column + QStringLiteral(" between ") + *From
                     + QStringLiteral(" and ") + *To + u')';
        else
            Clause = QStringLiteral(" (") + Column + QStringLiteral(" >= ") + *From
                     + QStringLiteral(") and (") + Column + QStringLiteral(" <= ") + *To + u')';
        Display = RangeDisplay(Input.Range1Text, Input.Range2Text);
    } else {
        // Wildcards belong inside a text literal; no other kind is offered the rows that have them.
        // Around them the typed text matches itself, wildcard characters and all.
        const bool Pattern = Kind == vkText && (!Parts.Prefix.isEmpty() || !Parts.Suffix.isEmpty());
        const TLikePattern Like = Pattern ? LikePattern(Parts.Prefix, Input.CompareText, Parts.Suffix,
                                                        Input.DatabaseType)
                                          : TLikePattern{Input.CompareText, {}};
        const std::optional<QString> Literal = ValueLiteral(Kind, Like.Pattern, Input);
        if (!Literal)
            return Failed();
        Clause = u'(' + Column + Parts.SQLOperator + *Literal + Like.EscapeClause + u')';
        if (Kind == vkText)
            Clause += u' ';
        Display = Input.CompareText;
    }

    TConditionSource Source{Input.Field->TableName(), Input.Field->FieldName(), Input.Field->DataType(),
                            SelectedConditionIndex(Conditions, Input.OperatorText), AndJoin && Items.Count() > 0,
                            {}, {}, {}};
    if (Range) {
        Source.Range1Text = Input.Range1Text;
        Source.Range2Text = Input.Range2Text;
    } else {
        Source.CompareText = Input.CompareText;
    }
    const TJoinWords Words = GetJoinWords(AndJoin, Items.Count());
    Items.Append({u' ' + Words.SQLWord + u' ' + Clause,
                  {Words.DispWord, Input.FieldText, Input.OperatorText, Display}, std::move(Source)});
    return {true, std::nullopt};
}
