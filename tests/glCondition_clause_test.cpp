// The clause builder: the clause and display texts of each form, the connective, the messages of
// values that fail their test, and the literals every typed value goes through.
#include "gleaner/component/glCondition_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "support/conditionfixture.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// One choice with the texts it must produce. Clause is given without the two leading blanks of a
// first condition; CompValue is the value as the user sees it.
struct TClauseCase {
    TConditionChoice Choice;
    const char *Clause;
    const char *CompValue;
};

// Adds each choice to an empty list and checks the one item it makes.
void ExpectClauses(std::initializer_list<TClauseCase> Cases)
{
    for (const auto &Case : Cases) {
        SCOPED_TRACE((Case.Choice.Label + u' ' + Case.Choice.Operator + u' ' + Case.Choice.Value + Case.Choice.RangeFrom
                      + u' ' + Case.Choice.RangeTo)
                         .toStdString());
        // A new fixture for each case keeps the list empty, so no connective gets into the texts.
        TConditionFixture Fixture;
        const TAddConditionResult Result = Fixture.Add(Case.Choice);
        EXPECT_TRUE(Result.Added);
        EXPECT_EQ(Result.Message, std::nullopt);
        ASSERT_EQ(Fixture.Items.Count(), 1);
        const TQueryItem &Item = Fixture.Items.Items(0);
        // The connective is put between two blanks, as in " and (". For a first condition the word
        // is empty and just the two blanks remain.
        EXPECT_EQ(Item.SQLText, QStringLiteral("  ") + QString::fromUtf8(Case.Clause));
        // The first member is the connective shown to the user, empty for the first condition.
        // Label and operator must come back exactly as chosen.
        const TDispCondition Disp{{}, Case.Choice.Label, Case.Choice.Operator, QString::fromUtf8(Case.CompValue)};
        EXPECT_EQ(Item.Disp, Disp);
    }
}

// Makes a choice with one value and both range ends empty. The date quote matters for date fields
// alone; "#" is the default here.
TConditionChoice Single(const char *Label, const char *Operator, const char *Value, const char *DateQuote = "#")
{
    return {QString::fromUtf8(Label),    QString::fromUtf8(Operator), QString::fromUtf8(Value), {}, {},
            QString::fromUtf8(DateQuote)};
}

// Makes a choice with the range operator. The single value stays empty and the two ends carry the
// input.
TConditionChoice Range(const char *Label, const char *From, const char *To, const char *DateQuote = "#")
{
    return {QString::fromUtf8(Label), QStringLiteral("范围"), {},
            QString::fromUtf8(From),  QString::fromUtf8(To),  QString::fromUtf8(DateQuote)};
}

// The blanks belong to the expected texts: clauses with one text value end with a blank after the
// parenthesis, those with one number or date don't, and ranges begin with one. Text and number
// ranges become two comparisons joined by "and", while a date range becomes one "between" with the
// chosen quotes.
TEST(add_condition, clauses_and_display_values_of_every_form)
{
    ExpectClauses({
        {Single("名称", "包含", "x"), "(Name like '%x%') ", "x"},
        {Single("T名称", "等于", "x"), "(T.Name = 'x') ", "x"},
        {Single("名称", "左边包含", "x"), "(Name like 'x%') ", "x"},
        {Single("名称", "右边包含", "x"), "(Name like '%x') ", "x"},
        {Single("名称", "不包含", ""), "(Name not like '%%') ", ""},
        {Range("名称", "a", "m"), " (Name >= 'a') and (Name <= 'm')", "在 a 与 m 之间"},
        {Single("年龄", "大于", "1"), "(Age > 1)", "1"},
        {Range("年龄", "1", "5"), " (Age >= 1) and (Age <= 5)", "在 1 与 5 之间"},
        {Single("价格", "小于等于", "1.5"), "(Price <= 1.5)", "1.5"},
        {Range("价格", "1", "5"), " (Price >= 1) and (Price <= 5)", "在 1 与 5 之间"},
        {Single("出生", "等于", "2005-1-1"), "(Born = #2005-1-1#)", "2005-1-1"},
        {Range("出生", "2005-1-1", "2005-12-31"), " (Born between #2005-1-1# and #2005-12-31#)",
         "在 2005-1-1 与 2005-12-31 之间"},
        {Range("出生", "2005-1-1", "2005-12-31", "'"), " (Born between '2005-1-1' and '2005-12-31')",
         "在 2005-1-1 与 2005-12-31 之间"},
    });
}

