// Kept searches: every kind of condition written and read back as it was, the document's own
// form, conditions built again under another dialect, and broken documents or documents for
// other field definitions refused with nothing changed.
#include "gleaner/component/glConditionValue_p.h"
#include "gleaner/component/glSearchDocument_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "support/conditionfixture.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

// Takes conditions built by the fixture through WriteSearchDocument into JSON and back through
// ReadSearchDocument, then compares the items, their SQL and the search choices. Reading needs the
// field definitions and a TConditionInput with date settings, quote and dialect, because the
// conditions are built anew from the kept values. The later tests feed in handwritten documents,
// most of them with one part broken, and check both the error message and that the target list is
// unchanged. PrintTo writes an item as one line of text.
void PrintTo(const TQueryItem &Item, std::ostream *Out)
{
    // The three value texts stand in brackets with bars between them so that empty ones show: a
    // range from 1 to 5 ends in [|1|5].
    const TConditionSource &Source = Item.Source;
    *Out << Item.SQLText.toStdString() << " | " << Item.Disp.CompItem.toStdString() << " | "
         << Source.TableName.toStdString() << '.' << Source.FieldName.toStdString() << ' ' << Source.DataType << " row "
         << Source.ConditionIndex << (Source.AndJoin ? " and" : " or") << " [" << Source.CompareText.toStdString()
         << '|' << Source.Range1Text.toStdString() << '|' << Source.Range2Text.toStdString() << ']';
}

