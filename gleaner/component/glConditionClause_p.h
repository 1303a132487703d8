// The clause builder: one condition from a field, an operator and typed values, its connective
// and the messages for values that fail their test.
#pragma once

#include "gleaner/component/glClass.h"
#include "gleaner/component/glConditionList_p.h"
#include "gleaner/component/glConditionNames_p.h"
#include "gleaner/component/glConditionTable_p.h"
#include "gleaner/platform/application/formatsettings.h"

#include <QString>

#include <optional>

namespace Gleaner {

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
    const TDataField *Field = nullptr;      ///< the definition at the field box's selected index; required
    QString FieldText;                      ///< the field box's text
    QString OperatorText;                   ///< the operator box's text, or empty
    QString CompareText;                    ///< the single value
    QString Range1Text;                     ///< lower end of a range
    QString Range2Text;                     ///< upper end of a range
    QString DateQuote;                      ///< "'" or "#"
    TDatabaseType DatabaseType = SQLServer; ///< how literals and names are written
    TFormatSettings Settings;               ///< regional settings for the date/time test
    int CurrentYear = 0;
};

/// One of the values a condition is built from.
enum class TConditionValue { Compare, Range1, Range2 };

/// What AddCondition did: appended an item, or found a value that fails its test (Message set,
/// and FailedValue tells which), or nothing at all (a field of kind vkNone).
struct TAddConditionResult {
    bool Added = false;
    std::optional<TConditionMessage> Message;
    std::optional<TConditionValue> FailedValue;
};

/// Builds one condition from Input and appends it to Items, joined by "and" when AndJoin, else
/// by "or" (no connective on an empty list). Items is changed only when Added. A value that has no
/// safe literal (a date holding the "#" delimiter) fails like one that fails its test; a text
/// value without one fails with InvalidCharacterMessage. The item's Source records the field,
/// the operator row, AndJoin and the values the clause was built from. Without a
/// Field: EListError "List index out of bounds (-1)", as the field box's lookup would raise.
TAddConditionResult AddCondition(const TConditionTable &Conditions, const TConditionInput &Input, bool AndJoin,
                                 TQueryItemList &Items);

/// Builds the condition that Source records once more, for Field and under Context (the date
/// delimiter, the dialect, the regional settings and the year; its field, operator and values are
/// not read), and appends it as AddCondition does: the operator of Source's row, its values, its
/// join. So a condition is written in another dialect, or under changed definitions, as the
/// dialog would write it now, value tests included.
TAddConditionResult AddConditionAgain(const TConditionTable &Conditions, const TConditionSource &Source,
                                      const TDataField &Field, const TConditionInput &Context, TQueryItemList &Items);

} // namespace Gleaner