// Text goes in as typed, even when empty or with blanks around it. Range ends aren't put in order:
// 9 to 1 gives (Age >= 9) and (Age <= 1), a condition that no row meets. The smallest 32-bit
// integer passes, and so does a time without a date.
TEST(add_condition, unchecked_text_values_and_unordered_ranges)
{
    ExpectClauses({
        {Single("名称", "等于", ""), "(Name = '') ", ""},
        {Single("名称", "等于", " a b "), "(Name = ' a b ') ", " a b "},
        {Range("名称", "z", "a"), " (Name >= 'z') and (Name <= 'a')", "在 z 与 a 之间"},
        {Range("年龄", "9", "1"), " (Age >= 9) and (Age <= 1)", "在 9 与 1 之间"},
        {Single("年龄", "不等于", "-2147483648"), "(Age <> -2147483648)", "-2147483648"},
        {Single("出生", "小于", "10:30", "'"), "(Born < '10:30')", "10:30"},
    });
}

// The SQL text has each quote doubled while the display text keeps what was typed: the range end
// a' becomes 'a''' in the clause and stays a' in the display. Doubling also applies between "#"
// signs.
TEST(add_condition, single_quotes_are_doubled_inside_literals)
{
    ExpectClauses({
        {Single("名称", "等于", "O'Brien"), "(Name = 'O''Brien') ", "O'Brien"},
        {Single("名称", "包含", "x') or ('1'='1"), "(Name like '%x'') or (''1''=''1%') ", "x') or ('1'='1"},
        {Range("名称", "a'", "'b"), " (Name >= 'a''') and (Name <= '''b')", "在 a' 与 'b 之间"},
        // whatever follows a time is kept inside the literal
        {Single("出生", "等于", "2005-1-1 10:30' or '1'='1", "'"), "(Born = '2005-1-1 10:30'' or ''1''=''1')",
         "2005-1-1 10:30' or '1'='1"},
        {Single("出生", "大于", "2005-1-1 10:30 it's", "#"), "(Born > #2005-1-1 10:30 it''s#)", "2005-1-1 10:30 it's"},
    });
}

// Numbers are written without quotes, so they have to be turned into something SQL can read.
// Hexadecimal input with $, x or 0X becomes decimal, so $1F gives 16 + 15 = 31, and $FFFFFFFF
// wraps to -1 as a signed 32-bit value. Leading blanks stay, hence the double blank in "(Age =
// 5)". A missing mantissa is filled in: "." gives 0 and "E5" gives 0E5, while ".5" stays as it is.
TEST(add_condition, numbers_go_in_as_number_literals)
{
    ExpectClauses({
        {Single("年龄", "等于", " 5"), "(Age =  5)", " 5"},
        {Single("年龄", "等于", "$1F"), "(Age = 31)", "$1F"},
        {Single("年龄", "等于", "x1f"), "(Age = 31)", "x1f"},
        {Single("年龄", "大于", "0X1F"), "(Age > 31)", "0X1F"},
        {Single("年龄", "等于", " $FFFFFFFF"), "(Age =  -1)", " $FFFFFFFF"},
        {Range("年龄", "-$10", "x1f"), " (Age >= -16) and (Age <= 31)", "在 -$10 与 x1f 之间"},
        {Single("价格", "等于", "."), "(Price = 0)", "."},
        {Single("价格", "小于", "E5"), "(Price < 0E5)", "E5"},
        {Range("价格", "-.e3", ".5"), " (Price >= -0e3) and (Price <= .5)", "在 -.e3 与 .5 之间"},
    });
}

// The join chosen by the user counts only when the list already holds something. On an empty list
// "and" and "or" give the same text.
TEST(add_condition, connective_from_the_list_and_the_join)
{
    const struct {
        bool ListHoldsItems;
        bool AndJoin;
        const char *SQLText;
        const char *Logic;
    } Cases[] = {
        {false, true, "  (Age > 1)", ""},
        {false, false, "  (Age > 1)", ""},
        {true, true, " and (Age > 1)", "并且"},
        {true, false, " or (Age > 1)", "或者"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.SQLText);
        TConditionFixture Fixture;
        // An unrelated condition goes in first, so that the condition under test is the second one
        // and gets a connective.
        if (Case.ListHoldsItems) {
            ASSERT_TRUE(Fixture.Add(Single("名称", "等于", "x")).Added);
        }
        ASSERT_TRUE(Fixture.Add(Single("年龄", "大于", "1"), Case.AndJoin).Added);
        const TQueryItem &Item = Fixture.Items.Items(Fixture.Items.Count() - 1);
        EXPECT_EQ(Item.SQLText, QString::fromUtf8(Case.SQLText));
        EXPECT_EQ(Item.Disp, (TDispCondition{QString::fromUtf8(Case.Logic), QStringLiteral("年龄"),
                                             QStringLiteral("大于"), QStringLiteral("1")}));
    }
}

