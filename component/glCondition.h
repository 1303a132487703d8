// Condition building on plain values: the operator table and value kinds, the value tests, the
// clause builder and the condition list. No widget is involved; the dialog reads its controls
// and calls these.
#pragma once

#include "component/glClass.h"
#include "platform/fieldtypes.h"
#include "platform/formatsettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// ---- Operator table and value kinds -------------------------------------------------------

/// One row of the operator table.
struct TCondition {
    QString Caption;     ///< shown in the operator box, e.g. "包含"
    QString SQLOperator; ///< with one blank on each side, e.g. " like "; empty in the range row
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

// ---- Value tests --------------------------------------------------------------------------

/// True for blanks, at most one sign, then a decimal integer within 32 bits or a hexadecimal one
/// ("$", "x" or "0x", in either case, and up to FFFFFFFF), and nothing after it.
bool IsIntegerText(const QString &Text);
/// True for blanks, at most one sign, digits with an optional "." and digits, an optional
/// exponent ("E", sign, digits), and nothing after it; at least one character after the sign.
/// The separator is always "."; a value beyond the range of long double fails.
bool IsFloatText(const QString &Text);
/// True when Text converts to a date and/or time under Settings; a two-number date, and a one- or
/// two-digit year, are placed relative to CurrentYear.
bool IsDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear);

// ---- SQL literals: the only places where a typed value becomes SQL text ----------------------

/// Text between single quotes, each single quote in it doubled. None when Text holds a character
/// no statement can carry: U+0000 (drivers end the statement there) or half of a surrogate pair
/// (SQLite then reads the next character, a closing quote for instance, as the other half).
std::optional<QString> TextLiteral(const QString &Text);
/// Text between Quote on both sides, each single quote in it doubled. None when Quote is empty,
/// when Text holds a character of a Quote other than "'", which no escape could keep inside, or a
/// character no statement can carry (see TextLiteral).
std::optional<QString> DateLiteral(const QString &Text, const QString &Quote);
/// The number literal of a text that passes IsIntegerText or IsFloatText; none for any other
/// text. A hexadecimal integer becomes the decimal value of the 32-bit integer it denotes, behind
/// the text's leading blanks (" -$10" gives " -16"); a decimal text without a digit before its
/// exponent gets "0" there ("-.e3" gives "-0e3"); every other number stays as typed.
std::optional<QString> NumberLiteral(const QString &Text);

// ---- Condition items and the list ---------------------------------------------------------

/// The display texts of one condition, as the dialog's list shows them.
struct TDispCondition {
    QString Logic;     ///< "并且", "或者" or empty
    QString CompItem;  ///< the field's DisplayLabel
    QString Relation;  ///< the operator caption
    QString CompValue; ///< the value as typed, or "在 a 与 b 之间" for a range

    bool operator==(const TDispCondition &) const = default;
};

/// One condition: " " + connective + " " + clause, and its display texts.
struct TQueryItem {
    QString SQLText;
    TDispCondition Disp;

    bool operator==(const TQueryItem &) const = default;
};

/// The ordered conditions of one dialog run, or those saved between runs. Items pass between
/// lists only as copies (AssignCopies).
class TQueryItemList {
public:
    TQueryItemList() = default;
    TQueryItemList(const TQueryItemList &) = delete;
    TQueryItemList &operator=(const TQueryItemList &) = delete;

    /// Adds Item at the end.
    void Append(TQueryItem Item);
    /// Removes the item at Index (EListError when out of range). When the first item goes and
    /// others remain, the new first loses its connective.
    void RemoveAt(int Index);
    /// Replaces every item of this list by copies of Source's, in order.
    void AssignCopies(const TQueryItemList &Source);
    /// One blank, then each item's SQLText followed by one blank.
    QString JoinedText() const;

    /// The number of items; 0 for a new list.
    int Count() const;
    /// The item at Index; EListError when out of range.
    const TQueryItem &Items(int Index) const;

private:
    std::vector<TQueryItem> FItems;
};

// ---- Clause builder -----------------------------------------------------------------------

/// TableName + "." + FieldName, or FieldName alone when TableName is empty.
QString ColumnName(const TDataField &Field);

/// The connective of a new condition, in SQL and as the dialog shows it.
struct TJoinWords {
    QString SQLWord;  ///< "and", "or" or empty
    QString DispWord; ///< "并且", "或者" or empty
};

/// Empty words for an empty list; else "and"/"并且" when AndJoin, "or"/"或者" otherwise.
TJoinWords GetJoinWords(bool AndJoin, int ItemCount);

/// A message box text and title, shown by the dialog with one OK button.
struct TConditionMessage {
    QString Text;
    QString Title;

    bool operator==(const TConditionMessage &) const = default;
};

/// Title of the value-test messages: "数据类型转错误".
QString ConversionErrorTitle();
/// The message for a value that fails the test of Kind (vkInteger, vkFloat, vkDateTime); empty
/// text and title for the kinds that test nothing.
TConditionMessage ValueErrorMessage(TValueKind Kind);
/// The message for a text value that holds a character no statement can carry (see TextLiteral):
/// "输入数据含有无效字符", titled like the value-test messages.
TConditionMessage InvalidCharacterMessage();
/// The dialog's message for OK in multi mode with an empty list: "没有要查询的条件".
QString NoConditionMessage();

/// Everything AddCondition reads from the dialog's controls and fields.
struct TConditionInput {
    const TDataField *Field = nullptr; ///< the definition at the field box's selected index; required
    QString FieldText;    ///< the field box's text
    QString OperatorText; ///< the operator box's text, or empty
    QString CompareText;  ///< the single value
    QString Range1Text;   ///< lower end of a range
    QString Range2Text;   ///< upper end of a range
    QString DateQuote;    ///< "'" or "#"
    TFormatSettings Settings; ///< regional settings for the date/time test
    int CurrentYear = 0;
};

/// What AddCondition did: appended an item, or found a value that fails its test (Message set),
/// or nothing at all (a field of kind vkNone).
struct TAddConditionResult {
    bool Added = false;
    std::optional<TConditionMessage> Message;
};

/// Builds one condition from Input and appends it to Items, joined by "and" when AndJoin, else
/// by "or" (no connective on an empty list). Items is changed only when Added. A value that has no
/// safe literal (a date holding the "#" delimiter) fails like one that fails its test; a text
/// value without one fails with InvalidCharacterMessage. Without a
/// Field: EListError "List index out of bounds (-1)", as the field box's lookup would raise.
TAddConditionResult AddCondition(const TConditionTable &Conditions, const TConditionInput &Input,
                                 bool AndJoin, TQueryItemList &Items);