namespace {

// The order is label, operator, single value, range start, range end; a single value leaves both
// range texts empty.
TConditionChoice Single(const QString &Label, const QString &Operator, const QString &Value)
{
    return {Label, Operator, Value, {}, {}};
}

// The operator is fixed to the range caption, and the single value stays empty.
TConditionChoice Range(const QString &Label, const QString &From, const QString &To)
{
    return {Label, QStringLiteral("范围"), {}, From, To};
}

// Every operator on a text field, and each operator kind on the other kinds, with values that
// need care (a quote, Chinese, an empty text, a hexadecimal number), joined both ways, and a
// column qualified by its table.
void AddEveryKind(TConditionFixture &Fixture)
{
    // The label of the text field Name; T名称 further down is the label of the same column qualified
    // by table T.
    const QString Name = QStringLiteral("名称");
    const QStringList TextOperators = {
        QStringLiteral("包含"),     QStringLiteral("等于"),     QStringLiteral("不等于"), QStringLiteral("不包含"),
        QStringLiteral("大于"),     QStringLiteral("大于等于"), QStringLiteral("小于"),   QStringLiteral("小于等于"),
        QStringLiteral("左边包含"), QStringLiteral("右边包含"),
    };
    // Flips after each condition, so the ten text operators are joined by and and or in turn.
    bool AndJoin = true;
    for (const QString &Operator : TextOperators) {
        // On failure this leaves only the helper, not the test that called it, and it needs a
        // function that returns void.
        ASSERT_TRUE(Fixture.Add(Single(Name, Operator, QStringLiteral("O'Brien 北京")), AndJoin).Added);
        AndJoin = !AndJoin;
    }
    // Eight more conditions follow the ten above. They include a range with an empty end, an empty
    // text to compare with, hexadecimal numbers with a leading blank or in a range, and a decimal
    // without digits before its exponent.
    const std::pair<TConditionChoice, bool> Others[] = {
        {Range(Name, QStringLiteral("a'"), QString()), true},
        {Single(QStringLiteral("T名称"), QStringLiteral("等于"), QString()), false},
        {Single(QStringLiteral("年龄"), QStringLiteral("大于"), QStringLiteral(" $1F")), true},
        {Range(QStringLiteral("年龄"), QStringLiteral("-5"), QStringLiteral("x10")), false},
        {Single(QStringLiteral("价格"), QStringLiteral("小于等于"), QStringLiteral("-.e3")), true},
        {Range(QStringLiteral("价格"), QStringLiteral("1.5"), QStringLiteral("2E2")), true},
        {Single(QStringLiteral("出生"), QStringLiteral("不等于"), QStringLiteral("2005-1-1 10:30:00")), false},
        {Range(QStringLiteral("出生"), QStringLiteral("2005-1-1"), QStringLiteral("2005-12-31")), true},
    };
    for (const auto &[Choice, Join] : Others)
        ASSERT_TRUE(Fixture.Add(Choice, Join).Added);
}

// Fills in only what reading and writing a document need. Label, operator and values stay at their
// defaults, since those come from the document or the items. The fixed year keeps results the same
// whenever the tests run.
TConditionInput Context(const QString &DateQuote)
{
    TConditionInput Input;
    Input.DateQuote = DateQuote;
    Input.Settings = YearMonthDaySettings();
    Input.CurrentYear = FixedCurrentYear;
    return Input;
}

// In order: field index, operator row, compare text, both range texts, and the multiple condition
// switch. "x" and 下午 are not dates although field 3 is a date field, so the choices must survive
// even when their texts would fail as values.
const TSearchState SomeChoices{3, 2, QStringLiteral("x"), QStringLiteral("2005-1-1"), QStringLiteral("下午"), true};

TEST(kept_search, every_kind_of_condition_and_the_choices_come_back_as_they_were)
{
    TConditionFixture Fixture;
    AddEveryKind(Fixture);
    // Written and read with the same settings, which is what allows whole items to be compared
    // below.
    const QByteArray Document = WriteSearchDocument(SomeChoices, Fixture.Items, Fixture.Fields,
                                                    Context(QStringLiteral("#")));

    TQueryItemList Read;
    const TSearchState Choices = ReadSearchDocument(Document, Fixture.Fields, Context(QStringLiteral("#")), Read);
    EXPECT_EQ(Choices, SomeChoices);
    // The loop indexes both lists by the same number, so unequal counts must end the test first.
    ASSERT_EQ(Read.Count(), Fixture.Items.Count());
    for (int Index = 0; Index < Read.Count(); ++Index) {
        SCOPED_TRACE(Fixture.Items.Items(Index).SQLText.toStdString());
        // Dates are kept in ISO form yet come back as 2005-1-1, because the reader's settings turn
        // them into that form again.
        EXPECT_EQ(Read.Items(Index), Fixture.Items.Items(Index));
    }
    EXPECT_EQ(Read.JoinedText(), Fixture.Items.JoinedText());
    // What the document holds is what the user chose, not what it was made into.
    for (const char *Sql : {"like", "between", "<>", "%", "''", "#"})
        EXPECT_FALSE(Document.contains(Sql)) << Sql;
}

TEST(kept_search, the_document_names_fields_operator_rows_and_typed_values)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(Fixture.Add(Single(QStringLiteral("T名称"), QStringLiteral("包含"), QStringLiteral("O'"))).Added);
    ASSERT_TRUE(Fixture.Add(Range(QStringLiteral("年龄"), QStringLiteral("1"), QStringLiteral("5")), false).Added);
    // Operator -1 means that no row is chosen. Field index 1 is written as the name Age, so the
    // document does not depend on the order of the definitions.
    const TSearchState Choices{1, -1, {}, QStringLiteral("1"), QStringLiteral("5"), false};
    // Compares the whole text, which fixes key order and indentation too. Operators are written as
    // table rows, 0 for contains and 2 for range, and numbers stay texts as typed. Only the second
    // condition has a join, since the first has nothing before it. The multiple condition switch
    // is written as given, here false beside two conditions.
    EXPECT_EQ(
        QString::fromUtf8(WriteSearchDocument(Choices, Fixture.Items, Fixture.Fields, Context(QStringLiteral("#")))),
        QStringLiteral(R"({
  "format": "gleaner-search",
  "version": 2,
  "multiCondition": false,
  "choice": {
    "field": {
      "table": "",
      "name": "Age"
    },
    "operator": -1,
    "compare": "",
    "range1": "1",
    "range2": "5"
  },
  "conditions": [
    {
      "field": {
        "table": "T",
        "name": "Name",
        "type": "ftString"
      },
      "operator": 0,
      "values": [
        "O'"
      ]
    },
    {
      "join": "or",
      "field": {
        "table": "",
        "name": "Age",
        "type": "ftInteger"
      },
      "operator": 2,
      "values": [
        "1",
        "5"
      ]
    }
  ]
})"));
}