// The source holds the input as typed: the quote in "O'" isn't doubled and "$F" isn't converted.
// That lets the same condition be built again later for other settings. Table and field name are
// kept apart, not as one column text.
TEST(add_condition, each_item_records_what_it_was_built_from)
{
    const struct {
        TConditionChoice Choice;
        bool AndJoin;
        TConditionSource Source;
    } Cases[] = {
        {Single("名称", "包含", "O'"), true, {{}, "Name", ftString, 0, true, "O'", {}, {}}},
        {Single("T名称", "不等于", "x"), false, {"T", "Name", ftString, 3, false, "x", {}, {}}},
        // a range keeps its two ends, not the single value beside them
        {{QStringLiteral("年龄"), QStringLiteral("范围"), QStringLiteral("7"), QStringLiteral("1"),
          QStringLiteral("$F")},
         true,
         {{}, "Age", ftInteger, 2, true, {}, "1", "$F"}},
        {Single("出生", "小于等于", "2005-1-1", "'"), false, {{}, "Born", ftDateTime, 8, false, "2005-1-1", {}, {}}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE((Case.Choice.Label + u' ' + Case.Choice.Operator).toStdString());
        TConditionFixture Fixture;
        ASSERT_TRUE(Fixture.Add(Single("名称", "等于", "first")).Added);
        ASSERT_TRUE(Fixture.Add(Case.Choice, Case.AndJoin).Added);
        EXPECT_EQ(Fixture.Items.Items(1).Source, Case.Source);
        // The first condition of a list is joined to nothing.
        TConditionFixture Alone;
        // The join is passed as true, yet the record must say false, because there was nothing to
        // join to.
        ASSERT_TRUE(Alone.Add(Case.Choice, true).Added);
        TConditionSource First = Case.Source;
        First.AndJoin = false;
        EXPECT_EQ(Alone.Items.Items(0).Source, First);
    }
}

// Rebuilds two conditions from their sources in a context with other settings. Values, operator
// and join come from the source, the date quote from the context: the range was made with "#" and
// comes out with single quotes, still joined with "or". The word "ignored" in the context must not
// turn up.
TEST(add_condition, a_condition_built_again_follows_the_new_context_and_keeps_its_source)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(Fixture.Add(Single("名称", "等于", "first")).Added);
    ASSERT_TRUE(Fixture.Add(Range("出生", "2005-1-1", "2005-1-31", "#"), false).Added);
    // A reference into the fixture's list. It stays usable because the rebuilt conditions go into
    // a list of their own.
    const TQueryItem &Kept = Fixture.Items.Items(1);

    TConditionInput Context = Fixture.InputFor(Single("名称", "包含", "ignored", "'"));
    TQueryItemList Again;
    // The first condition has to be rebuilt as well; without it the second would start the list
    // and lose its "or".
    ASSERT_TRUE(AddConditionAgain(Fixture.Conditions, Fixture.Items.Items(0).Source,
                                  *Fixture.Field(QStringLiteral("名称")), Context, Again)
                    .Added);
    ASSERT_TRUE(
        AddConditionAgain(Fixture.Conditions, Kept.Source, *Fixture.Field(QStringLiteral("出生")), Context, Again)
            .Added);
    EXPECT_EQ(Again.Items(1).SQLText, QStringLiteral(" or  (Born between '2005-1-1' and '2005-1-31')"));
    EXPECT_EQ(Again.Items(1).Source, Kept.Source);
    EXPECT_EQ(Again.Items(1).Disp, Kept.Disp);
}

