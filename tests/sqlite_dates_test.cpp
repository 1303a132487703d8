// SQLite keeps a date or time as the text it was stored as: Qt's driver writes a bound QDateTime
// with a "T" and milliseconds, a QTime with milliseconds, SQLite's own functions write neither,
// and hosts write dates without seconds. A search finds a moment in every one of these forms,
// with every operator, in the literal and the bound form, and an index on the same strftime()
// expression serves it.
#include "gleaner/component/glCondition_p.h"
#include "gleaner/component/glSplice.h"
#include "support/conditionfixture.h"
#include "support/testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <set>

using namespace Gleaner;

namespace {

using TRows = std::set<int>;

// What a row's three columns are stored as: a value Qt's driver binds, a text bound as it stands,
// or a text that SQLite's function of the column's kind (datetime(), date(), time()) writes anew.
struct TStored {
    // All three ways bind Value to a placeholder. Bound and Text differ only in the type the
    // QVariant holds, which decides whether Qt's driver formats the value or passes the string on;
    // Function also wraps the placeholder in a call.
    enum { Bound, Text, Function } Way;
    QVariant Value;
};

// An invalid QVariant is bound as NULL, which is how row 9 gets its empty columns.
TStored ByQt(const QVariant &Value)
{
    return {TStored::Bound, Value};
}
TStored AsText(const char *Text)
{
    return {TStored::Text, QString::fromLatin1(Text)};
}
// The stored text is what the function returns, not Text itself: in row 7, date() cuts "2005-01-16
// 00:00:00" down to "2005-01-16".
TStored BySqlite(const char *Text)
{
    return {TStored::Function, QString::fromLatin1(Text)};
}

// These must stay above Rows: objects at namespace scope in one source file are initialised in the
// order of their definitions, and Rows reads them.
const QDate Jan15(2005, 1, 15);
const QDate Jan16(2005, 1, 16);
const QDate Jan14(2005, 1, 14);

// The searches below name rows by these ids. Rows 1 to 3 are one moment, 10:30 on 15 January, in
// three spellings; 4 and 5 are 250 milliseconds later; 6 and 7 are midnight of the 16th; 8 is the
// last second of the 14th. Row 9 is NULL and row 10 holds words that are no date, so strftime()
// gives NULL for both and no search may find them.
const struct {
    int Id;
    TStored At;
    TStored Day;
    TStored Time;
} Rows[] = {
    {1, ByQt(QDateTime(Jan15, QTime(10, 30))), ByQt(Jan15), ByQt(QTime(10, 30))},
    {2, BySqlite("2005-01-15 10:30:00"), BySqlite("2005-01-15"), BySqlite("10:30:00")},
    {3, AsText("2005-01-15 10:30"), AsText("2005-01-15"), AsText("10:30")},
    {4, ByQt(QDateTime(Jan15, QTime(10, 30, 0, 250))), ByQt(Jan15), ByQt(QTime(10, 30, 0, 250))},
    {5, AsText("2005-01-15 10:30:00.250"), AsText("2005-01-15"), AsText("10:30:00.250")},
    {6, ByQt(QDateTime(Jan16, QTime(0, 0))), ByQt(Jan16), ByQt(QTime(0, 0))},
    {7, AsText("2005-01-16"), BySqlite("2005-01-16 00:00:00"), AsText("00:00")},
    {8, BySqlite("2005-01-14 23:59:59"), ByQt(Jan14), BySqlite("23:59:59")},
    {9, ByQt(QVariant()), ByQt(QVariant()), ByQt(QVariant())},
    {10, AsText("soon"), AsText("later"), AsText("noon")},
};

// GoogleTest constructs a new fixture object for each test, so the constructor's table and fields
// are set up again before each one.
class sqlite_dates : public ::testing::Test {
protected:
    sqlite_dates()
        : Database(SQLite)
    {
        // SQLite gives columns declared datetime, date or time numeric affinity, under which text
        // that does not read as a number is kept unchanged. That is why the different spellings
        // survive in the table.
        Database.Exec(QStringLiteral("create table T (id integer primary key, At datetime, Day date, Tm time)"));
        for (const auto &Row : Rows) {
            // The first placeholder is for the id. Row 7, for example, becomes "?, ?, date(?), ?",
            // since only its Day is written by a function.
            QString Values = QStringLiteral("?");
            for (const TStored *Stored : {&Row.At, &Row.Day, &Row.Time}) {
                // The column is told by the address of the member, so Row has to be a reference to
                // the same object in both places, not a copy.
                const char *Function = Stored == &Row.At ? "datetime" : Stored == &Row.Day ? "date" : "time";
                Values += Stored->Way == TStored::Function ? QStringLiteral(", %1(?)").arg(QLatin1String(Function))
                                                           : QStringLiteral(", ?");
            }
            QSqlQuery Insert(Database.Database());
            EXPECT_TRUE(Insert.prepare(QStringLiteral("insert into T values (%1)").arg(Values)));
            Insert.addBindValue(Row.Id);
            // Placeholders are positional: the values must follow the id in the same order of
            // columns as the loop that wrote the statement.
            for (const TStored *Stored : {&Row.At, &Row.Day, &Row.Time})
                Insert.addBindValue(Stored->Value);
            EXPECT_TRUE(Insert.exec()) << Insert.lastError().text().toStdString();
        }
        // Label and column name are the same here, so the one string given to Condition() finds
        // the field and also shows up in the SQL. The data type decides which strftime() format a
        // condition gets.
        for (const auto &[Label, Name, Type] :
             {std::tuple{"At", "At", ftDateTime}, std::tuple{"Day", "Day", ftDate}, std::tuple{"Tm", "Tm", ftTime}}) {
            TDataField *Field = Fields.Add();
            Field->SetFieldName(QString::fromLatin1(Name));
            Field->SetDisplayLabel(QString::fromLatin1(Label));
            Field->SetDataType(Type);
        }
        InitConditionTable(Conditions);
    }