TEST(kept_search, conditions_are_built_again_under_the_readers_dialect_and_definitions)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(
        Fixture.Add(Range(QStringLiteral("出生"), QStringLiteral("2005-1-1"), QStringLiteral("2005-2-1"))).Added);
    // Written before the definitions change, so it still carries the old field type.
    const QByteArray Document = WriteSearchDocument({}, Fixture.Items, Fixture.Fields, Context(QStringLiteral("'")));
    // Another label, another integer type of the same kind: the reader's definitions count.
    TDataField *Born = Fixture.Fields.Items(3);
    // The document finds the field by table and name, so a new label does no harm. The type may
    // change as well, since ftDate and ftDateTime are both of the date kind.
    Born->SetDisplayLabel(QStringLiteral("生日"));
    Born->SetDataType(ftDate);

    TQueryItemList Read;
    ReadSearchDocument(Document, Fixture.Fields, Context(QStringLiteral("'")), Read);
    ASSERT_EQ(Read.Count(), 1);
    // The column name and the dates are as before, while the label and data type checked next come
    // from the changed definition.
    EXPECT_EQ(Read.Items(0).SQLText, QStringLiteral("   (Born between '2005-1-1' and '2005-2-1')"));
    EXPECT_EQ(Read.Items(0).Disp.CompItem, QStringLiteral("生日"));
    EXPECT_EQ(Read.Items(0).Source.DataType, ftDate);
}

// A search kept where dates read month first is read where they read otherwise, in every locale
// Qt knows: each value is the one the date test read when the search was kept (a date of two
// numbers keeps the year it was read in), shown in the reader's regional form.
TEST(kept_search, dates_kept_under_one_locale_mean_the_same_values_under_every_locale)
{
    TConditionFixture Fixture;
    // The writer's side: month before day, 2018 as the current year, and SQLite, whose SQL text
    // holds dates in ISO form.
    TConditionInput Kept = Context(QStringLiteral("'"));
    Kept.Settings = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    Kept.CurrentYear = 2018;
    Kept.DatabaseType = SQLite;
    // Replaces the settings the fixture would supply with those of the writer, so the typed texts
    // below are read month first.
    const auto AddKept = [&](const TConditionChoice &Choice) {
        TConditionInput Input = Fixture.InputFor(Choice);
        Input.Settings = Kept.Settings;
        Input.CurrentYear = Kept.CurrentYear;
        Input.DatabaseType = Kept.DatabaseType;
        Input.DateQuote = Kept.DateQuote;
        return AddCondition(Fixture.Conditions, Input, true, Fixture.Items).Added;
    };
    const QString Born = QStringLiteral("出生");
    // Has no year, so it takes the writer's 2018 and becomes 2018-01-31.
    ASSERT_TRUE(AddKept(Single(Born, QStringLiteral("等于"), QStringLiteral("1/31"))));
    ASSERT_TRUE(AddKept(Range(Born, QStringLiteral("1/31/2018 1:05 PM"), QStringLiteral("2/1/2018 10:30:00.000"))));
    // The compare text is a date with a two-digit year and the first range text is no date at all;
    // the two are treated differently on reading.
    const TSearchState Choice{3, 1, QStringLiteral("12/24/17"), QStringLiteral("not a date"), {}, false};
    const QByteArray Document = WriteSearchDocument(Choice, Fixture.Items, Fixture.Fields, Kept);
    // The values are kept in full and without regional form. A date without a time is written as
    // the date alone, while one with a time gets a T and milliseconds.
    EXPECT_TRUE(Document.contains(R"("2018-01-31")")) << Document.toStdString();
    EXPECT_TRUE(Document.contains(R"("2018-02-01T10:30:00.000")")) << Document.toStdString();

    // Three wildcards match every locale Qt has data for, whatever its date order or separators.
    for (const QLocale &Locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // Starts from the writer's settings and changes only the locale and the year, so dialect
        // and quote cannot cause a difference in the SQL.
        TConditionInput Reader = Kept;
        Reader.Settings = TFormatSettings::FromLocale(Locale);
        // Differs from 2018 on purpose: if 1/31 were kept without its year, it would be read as
        // 2031 here and the SQL would differ.
        Reader.CurrentYear = 2031;
        SCOPED_TRACE(Locale.name().toStdString() + " " + Reader.Settings.ShortDateFormat.toStdString());
        TQueryItemList Read;
        const TSearchState State = ReadSearchDocument(Document, Fixture.Fields, Reader, Read);
        // SQLite is written the ISO text of the value read: the same text is the same value.
        EXPECT_EQ(Read.JoinedText(), Fixture.Items.JoinedText());
        // The choice comes back in the reader's own date form. Reading that form again with the
        // same settings must give 24 December 2017, even where the locale writes two-digit years.
        const std::optional<TDateTimeValue> Shown = ReadDateTimeText(State.CompareText, Reader.Settings, 2031);
        // Shown is dereferenced next, so a text that cannot be read has to stop the test here.
        ASSERT_TRUE(Shown.has_value()) << State.CompareText.toStdString();
        EXPECT_EQ(Shown->Date, std::optional<QDate>(QDate(2017, 12, 24)));
        // A choice that is not a date passes through every locale unchanged instead of being
        // refused.
        EXPECT_EQ(State.Range1Text, QStringLiteral("not a date"));
    }
}