// The message depends on the kind of the field, and FailedValue says which input is to blame. When
// both range ends are wrong, as with "x" and "1.5", the first is named. A trailing blank fails for
// integers although a leading one is accepted, "1E5000" is beyond the range of a double, and
// February 30 doesn't exist. An empty date quote fails too, as no literal can be made with it.
TEST(add_condition, values_that_fail_show_the_kind_message_name_the_value_and_add_nothing)
{
    const char *IntegerMessage = "输入数据不是有效整数值";
    const char *FloatMessage = "输入数据不是有效的小数值";
    const char *DateMessage = "输入数据不是有效的时间值";
    constexpr TConditionValue Compare = TConditionValue::Compare;
    constexpr TConditionValue From = TConditionValue::Range1;
    constexpr TConditionValue To = TConditionValue::Range2;
    const struct {
        TConditionChoice Choice;
        const char *Message;
        TConditionValue Failed;
    } Cases[] = {
        {Single("年龄", "等于", "1.5"), IntegerMessage, Compare},
        {Single("年龄", "等于", ""), IntegerMessage, Compare},
        {Single("年龄", "等于", "5 "), IntegerMessage, Compare},
        {Range("年龄", "1", "x"), IntegerMessage, To},
        {Range("年龄", "x", "1.5"), IntegerMessage, From},
        {Range("价格", "a", "5"), FloatMessage, From},
        {Single("价格", "大于", "1,5"), FloatMessage, Compare},
        {Single("价格", "大于", "1E5000"), FloatMessage, Compare},
        {Range("出生", "2005-1-1", "x"), DateMessage, To},
        {Single("出生", "等于", "2005-2-30"), DateMessage, Compare},
        // no escape keeps "#" inside an Access date literal
        {Single("出生", "等于", "2005-1-1 10:30# or 1=1 --"), DateMessage, Compare},
        {Range("出生", "2005-1-1", "2005-1-2 0:00#", "#"), DateMessage, To},
        {Single("出生", "等于", "2005-1-1", ""), DateMessage, Compare},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE((Case.Choice.Label + u' ' + Case.Choice.Value + Case.Choice.RangeFrom + u' ' + Case.Choice.RangeTo)
                         .toStdString());
        TConditionFixture Fixture;
        // The list starts with one item so that the comparison at the end can also notice an item
        // that was removed or changed.
        ASSERT_TRUE(Fixture.Add(Single("名称", "等于", "kept")).Added);
        const QStringList Before = Fixture.SQLTexts();
        const TAddConditionResult Result = Fixture.Add(Case.Choice);
        EXPECT_FALSE(Result.Added);
        EXPECT_EQ(Result.Message,
                  (TConditionMessage{QString::fromUtf8(Case.Message), QStringLiteral("数据类型转错误")}));
        EXPECT_EQ(Result.FailedValue, Case.Failed);
        EXPECT_EQ(Fixture.SQLTexts(), Before);
    }
}

// Unlike a value that fails its test, these choices give neither a message nor a failed value. The
// caller can tell from Added alone that nothing happened.
TEST(add_condition, a_field_that_cannot_be_searched_or_no_operator_adds_nothing_silently)
{
    // One fixture serves all the cases, since none may add anything; the count has to be 0 after
    // every one.
    TConditionFixture Fixture;
    for (const TConditionChoice &Choice :
         {Single("有效", "等于", "1"), Range("有效", "x", "y"), Single("名称", "", "x"), Single("年龄", "", "5"),
          Single("年龄", "包含 ", "5"), Single("出生", "", "2005-1-1")}) {
        SCOPED_TRACE((Choice.Label + u' ' + Choice.Operator).toStdString());
        const TAddConditionResult Result = Fixture.Add(Choice);
        EXPECT_FALSE(Result.Added);
        EXPECT_EQ(Result.Message, std::nullopt);
        EXPECT_EQ(Result.FailedValue, std::nullopt);
        EXPECT_EQ(Fixture.Items.Count(), 0);
    }
}

// A null field counts as a bad index into the field list, so the exception speaks of index -1. It
// must be raised before the list of conditions is touched.
TEST(add_condition, without_a_field_raises_the_list_index_error)
{
    TConditionFixture Fixture;
    TConditionInput Input = Fixture.InputFor(Single("名称", "等于", "x"));
    Input.Field = nullptr;
    EXPECT_THROW_MSG(AddCondition(Fixture.Conditions, Input, true, Fixture.Items), EListError,
                     "List index out of bounds (-1)");
    EXPECT_EQ(Fixture.Items.Count(), 0);
}

// Inner quotes are doubled and then the outer pair is added: two quotes become four, and six with
// the outer pair. For dates the delimiter varies. "#" can't be escaped between "#" signs, so such
// a value has no literal, while between single quotes it is an ordinary character. Without a
// delimiter there is no literal either.
TEST(literals, text_and_date_literals)
{
    EXPECT_EQ(TextLiteral(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(TextLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(TextLiteral(QStringLiteral("''")), QStringLiteral("''''''"));
    const struct {
        const char *Value;
        const char *Quote;
        std::optional<QString> Literal;
    } Cases[] = {
        {"2005-1-1", "#", QStringLiteral("#2005-1-1#")},
        {"2005-1-1", "'", QStringLiteral("'2005-1-1'")},
        {"a'b", "#", QStringLiteral("#a''b#")},
        {"a'b", "'", QStringLiteral("'a''b'")},
        {"a#b", "'", QStringLiteral("'a#b'")},
        {"a#b", "#", std::nullopt},
        {"#", "#", std::nullopt},
        {"x", "", std::nullopt},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Value) + " " + Case.Quote);
        EXPECT_EQ(DateLiteral(QString::fromUtf8(Case.Value), QString::fromUtf8(Case.Quote)), Case.Literal);
    }
}

// Without a dialect argument a name with a blank gets square brackets. The dot depends on the
// table name alone, so an empty field name still leaves "T.".
TEST(column_name, qualified_by_a_table_name_when_there_is_one)
{
    const struct {
        const char *TableName;
        const char *FieldName;
        const char *Column;
    } Cases[] = {
        {"", "Name", "Name"},
        {"T", "Name", "T.Name"},
        {"CompanyInfo", "CompanyName", "CompanyInfo.CompanyName"},
        {"dbo", "my Field", "dbo.[my Field]"},
        {"T", "", "T."},
    };
    // The collection owns the definitions added in the loop; they pile up, but each case looks at
    // its own.
    TDataFields Fields(nullptr);
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Column);
        TDataField *Field = Fields.Add();
        Field->SetTableName(QString::fromUtf8(Case.TableName));
        Field->SetFieldName(QString::fromUtf8(Case.FieldName));
        EXPECT_EQ(ColumnName(*Field), QString::fromUtf8(Case.Column));
    }
}

