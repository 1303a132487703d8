// The clause builder: one condition from a field, an operator and typed values, with its
// connective, its display texts and the messages for values that fail their test. Typed values
// reach the clause only through the literal functions.
#include "gleaner/component/glConditionClause_p.h"
#include "gleaner/component/glConditionNumberText_p.h"
#include "gleaner/component/glConditionValue_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QCoreApplication>
#include <QDateTime>

namespace Gleaner {

namespace {

// A typed value as a condition holds it: the literal it is written as, and in the bound form the
// value a driver binds and the placeholder that reads it.
struct TValueForm {
    QString Literal;
    QVariant Bound;
    QString Placeholder = QStringLiteral("?");
};

// The date/time value as its own type, for drivers that bind it to the dialect's date literal.
QVariant TypedDateTime(const TDateTimeValue &Value)
{
    if (Value.Date && Value.Time)
        return QDateTime(*Value.Date, *Value.Time);
    if (Value.Date)
        return *Value.Date;
    return *Value.Time;
}

// The forms of a typed value of Kind; none when the value fails the kind's test or cannot be
// written safely. Engines that compare dates as text, or read them their own way, get the ISO text
// of the value read.
std::optional<TValueForm> ValueForm(TValueKind Kind, const QString &Value, const TConditionInput &Input)
{
    const TDatabaseType Dialect = Input.DatabaseType;
    switch (Kind) {
    case vkText: {
        const std::optional<QString> Literal = TextLiteral(Value, Dialect);
        if (!Literal)
            return std::nullopt;
        // A null QString binds NULL; the empty text is what was typed.
        return TValueForm{*Literal, Value.isNull() ? QStringLiteral("") : Value};
    }
    case vkInteger: {
        const std::optional<TIntegerText> Integer = ReadInteger(Value);
        if (!Integer)
            return std::nullopt;
        return TValueForm{*NumberLiteral(Value, Dialect), qint64(Integer->Value)};
    }
    case vkFloat: {
        const std::optional<QString> Literal = NumberLiteral(Value, Dialect);
        const std::optional<TBoundNumber> Bound = BoundDecimal(Value, Dialect);
        if (!Literal || !Bound)
            return std::nullopt;
        return TValueForm{*Literal, Bound->Value, Bound->Placeholder};
    }
    case vkDateTime: {
        const std::optional<TDateTimeValue> Read = ReadDateTimeText(Value, Input.Settings, Input.CurrentYear);
        if (!Read)
            return std::nullopt;
        switch (DialectOf(Dialect).Literals.Dates) {
        case TDateForm::AsTyped: {
            const std::optional<QString> Literal = DateLiteral(Value, Input.DateQuote);
            if (!Literal)
                return std::nullopt;
            return TValueForm{*Literal, TypedDateTime(*Read)};
        }
        case TDateForm::IsoText:
        case TDateForm::StrftimeText: {
            TDateTimeValue Written = *Read;
            // strftime() writes the milliseconds of every value.
            Written.Milliseconds = Written.Milliseconds || DialectOf(Dialect).Literals.Dates == TDateForm::StrftimeText;
            const std::optional<QString> Iso = IsoDateTimeText(Written, Input.Field->DataType());
            if (!Iso)
                return std::nullopt;
            return TValueForm{*TextLiteral(*Iso, Dialect), *Iso};
        }
        }
        return std::nullopt;
    }
    case vkNone:
        break;
    }
    return std::nullopt;
}

// What a value of Kind is compared with: the column, or for a date/time value in a dialect that
// compares SQLite's texts, the column's value as strftime() writes it in the form of the value's
// ISO text (NULL for a text that names no date or time, as for NULL itself).
QString ComparedOperand(const QString &Column, TValueKind Kind, TFieldType DataType, TDatabaseType Dialect)
{
    if (Kind != vkDateTime)
        return Column;
    switch (DialectOf(Dialect).Literals.Dates) {
    case TDateForm::AsTyped:
    case TDateForm::IsoText:
        return Column;
    case TDateForm::StrftimeText:
        break;
    }
    const QString Format = DataType == ftDate   ? QStringLiteral("%Y-%m-%d")
                           : DataType == ftTime ? QStringLiteral("%H:%M:%f")
                                                : QStringLiteral("%Y-%m-%d %H:%M:%f");
    return QStringLiteral("strftime('") + Format + QStringLiteral("', ") + Column + u')';
}

QString RangeDisplay(const QString &From, const QString &To)
{
    return QCoreApplication::translate("glCondition", "在 %1 与 %2 之间").arg(From, To);
}

} // namespace

TJoinWords GetJoinWords(bool AndJoin, int ItemCount)
{
    if (ItemCount == 0)
        return {};
    if (AndJoin)
        return {QStringLiteral("and"), QCoreApplication::translate("glCondition", "并且")};
    return {QStringLiteral("or"), QCoreApplication::translate("glCondition", "或者")};
}

QString ConversionErrorTitle()
{
    return QCoreApplication::translate("glCondition", "数据类型转错误");
}

TConditionMessage ValueErrorMessage(TValueKind Kind)
{
    switch (Kind) {
    case vkInteger:
        return {QCoreApplication::translate("glCondition", "输入数据不是有效整数值"), ConversionErrorTitle()};
    case vkFloat:
        return {QCoreApplication::translate("glCondition", "输入数据不是有效的小数值"), ConversionErrorTitle()};
    case vkDateTime:
        return {QCoreApplication::translate("glCondition", "输入数据不是有效的时间值"), ConversionErrorTitle()};
    case vkNone:
    case vkText:
        break;
    }
    return {};
}

TConditionMessage InvalidCharacterMessage()
{
    return {QCoreApplication::translate("glCondition", "输入数据含有无效字符"), ConversionErrorTitle()};
}

QString NoConditionMessage()
{
    return QCoreApplication::translate("glCondition", "没有要查询的条件");
}

TAddConditionResult AddCondition(const TConditionTable &Conditions, const TConditionInput &Input, bool AndJoin,
                                 TQueryItemList &Items)
{
    if (Input.Field == nullptr)
        throw EListError(QStringLiteral("List index out of bounds (-1)"));
    const TOperatorParts Parts = GetOperatorParts(Conditions, Input.OperatorText);
    const TValueKind Kind = ValueKindOf(Input.Field->DataType());
    if (Kind == vkNone)
        return {};
    const QString Column = ComparedOperand(ColumnName(*Input.Field, Input.DatabaseType), Kind, Input.Field->DataType(),
                                           Input.DatabaseType);
    const bool Range = IsRangeSelected(Conditions, Input.OperatorText);
    // Without an operator the value would run straight into the column name ("(Age5)"), so there
    // is nothing to build, as for a field that cannot be searched.
    if (!Range && Parts.SQLOperator.isEmpty())
        return {};
    const auto Failed = [Kind](TConditionValue Value) {
        return TAddConditionResult{false, Kind == vkText ? InvalidCharacterMessage() : ValueErrorMessage(Kind), Value};
    };

    // Each clause is built twice: with the literals, and with placeholders for the bound form.
    QString Clause;
    TBoundCondition Bound;
    QString Display;
    if (Range) {
        // The upper end is tested only when the lower one passed: one message at most.
        const std::optional<TValueForm> From = ValueForm(Kind, Input.Range1Text, Input);
        if (!From)
            return Failed(TConditionValue::Range1);
        const std::optional<TValueForm> To = ValueForm(Kind, Input.Range2Text, Input);
        if (!To)
            return Failed(TConditionValue::Range2);
        const auto RangeClause = [&](const QString &Low, const QString &High) {
            if (Kind == vkDateTime)
                return QStringLiteral(" (") + Column + QStringLiteral(" between ") + Low + QStringLiteral(" and ")
                       + High + u')';
            return QStringLiteral(" (") + Column + QStringLiteral(" >= ") + Low + QStringLiteral(") and (") + Column
                   + QStringLiteral(" <= ") + High + u')';
        };
        Clause = RangeClause(From->Literal, To->Literal);
        Bound = {RangeClause(From->Placeholder, To->Placeholder), {From->Bound, To->Bound}};
        Display = RangeDisplay(Input.Range1Text, Input.Range2Text);
    } else {
        // Wildcards belong inside a text literal; no other kind is offered the rows that have them.
        // Around them the typed text matches itself, wildcard characters and all.
        const bool Pattern = Kind == vkText && (!Parts.Prefix.isEmpty() || !Parts.Suffix.isEmpty());
        const TLikePattern Like = Pattern
                                      ? LikePattern(Parts.Prefix, Input.CompareText, Parts.Suffix, Input.DatabaseType)
                                      : TLikePattern{Input.CompareText, {}};
        const std::optional<TValueForm> Value = ValueForm(Kind, Like.Pattern, Input);
        if (!Value)
            return Failed(TConditionValue::Compare);
        const auto SingleClause = [&](const QString &Operand) {
            // The single text form ends with a blank.
            return u'(' + Column + Parts.SQLOperator + Operand + Like.EscapeClause + u')'
                   + (Kind == vkText ? QStringLiteral(" ") : QString());
        };
        Clause = SingleClause(Value->Literal);
        Bound = {SingleClause(Value->Placeholder), {Value->Bound}};
        Display = Input.CompareText;
    }

    TConditionSource Source{Input.Field->TableName(),
                            Input.Field->FieldName(),
                            Input.Field->DataType(),
                            SelectedConditionIndex(Conditions, Input.OperatorText),
                            AndJoin && Items.Count() > 0,
                            {},
                            {},
                            {},
                            Input.Field->NamedByDatabase()};
    if (Range) {
        Source.Range1Text = Input.Range1Text;
        Source.Range2Text = Input.Range2Text;
    } else {
        Source.CompareText = Input.CompareText;
    }
    const TJoinWords Words = GetJoinWords(AndJoin, Items.Count());
    const QString Connective = u' ' + Words.SQLWord + u' ';
    Bound.SQLText = Connective + Bound.SQLText;
    Items.Append({Connective + Clause,
                  {Words.DispWord, Input.FieldText, Input.OperatorText, Display},
                  std::move(Source),
                  std::move(Bound)});
    return {true, std::nullopt, std::nullopt};
}

TAddConditionResult AddConditionAgain(const TConditionTable &Conditions, const TConditionSource &Source,
                                      const TDataField &Field, const TConditionInput &Context, TQueryItemList &Items)
{
    TConditionInput Input = Context;
    Input.Field = &Field;
    Input.FieldText = Field.DisplayLabel();
    const bool IsRow = Source.ConditionIndex >= 0 && Source.ConditionIndex < ConditionCount;
    Input.OperatorText = IsRow ? Conditions[static_cast<std::size_t>(Source.ConditionIndex)].Caption : QString();
    Input.CompareText = Source.CompareText;
    Input.Range1Text = Source.Range1Text;
    Input.Range2Text = Source.Range2Text;
    return AddCondition(Conditions, Input, Source.AndJoin, Items);
}

} // namespace Gleaner