// Version 1 kept the values as typed; they are read as typed, under the reader's settings.
TEST(kept_search, version_1_documents_are_read_as_they_were_typed)
{
    TConditionFixture Fixture;
    // Written out by hand, with the date as typed and not in ISO form.
    const QByteArray Document = R"({"format": "gleaner-search", "version": 1, "multiCondition": false,
        "choice": {"field": {"table": "", "name": "Born"}, "operator": 1, "compare": "2005-1-1",
                   "range1": "", "range2": ""},
        "conditions": [{"field": {"table": "", "name": "Born", "type": "ftDateTime"}, "operator": 1,
                        "values": ["2005-1-1"]}]})";
    TQueryItemList Read;
    const TSearchState State = ReadSearchDocument(Document, Fixture.Fields, Context(QStringLiteral("#")), Read);
    EXPECT_EQ(State.CompareText, QStringLiteral("2005-1-1"));
    ASSERT_EQ(Read.Count(), 1);
    // Unlike a version 2 value, the date needs no conversion: the reader's year, month, day order
    // accepts it as it stands. The # comes from the reader's settings, as the document holds no
    // quotes.
    EXPECT_EQ(Read.Items(0).SQLText, QStringLiteral("  (Born = #2005-1-1#)"));
}

TEST(kept_search, a_choice_of_no_field_reads_as_the_first)
{
    TConditionFixture Fixture;
    // Index -1 is no field. The document cannot name one, and reading it gives 0, the first
    // definition.
    const TSearchState None{-1, 0, {}, {}, {}, false};
    TQueryItemList Read;
    const TSearchState Choices = ReadSearchDocument(
        WriteSearchDocument(None, Fixture.Items, Fixture.Fields, Context(QStringLiteral("#"))), Fixture.Fields,
        Context(QStringLiteral("#")), Read);
    EXPECT_EQ(Choices.ItemIndex, 0);
    EXPECT_EQ(Read.Count(), 0);
}

// A valid document of two conditions with one part replaced: the conditions, or the choice.
QByteArray Document(const QString &Conditions, const QString &Choice = {})
{
    // Age with operator row 1 and empty texts, which is valid, so a refusal must come from the
    // part under test.
    const QString DefaultChoice = QStringLiteral(R"({"field": {"table": "", "name": "Age"}, "operator": 1,
        "compare": "", "range1": "", "range2": ""})");
    return (QStringLiteral(R"({"format": "gleaner-search", "version": 1, "multiCondition": true, "choice": )")
            + (Choice.isEmpty() ? DefaultChoice : Choice) + QStringLiteral(R"(, "conditions": )") + Conditions + u'}')
        .toUtf8();
}