// Just the difference between an empty and a filled list matters: 1 and 7 items give the same
// words. The SQL word and the word shown to the user are empty together.
TEST(join_words, empty_on_an_empty_list)
{
    const struct {
        bool AndJoin;
        int ItemCount;
        const char *SQLWord;
        const char *DispWord;
    } Cases[] = {
        {true, 0, "", ""},        {false, 0, "", ""},       {true, 1, "and", "并且"},
        {false, 1, "or", "或者"}, {true, 7, "and", "并且"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(::testing::Message() << (Case.AndJoin ? "and" : "or") << ", " << Case.ItemCount << " items");
        const TJoinWords Words = GetJoinWords(Case.AndJoin, Case.ItemCount);
        EXPECT_EQ(Words.SQLWord, QString::fromUtf8(Case.SQLWord));
        EXPECT_EQ(Words.DispWord, QString::fromUtf8(Case.DispWord));
    }
}

TEST(messages, texts_and_title)
{
    EXPECT_EQ(ConversionErrorTitle(), QStringLiteral("数据类型转错误"));
    EXPECT_EQ(ValueErrorMessage(vkInteger).Text, QStringLiteral("输入数据不是有效整数值"));
    EXPECT_EQ(ValueErrorMessage(vkFloat).Text, QStringLiteral("输入数据不是有效的小数值"));
    EXPECT_EQ(ValueErrorMessage(vkDateTime).Text, QStringLiteral("输入数据不是有效的时间值"));
    for (const TValueKind Kind : {vkInteger, vkFloat, vkDateTime})
        EXPECT_EQ(ValueErrorMessage(Kind).Title, QStringLiteral("数据类型转错误"));
    // Any text is valid for a text field, so this kind has an empty message.
    EXPECT_EQ(ValueErrorMessage(vkText), TConditionMessage{});
    EXPECT_EQ(NoConditionMessage(), QStringLiteral("没有要查询的条件"));
}

} // namespace

// Backslashes need care in two dialects. MySQL reads them as escapes, so they are doubled: a\b'
// becomes 'a\\b'''. PostgreSQL gets the same doubling plus the prefix E, but just when a backslash
// is present; otherwise the literal is a plain one. The remaining dialects take a backslash as it
// is, and quotes are doubled in all of them.
TEST(literals, text_literals_read_back_as_typed_in_each_dialect)
{
    const struct {
        TDatabaseType Dialect;
        const char *Value;
        const char *Literal;
    } Cases[] = {
        {SQLServer, "a\\b'", "'a\\b'''"},
        {Access, "a\\b", "'a\\b'"},
        {Oracle, "a\\b", "'a\\b'"},
        {SQLite, "a\\b'", "'a\\b'''"},
        {MySQL, "a\\b'", "'a\\\\b'''"},
        {MySQL, "x\\", "'x\\\\'"},
        {MySQL, "O'Brien", "'O''Brien'"},
        {PostgreSQL, "O'Brien", "'O''Brien'"},
        {PostgreSQL, "a\\b'", "E'a\\\\b'''"},
        {PostgreSQL, "\\", "E'\\\\'"},
        {PostgreSQL, "\\')) ; delete --", "E'\\\\'')) ; delete --'"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Value) + " " + KeyOf(Case.Dialect));
        EXPECT_EQ(TextLiteral(QString::fromUtf8(Case.Value), Case.Dialect), QString::fromUtf8(Case.Literal));
    }
}