    // Reads the first column of the result as ids. They go into a set, so neither the order of the
    // rows nor a repeated id counts in a comparison. A statement that fails is reported with its
    // text and gives an empty set.
    TRows Run(const QString &Statement, const QVariantList &Values = {}) const
    {
        QSqlQuery Query(Database.Database());
        TRows Ids;
        // Values can be bound only once the statement is prepared. The && keeps the lambda from
        // running after a failed prepare, so lastError() below still tells of the step that
        // failed.
        const bool Ran = Query.prepare(Statement) && [&] {
            for (const QVariant &Value : Values)
                Query.addBindValue(Value);
            return Query.exec();
        }();
        if (!Ran) {
            ADD_FAILURE() << Query.lastError().text().toStdString() << " in " << Statement.toStdString();
            return Ids;
        }
        while (Query.next())
            Ids.insert(Query.value(0).toInt());
        return Ids;
    }

    // The condition for Field, Operator and Value ("from|to" for 范围), in both forms.
    struct TWritten {
        QString Clause; ///< the item's own text
        QString Text;   ///< the list's
        TBoundCondition Bound;
    };
    // Adds one condition to an empty list, so the item's text and the list's two joined forms all
    // describe the same single condition.
    TWritten Condition(const char *Field, const char16_t *Operator, const char *Value) const
    {
        TConditionInput Input;
        for (int Index = 0; Index < Fields.Count(); ++Index) {
            if (Fields.Items(Index)->DisplayLabel() == QLatin1String(Field))
                Input.Field = Fields.Items(Index);
        }
        Input.FieldText = QString::fromLatin1(Field);
        Input.OperatorText = QString::fromUtf16(Operator);
        const QString Typed = QString::fromLatin1(Value);
        Input.CompareText = Typed;
        // Everything up to the first "|" is the lower end and the rest the upper. A value without
        // a bar leaves the upper end empty, and CompareText gets the whole text in either case, so
        // callers need not say which operators take a range.
        Input.Range1Text = Typed.section(u'|', 0, 0);
        Input.Range2Text = Typed.section(u'|', 1);
        Input.DateQuote = QStringLiteral("'");
        Input.DatabaseType = SQLite;
        Input.Settings = YearMonthDaySettings();
        // A constant instead of the current year, so that a run gives the same result in any year.
        Input.CurrentYear = FixedCurrentYear;
        TQueryItemList Items;
        EXPECT_TRUE(AddCondition(Conditions, Input, true, Items).Added);
        return {Items.Items(0).SQLText, Items.JoinedText(), Items.JoinedBound()};
    }