// These fill %1 in the templates below. Name, table and type must agree with the fixture's
// definitions, or the document would be refused for its field before the intended fault is
// reached.
const QString AgeField = QStringLiteral(R"({"table": "", "name": "Age", "type": "ftInteger"})");
const QString NameField = QStringLiteral(R"({"table": "", "name": "Name", "type": "ftString"})");

QString Conditions(const QString &Second)
{
    // The first condition is valid, Age > 3 by row 5, so the one passed in is always conditions[1]
    // in the messages. Both places are filled by a single arg call, so a percent sign in the
    // second text is not taken for a place to fill.
    return QStringLiteral(R"([{"field": %1, "operator": 5, "values": ["3"]}, %2])").arg(AgeField, Second);
}

TEST(kept_search, broken_documents_and_documents_for_other_definitions_are_refused_and_change_nothing)
{
    // Each message leads with the path to the faulty part, such as conditions[1].values[0]. A
    // choice may have operator -1 for none, but a condition must name a row from 0 to 10. A row
    // that exists is still refused if the field's kind does not offer it, as with contains on Age.
    // Values go through the same tests as typed ones, so 1.5 fails for an integer field.
    const struct {
        QByteArray Document;
        const char *Message;
    } Cases[] = {
        {"",
         "Kept search: not a JSON text: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {"[]", "Kept search: not a JSON object"},
        {Document(QStringLiteral("[]")).replace("gleaner-search", "other"),
         "Kept search: format: not \"gleaner-search\": not a kept search"},
        {Document(QStringLiteral("[]")).replace("\"version\": 1", "\"version\": 3"),
         "Kept search: version: not 1 to 2, the versions this program reads"},
        {Document(QStringLiteral("[]")).replace("\"version\": 1", "\"version\": 0"),
         "Kept search: version: not 1 to 2, the versions this program reads"},
        {Document(QStringLiteral("[]")).replace("\"version\": 1", "\"version\": 1.5"),
         "Kept search: version: not 1 to 2, the versions this program reads"},
        {Document(QStringLiteral("[]")).replace("\"multiCondition\": true", "\"multi\": true"),
         "Kept search: unknown key \"multi\""},
        {Document(QStringLiteral("[]")).replace("true", "1"), "Kept search: multiCondition: not true or false"},
        {Document(QStringLiteral("{}")), "Kept search: conditions: not an array"},
        {Document(QStringLiteral("[]"), QStringLiteral(R"({"field": {"table": "", "name": "Gone"}, "operator": 1,
            "compare": "", "range1": "", "range2": ""})")),
         "Kept search: choice.field: made for other field definitions: none is \"Gone\""},
        {Document(QStringLiteral("[]"), QStringLiteral(R"({"field": null, "operator": 11,
            "compare": "", "range1": "", "range2": ""})")),
         "Kept search: choice.operator: not an operator row from -1 to 10"},
        {Document(QStringLiteral("[]"), QStringLiteral(R"({"field": null, "operator": 1, "compare": 5,
            "range1": "", "range2": ""})")),
         "Kept search: choice.compare: not a text"},
        {Document(
             Conditions(QStringLiteral(R"({"join": "and", "field": {"table": "X", "name": "Name", "type": "ftString"},
            "operator": 1, "values": ["a"]})"))),
         "Kept search: conditions[1].field: made for other field definitions: none is \"X.Name\""},
        {Document(
             Conditions(QStringLiteral(R"({"join": "and", "field": {"table": "", "name": "Name", "type": "ftInteger"},
            "operator": 1, "values": ["1"]})"))),
         "Kept search: conditions[1].field: made for other field definitions: \"Name\" was ftInteger and is ftString"},
        {Document(Conditions(QStringLiteral(R"({"join": "and", "field": {"table": "", "name": "Name", "type": "ftNope"},
            "operator": 1, "values": ["1"]})"))),
         "Kept search: conditions[1].field.type: unknown field type \"ftNope\""},
        {Document(Conditions(
             QStringLiteral(R"({"join": "and", "field": %1, "operator": 0, "values": ["1"]})").arg(AgeField))),
         "Kept search: conditions[1].operator: \"包含\" is not offered for \"Age\""},
        {Document(
             Conditions(QStringLiteral(R"({"join": "and", "field": {"table": "", "name": "Active", "type": "ftBoolean"},
            "operator": 1, "values": ["1"]})"))),
         "Kept search: conditions[1].operator: \"等于\" is not offered for \"Active\""},
        {Document(Conditions(
             QStringLiteral(R"({"join": "and", "field": %1, "operator": 11, "values": ["1"]})").arg(AgeField))),
         "Kept search: conditions[1].operator: not an operator row from 0 to 10"},
        {Document(Conditions(
             QStringLiteral(R"({"join": "and", "field": %1, "operator": 2, "values": ["1"]})").arg(AgeField))),
         "Kept search: conditions[1].values: not an array of 2 text(s)"},
        {Document(
             Conditions(QStringLiteral(R"({"join": "and", "field": %1, "operator": 1, "values": [1]})").arg(AgeField))),
         "Kept search: conditions[1].values[0]: not a text"},
        // the value test runs again
        {Document(Conditions(
             QStringLiteral(R"({"join": "and", "field": %1, "operator": 1, "values": ["1.5"]})").arg(AgeField))),
         "Kept search: conditions[1].values: 输入数据不是有效整数值"},
        {Document(Conditions(
             QStringLiteral(R"({"join": "and", "field": %1, "operator": 1, "values": ["a\u0000b"]})").arg(NameField))),
         "Kept search: conditions[1].values: 输入数据含有无效字符"},
        {Document(Conditions(QStringLiteral(R"({"field": %1, "operator": 1, "values": ["1"]})").arg(AgeField))),
         "Kept search: conditions[1]: \"join\" missing"},
        {Document(Conditions(
             QStringLiteral(R"({"join": "xor", "field": %1, "operator": 1, "values": ["1"]})").arg(AgeField))),
         "Kept search: conditions[1].join: not \"and\" or \"or\""},
        {Document(QStringLiteral(R"([{"join": "and", "field": %1, "operator": 5, "values": ["3"]}])").arg(AgeField)),
         "Kept search: conditions[0].join: the first condition has none"},
        {Document(
             Conditions(QStringLiteral(R"({"join": "and", "field": %1, "operator": 1, "values": ["1"], "sql": "1=1"})")
                            .arg(AgeField))),
         "Kept search: conditions[1]: unknown key \"sql\""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Document.toStdString());
        TConditionFixture Fixture;
        // Puts one condition in the list beforehand, so that losing it on a failed read would
        // show.
        ASSERT_TRUE(Fixture.Add(Single(QStringLiteral("名称"), QStringLiteral("等于"), QStringLiteral("kept"))).Added);
        const QStringList Before = Fixture.SQLTexts();
        // Reads into the list that already holds the kept condition, not into an empty one.
        EXPECT_THROW_MSG(ReadSearchDocument(Case.Document, Fixture.Fields, Context(QStringLiteral("#")), Fixture.Items),
                         EReadError, Case.Message);
        // Many rows fail only at the second condition, after a valid first one. Neither that first
        // one nor any other change may be left in the list.
        EXPECT_EQ(Fixture.SQLTexts(), Before);
    }
}

TEST(kept_search, a_valid_document_of_the_broken_ones_reads)
{
    // The base of the refused documents is itself a kept search: each refusal is its one change.
    TConditionFixture Fixture;
    TQueryItemList Read;
    // Uses the same helpers as the refused documents, with a range as the second condition. The
    // hexadecimal $A shows that the number is converted again on reading.
    ReadSearchDocument(Document(Conditions(QStringLiteral(R"({"join": "or", "field": %1, "operator": 2,
        "values": ["1", "$A"]})")
                                               .arg(AgeField))),
                       Fixture.Fields, Context(QStringLiteral("#")), Read);
    // A number range is written as two comparisons, unlike the between used for dates, and $A has
    // become 10.
    EXPECT_EQ(Read.JoinedText(), QStringLiteral("   (Age > 3)  or  (Age >= 1) and (Age <= 10) "));
}

} // namespace