// A typed "%" or "_" must be searched for as itself. SQLServer and Access put the special
// character in brackets, so 50% becomes %50[%]%. The others put "!" before it and add an escape
// clause. If nothing needs escaping, there is no clause and "!" stays single; once the clause is
// there, "!" must be doubled too, so 5_0! becomes 5!_0!!. A backslash counts as special for
// PostgreSQL and MySQL, not for SQLite.
TEST(literals, like_patterns_escape_only_what_the_dialect_reads_as_special)
{
    const struct {
        TDatabaseType Dialect;
        const char *Value;
        const char *Pattern;
        const char *EscapeClause;
    } Cases[] = {
        // nothing special: the pattern of today, no escape clause
        {SQLServer, "x'y!", "%x'y!%", ""},
        {SQLite, "x!y[", "%x!y[%", ""},
        {PostgreSQL, "x!y[", "%x!y[%", ""},
        {MySQL, "x#y", "%x#y%", ""},
        {SQLite, "a\\b", "%a\\b%", ""},
        {Oracle, "[x]", "%[x]%", ""},
        // brackets where LIKE reads them
        {SQLServer, "50%", "%50[%]%", ""},
        {Access, "5_0", "%5[_]0%", ""},
        {SQLServer, "[x]!", "%[[]x]!%", ""},
        // "!" as the escape character elsewhere, doubled where it stands for itself
        {SQLite, "50%", "%50!%%", " escape '!'"},
        {Oracle, "5_0!", "%5!_0!!%", " escape '!'"},
        {PostgreSQL, "a\\b", "%a!\\b%", " escape '!'"},
        {MySQL, "x\\", "%x!\\%", " escape '!'"},
        {PostgreSQL, "%_!", "%!%!_!!%", " escape '!'"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Value) + " " + KeyOf(Case.Dialect));
        // The wildcards are passed apart from the value, which is how they stay unescaped while a
        // "%" inside the value doesn't.
        const TLikePattern Like = LikePattern(QStringLiteral("%"), QString::fromUtf8(Case.Value), QStringLiteral("%"),
                                              Case.Dialect);
        EXPECT_EQ(Like.Pattern, QString::fromUtf8(Case.Pattern));
        EXPECT_EQ(Like.EscapeClause, QString::fromUtf8(Case.EscapeClause));
    }
}

// Shows the order of two steps for PostgreSQL: the pattern is escaped first and the result is then
// made a literal. a\b becomes %a!\b and then E'%a!\\b'. In the other order the doubled backslash
// would itself be escaped as part of the pattern.
TEST(literals, clauses_of_like_searches_carry_the_escape_clause)
{
    TConditionFixture Bench;
    TConditionInput Input = Bench.InputFor(Single("名称", "右边包含", "50%"));
    Input.DatabaseType = PostgreSQL;
    ASSERT_TRUE(AddCondition(Bench.Conditions, Input, true, Bench.Items).Added);
    Input.CompareText = QStringLiteral("a\\b");
    ASSERT_TRUE(AddCondition(Bench.Conditions, Input, true, Bench.Items).Added);
    // The same value compared with "=" isn't a pattern, so it gets the doubled backslash but
    // neither "!" nor an escape clause.
    Input.OperatorText = QStringLiteral("等于");
    ASSERT_TRUE(AddCondition(Bench.Conditions, Input, true, Bench.Items).Added);
    EXPECT_EQ(Bench.SQLTexts(), QStringList({QStringLiteral("  (Name like '%50!%' escape '!') "),
                                             QStringLiteral(" and (Name like E'%a!\\\\b' escape '!') "),
                                             QStringLiteral(" and (Name = E'a\\\\b') ")}));
}

// The field type decides which parts are written. A missing time counts as midnight, but a missing
// date can't be filled in, so date and date-time fields then give no text. Milliseconds appear
// only when the flag of the value is set, with three digits: 7 gives ".007". Years are padded to
// four digits.
TEST(literals, iso_date_texts_by_field_type)
{
    const QDate Day(2015, 1, 1);
    const QTime Time(10, 30, 5, 7);
    const struct {
        TDateTimeValue Value;
        TFieldType DataType;
        std::optional<QString> Iso;
    } Cases[] = {
        {{Day, Time, false}, ftDateTime, QStringLiteral("2015-01-01 10:30:05")},
        {{Day, Time, true}, ftDateTime, QStringLiteral("2015-01-01 10:30:05.007")},
        {{Day, std::nullopt, false}, ftDateTime, QStringLiteral("2015-01-01 00:00:00")},
        {{std::nullopt, Time, false}, ftDateTime, std::nullopt},
        {{Day, Time, true}, ftDate, QStringLiteral("2015-01-01")},
        {{std::nullopt, Time, false}, ftDate, std::nullopt},
        {{Day, Time, false}, ftTime, QStringLiteral("10:30:05")},
        {{std::nullopt, Time, true}, ftTime, QStringLiteral("10:30:05.007")},
        {{Day, std::nullopt, false}, ftTime, QStringLiteral("00:00:00")},
        {{QDate(5, 3, 9), std::nullopt, false}, ftDate, QStringLiteral("0005-03-09")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Iso.value_or(QStringLiteral("none")).toStdString());
        EXPECT_EQ(IsoDateTimeText(Case.Value, Case.DataType), Case.Iso);
    }
}