    TTestDatabase Database;
    TDataFields Fields{nullptr};
    TConditionTable Conditions;
};

// Checks the ground the other tests stand on: if Qt's driver or SQLite wrote one of these forms
// differently, the searches would no longer cover the spellings they are meant to.
TEST_F(sqlite_dates, the_forms_the_rows_are_stored_in)
{
    const QStringList Stored = {
        QStringLiteral("2005-01-15T10:30:00.000|2005-01-15|10:30:00.000"),
        QStringLiteral("2005-01-15 10:30:00|2005-01-15|10:30:00"),
        QStringLiteral("2005-01-15 10:30|2005-01-15|10:30"),
        QStringLiteral("2005-01-15T10:30:00.250|2005-01-15|10:30:00.250"),
        QStringLiteral("2005-01-15 10:30:00.250|2005-01-15|10:30:00.250"),
        QStringLiteral("2005-01-16T00:00:00.000|2005-01-16|00:00:00.000"),
        QStringLiteral("2005-01-16|2005-01-16|00:00"),
        QStringLiteral("2005-01-14 23:59:59|2005-01-14|23:59:59"),
        QStringLiteral("||"),
        QStringLiteral("soon|later|noon"),
    };
    QSqlQuery Query(Database.Database());
    // In SQLite, joining with NULL by || gives NULL, so row 9 yields no text at all. typeof(At)
    // picks that row out, and the loop below writes "||" for it.
    ASSERT_TRUE(Query.exec(QStringLiteral("select At || '|' || Day || '|' || Tm, typeof(At) from T order by id")));
    QStringList Read;
    while (Query.next())
        Read << (Query.value(1).toString() == QStringLiteral("null") ? QStringLiteral("||")
                                                                     : Query.value(0).toString());
    EXPECT_EQ(Read, Stored);
}

TEST_F(sqlite_dates, the_column_is_read_through_strftime_in_the_form_of_the_iso_text_with_milliseconds)
{
    // The typed value is cut or filled to the form of its column. Day drops the time, so
    // "2005-1-15 10:30" becomes '2005-01-15'; At and Tm are filled up to milliseconds. A typed
    // ".5" counts as 5 milliseconds, hence '11:00:00.005'.
    const struct {
        const char *Field;
        const char16_t *Operator;
        const char *Value;
        const char *Text;
        QVariantList Bound;
    } Cases[] = {
        {"At",
         u"等于",
         "2005-1-15 10:30",
         "  (strftime('%Y-%m-%d %H:%M:%f', At) = '2005-01-15 10:30:00.000')",
         {QStringLiteral("2005-01-15 10:30:00.000")}},
        {"Day",
         u"大于",
         "2005-1-15 10:30",
         "  (strftime('%Y-%m-%d', Day) > '2005-01-15')",
         {QStringLiteral("2005-01-15")}},
        {"Tm",
         u"范围",
         "10:30|11:00:00.5",
         "   (strftime('%H:%M:%f', Tm) between '10:30:00.000' and '11:00:00.005')",
         {QStringLiteral("10:30:00.000"), QStringLiteral("11:00:00.005")}},
    };
    for (const auto &Case : Cases) {
        const TWritten Written = Condition(Case.Field, Case.Operator, Case.Value);
        // The comparison is exact down to the leading blanks, two before a single comparison and
        // three before a range.
        EXPECT_EQ(Written.Clause, QString::fromLatin1(Case.Text));
        // The bound values are strings, the same as the literals without their quotes, so both
        // forms compare text with text.
        EXPECT_EQ(Written.Bound.Values, Case.Bound) << Case.Text;
    }
}

// Comparing text gives the order of time only because both sides have the same fixed width, with
// leading zeros and the largest unit first. Raw columns would fail this: "T" sorts after a blank,
// and "10:30" is not equal to "10:30:00".
TEST_F(sqlite_dates, every_operator_finds_the_moment_in_every_stored_form)
{
    // "2005-1-16" typed for At means midnight, which row 7 matches though it stores no time.
    // Ranges include both ends, so the 15th to the 16th takes in rows 6 and 7 but nothing later
    // that day. 不等于 leaves out rows 9 and 10 as well, since a comparison with NULL is not true.
    const struct {
        const char *Field;
        const char16_t *Operator;
        const char *Value;
        TRows Expected;
    } Searches[] = {
        {"At", u"等于", "2005-1-15 10:30", {1, 2, 3}},
        {"At", u"等于", "2005-1-15 10:30:00.000", {1, 2, 3}},
        {"At", u"等于", "2005-1-15 10:30:00.250", {4, 5}},
        {"At", u"等于", "2005-1-16", {6, 7}},
        {"At", u"不等于", "2005-1-15 10:30", {4, 5, 6, 7, 8}},
        {"At", u"大于", "2005-1-15 10:30", {4, 5, 6, 7}},
        {"At", u"大于等于", "2005-1-15 10:30:00.250", {4, 5, 6, 7}},
        {"At", u"小于", "2005-1-15 10:30:00.250", {1, 2, 3, 8}},
        {"At", u"小于等于", "2005-1-15 10:30", {1, 2, 3, 8}},
        {"At", u"范围", "2005-1-15|2005-1-16", {1, 2, 3, 4, 5, 6, 7}},
        {"At", u"范围", "2005-1-14 23:59:59|2005-1-15 10:30", {1, 2, 3, 8}},
        {"Day", u"等于", "2005-1-15", {1, 2, 3, 4, 5}},
        {"Day", u"等于", "2005-1-16 10:30", {6, 7}},
        {"Day", u"不等于", "2005-1-16", {1, 2, 3, 4, 5, 8}},
        {"Day", u"大于", "2005-1-15", {6, 7}},
        {"Day", u"小于等于", "2005-1-15", {1, 2, 3, 4, 5, 8}},
        {"Day", u"范围", "2005-1-14|2005-1-15", {1, 2, 3, 4, 5, 8}},
        {"Tm", u"等于", "10:30", {1, 2, 3}},
        {"Tm", u"等于", "10:30:00.000", {1, 2, 3}},
        {"Tm", u"等于", "10:30:00.250", {4, 5}},
        {"Tm", u"不等于", "10:30", {4, 5, 6, 7, 8}},
        {"Tm", u"大于等于", "10:30:00.250", {4, 5, 8}},
        {"Tm", u"小于", "10:30", {6, 7}},
        {"Tm", u"范围", "0:00|10:30", {1, 2, 3, 6, 7}},
    };
    // The order by at the end makes MergeCondition put the condition in front of it; appended
    // behind it, the statement would not parse.
    const QString Base = QStringLiteral("select id from T order by id");
    for (const auto &Search : Searches) {
        const TWritten Written = Condition(Search.Field, Search.Operator, Search.Value);
        SCOPED_TRACE(Written.Text.toStdString());
        EXPECT_EQ(Run(MergeCondition(Base, Written.Text, SQLite)), Search.Expected);
        EXPECT_EQ(Run(MergeCondition(Base, Written.Bound.SQLText, SQLite), Written.Bound.Values), Search.Expected);
    }
}

// A function over a column cannot use an index on the column itself; an index on the same
// expression serves the search in both forms.
TEST_F(sqlite_dates, an_index_on_the_strftime_expression_serves_the_search)
{
    const TWritten Written = Condition("At", u"范围", "2005-1-15|2005-1-16");
    const QString Base = QStringLiteral("select id from T");
    // Gives the steps of SQLite's query plan joined by ";". Column 3 of "explain query plan" is
    // the readable description of a step.
    const auto Plan = [this](const QString &Statement, const QVariantList &Values = {}) {
        QSqlQuery Query(Database.Database());
        EXPECT_TRUE(Query.prepare(QStringLiteral("explain query plan ") + Statement));
        for (const QVariant &Value : Values)
            Query.addBindValue(Value);
        EXPECT_TRUE(Query.exec()) << Query.lastError().text().toStdString();
        QStringList Steps;
        while (Query.next())
            Steps << Query.value(3).toString();
        return Steps.join(u';');
    };
    // The plan is taken while this is the only added index. Just the first word is checked,
    // because a scan may walk either the table or OnAt, which holds both At and the id and can
    // answer the query by itself.
    Database.Exec(QStringLiteral("create index OnAt on T (At)"));
    EXPECT_TRUE(Plan(MergeCondition(Base, Written.Text, SQLite)).startsWith(QStringLiteral("SCAN")));
    // SQLite uses an index on an expression only where the query has the same expression, so the
    // format here must match the one the conditions are written with, character for character.
    Database.Exec(QStringLiteral("create index OnAtText on T (strftime('%Y-%m-%d %H:%M:%f', At))"));
    // Both limits appear in the plan, so the two ends of the range narrow the search. The exact
    // text also shows that the search is a single step.
    const QString Search = QStringLiteral("SEARCH T USING INDEX OnAtText (<expr>>? AND <expr><?)");
    EXPECT_EQ(Plan(MergeCondition(Base, Written.Text, SQLite)), Search);
    EXPECT_EQ(Plan(MergeCondition(Base, Written.Bound.SQLText, SQLite), Written.Bound.Values), Search);
}

} // namespace