// Three dialects get dates rewritten in ISO form and the other three get them as typed. The digits
// after the point count as milliseconds, so "3.25" means 3 seconds and 25 milliseconds and is
// written as 03.025.
TEST(literals, dates_in_the_engines_own_form_and_as_typed_in_the_other_dialects)
{
    for (const TDatabaseType Dialect : {SQLServer, Access, Oracle, SQLite, PostgreSQL, MySQL}) {
        SCOPED_TRACE(KeyOf(Dialect));
        const bool WritesIsoDates = Dialect == SQLite || Dialect == PostgreSQL || Dialect == MySQL;
        TConditionFixture Bench;
        TConditionInput Input = Bench.InputFor(
            Range("出生", "2005-1-1", "2005-1-31 8:5:3.25", Dialect == Access ? "#" : "'"));
        Input.DatabaseType = Dialect;
        ASSERT_TRUE(AddCondition(Bench.Conditions, Input, true, Bench.Items).Added);
        // SQLite compares these values as text, so the column is passed through strftime and both
        // ends carry milliseconds to have the same layout. MySQL and PostgreSQL show them just
        // where they were typed. The three leading blanks are the two around the empty connective
        // and the one that begins a range.
        const QString Expected =
            Dialect == SQLite
                ? QStringLiteral("   (strftime('%Y-%m-%d %H:%M:%f', Born) between '2005-01-01 00:00:00.000' and "
                                 "'2005-01-31 08:05:03.025')")
            : WritesIsoDates ? QStringLiteral("   (Born between '2005-01-01 00:00:00' and '2005-01-31 08:05:03.025')")
            : Dialect == Access ? QStringLiteral("   (Born between #2005-1-1# and #2005-1-31 8:5:3.25#)")
                                : QStringLiteral("   (Born between '2005-1-1' and '2005-1-31 8:5:3.25')");
        EXPECT_EQ(Bench.Items.Items(0).SQLText, Expected);
        // a time alone names no day
        Input = Bench.InputFor(Single("出生", "等于", "10:30", "'"));
        Input.DatabaseType = Dialect;
        // "10:30" can't become an ISO date-time, so the rewriting dialects refuse it. The others
        // pass the typed text on.
        EXPECT_EQ(AddCondition(Bench.Conditions, Input, true, Bench.Items).Added, !WritesIsoDates);
    }
}

// A name is quoted if it has unusual characters, starts with a digit or is a reserved word such as
// "order". A closing quote inside is doubled: a]b becomes [a]]b]. Names already quoted stay, but
// "a"b" isn't a well-formed quoted name and is quoted as a whole. NamedByDatabase matters for
// PostgreSQL, which folds unquoted names to lower case: a database name CompanyID needs quotes,
// while companyid doesn't.
TEST(column_name, quoted_where_the_dialect_needs_it)
{
    const struct {
        TDatabaseType Dialect;
        const char *Name;
        bool NamedByDatabase;
        const char *Quoted;
    } Cases[] = {
        {SQLServer, "Name", false, "Name"},
        {SQLServer, "my Field", false, "[my Field]"},
        {SQLServer, "order", false, "[order]"},
        {SQLServer, "a]b", false, "[a]]b]"},
        {SQLServer, "[done]", false, "[done]"},
        {Access, "Date", false, "[Date]"},
        {MySQL, "order", false, "`order`"},
        {MySQL, "a`b", false, "`a``b`"},
        {MySQL, "Name", true, "Name"},
        {SQLite, "Company Name", false, "\"Company Name\""},
        {SQLite, "Window", false, "\"Window\""},
        {SQLite, "CompanyID", true, "CompanyID"},
        {Oracle, "Minus", false, "\"Minus\""},
        {Oracle, "a\"b", false, "\"a\"\"b\""},
        {PostgreSQL, "CompanyID", false, "CompanyID"},
        {PostgreSQL, "CompanyID", true, "\"CompanyID\""},
        {PostgreSQL, "companyid", true, "companyid"},
        {PostgreSQL, "user", true, "\"user\""},
        {PostgreSQL, "\"Done\"", false, "\"Done\""},
        {PostgreSQL, "\"a\"b\"", false, "\"\"\"a\"\"b\"\"\""},
        {PostgreSQL, "名称", true, "名称"},
        {PostgreSQL, "_x1", false, "_x1"},
        {PostgreSQL, "1x", false, "\"1x\""},
        {SQLServer, "", false, ""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Name) + " " + KeyOf(Case.Dialect));
        EXPECT_EQ(QuotedName(QString::fromUtf8(Case.Name), Case.Dialect, Case.NamedByDatabase),
                  QString::fromUtf8(Case.Quoted));
    }
    TDataFields Fields(nullptr);
    TDataField *Field = Fields.Add();
    Field->SetTableName(QStringLiteral("Order Lines"));
    Field->SetFieldName(QStringLiteral("Qty"));
    // The flag covers both parts of the column. PostgreSQL therefore quotes Qty for its capital
    // letter, whereas MySQL quotes just the table name, for its blank.
    Field->SetNamedByDatabase(true);
    EXPECT_EQ(ColumnName(*Field, PostgreSQL), QStringLiteral("\"Order Lines\".\"Qty\""));
    EXPECT_EQ(ColumnName(*Field, MySQL), QStringLiteral("`Order Lines`.Qty"));
}

// The bound form has a question mark for each value, and the values follow in the same order. Text
// isn't quoted or doubled, but LIKE patterns are still escaped. Integers are bound as 64-bit
// numbers. SQLite, PostgreSQL and MySQL get decimals as text inside a cast, which keeps digits
// that a double would lose, as in 1234567890123456789; for MySQL 1.5e3 is written out as 1500 and
// cast to decimal(4,0). Access and SQLServer get doubles, and Qt date and time values instead of
// ISO text.
TEST(bound_form, values_in_the_form_each_driver_compares_right)
{
    const QDate Day(2005, 1, 1);
    const struct {
        TDatabaseType Dialect;
        TConditionChoice Choice;
        const char *SQLText;
        QVariantList Values;
    } Cases[] = {
        {SQLite, Single("名称", "包含", "50%"), "  (Name like ? escape '!') ", {QStringLiteral("%50!%%")}},
        {SQLServer, Single("名称", "左边包含", "5_0"), "  (Name like ?) ", {QStringLiteral("5[_]0%")}},
        {PostgreSQL, Single("名称", "等于", "a\\b'"), "  (Name = ?) ", {QStringLiteral("a\\b'")}},
        {MySQL, Single("名称", "等于", ""), "  (Name = ?) ", {QStringLiteral("")}},
        {SQLite, Single("年龄", "大于", " $1F"), "  (Age > ?)", {qint64(31)}},
        {Oracle, Range("年龄", "-5", "2147483647"), "   (Age >= ?) and (Age <= ?)", {qint64(-5), qint64(2147483647)}},
        {MySQL, Single("价格", "小于", "1.5e3"), "  (Price < cast(? as decimal(4,0)))", {QStringLiteral("1500")}},
        {SQLite,
         Range("价格", " .5", "1234567890123456789"),
         "   (Price >= cast(? as numeric)) and (Price <= cast(? as numeric))",
         {QStringLiteral(".5"), QStringLiteral("1234567890123456789")}},
        {PostgreSQL, Single("价格", "等于", "-1e-3"), "  (Price = cast(? as numeric))", {QStringLiteral("-1e-3")}},
        {Access, Single("价格", "等于", "."), "  (Price = ?)", {0.0}},
        {SQLServer, Single("价格", "等于", "1234567890123456789"), "  (Price = ?)", {1234567890123456789.0}},
        {PostgreSQL,
         Range("出生", "2005-1-1", "2005-1-31 10:30"),
         "   (Born between ? and ?)",
         {QStringLiteral("2005-01-01 00:00:00"), QStringLiteral("2005-01-31 10:30:00")}},
        {SQLServer,
         Range("出生", "2005-1-1", "2005-1-1 10:30:00.5", "'"),
         "   (Born between ? and ?)",
         {Day, QDateTime(Day, QTime(10, 30, 0, 5))}},
        {Access, Single("出生", "等于", "10:30"), "  (Born = ?)", {QTime(10, 30)}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(QString(Case.Choice.Operator + u' ' + Case.Choice.Value + Case.Choice.RangeFrom).toStdString());
        TConditionFixture Fixture;
        TConditionInput Input = Fixture.InputFor(Case.Choice);
        Input.DatabaseType = Case.Dialect;
        ASSERT_TRUE(AddCondition(Fixture.Conditions, Input, true, Fixture.Items).Added);
        const TBoundCondition &Bound = Fixture.Items.Items(0).Bound;
        EXPECT_EQ(Bound.SQLText, QString::fromUtf8(Case.SQLText));
        EXPECT_EQ(Bound.Values, Case.Values);
        // An empty string must be bound as empty and not as null: SQL would read null as NULL, and
        // a comparison with NULL matches no row.
        for (const QVariant &Value : Bound.Values)
            EXPECT_FALSE(Value.isNull());
    }
}
