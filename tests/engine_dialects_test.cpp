// Conditions in each engine's own dialect, run on the engine: the rows each search selects must be
// the rows the user asked for, listed here by hand from the table below, not rows that the same
// statement selects in another form. Dates typed in several regional forms, text holding LIKE's
// wildcard and escape characters, backslashes under every string mode, and column names the
// engine reads only when quoted.
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glCondition_p.h"
#include "gleaner/component/glSplice.h"
#include "gleaner/platform/data/sqldataset.h"
#include "support/dialogdriver.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace Gleaner;

namespace {

using TRows = std::set<int>;

// A name in the identifier quotes of Engine.
QString Quoted(TDatabaseType Engine, const char *Name)
{
    const char Quote = Engine == MySQL ? '`' : '"';
    return Quote + QString::fromUtf8(Name) + Quote;
}

// A date-time column, a date column and a time column in each engine's own types. SQLite stores
// them as ISO text.
QString CreateStatement(TDatabaseType Engine)
{
    const QString DateTime = Engine == SQLite       ? QStringLiteral("datetime")
                             : Engine == PostgreSQL ? QStringLiteral("timestamp(3)")
                                                    : QStringLiteral("datetime(3)");
    const QString Time = Engine == SQLite ? QStringLiteral("time") : QStringLiteral("time(3)");
    return QStringLiteral("create table Sample (id integer primary key, Name varchar(40), %1 varchar(40), "
                          "%2 integer, %3 varchar(20), %4 varchar(20), Born %5, Day date, At %6, "
                          "Price double precision, Amount numeric(20,0))")
        .arg(Quoted(Engine, "Company Name"), Quoted(Engine, "order"), Quoted(Engine, "user"),
             Quoted(Engine, "MixedCase"), DateTime, Time);
}

// id, Name, Born, Day, At; rows 1 and 2 carry the other columns.
const struct {
    int Id;
    // Names come in pairs that a wrongly escaped pattern would confuse: 50% as a bare pattern also
    // matches 500, and a\b with its backslash lost equals ab.
    const char16_t *Name;
    // Rows 1, 3 and 5 lie at midnight on the edges of January 2005, so an inclusive or exclusive
    // limit that is off by one changes the result. Row 4 is one second short of midnight.
    const char16_t *Born;
    const char16_t *Day;
    const char16_t *At;
} SampleRows[] = {
    {1, u"500", u"2005-01-01 00:00:00", u"2005-01-01", u"08:00:00"},
    {2, u"50%", u"2005-01-15 10:30:00", u"2005-01-15", u"10:30:00"},
    {3, u"5_0", u"2005-01-31 00:00:00", u"2005-01-31", u"10:30:00.250"},
    {4, u"a\\b", u"2005-01-20 23:59:59", u"2005-01-20", u"23:59:59"},
    {5, u"ab", u"2005-02-01 00:00:00", u"2005-02-01", u"00:00:00"},
    {6, u"x\\", u"2004-12-31 00:00:00", u"2004-12-31", u"12:00:00"},
    {7, u"[x]", u"2005-01-02 00:00:00", u"2005-01-02", u"12:00:00"},
    {8, u"O'Brien", u"2024-01-05 00:00:00", u"2024-01-05", u"12:00:00"},
    {9, u"plain", u"2005-03-01 14:00:00", u"2005-03-01", u"14:00:00"},
    {10, u"a!b", u"2000-01-01 00:00:00", u"2000-01-01", u"12:00:00"},
};
const TRows AllRows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

void FillSample(const TTestDatabase &Database)
{
    Database.Exec(CreateStatement(Database.Engine()));
    QSqlQuery Insert(Database.Database());
    ASSERT_TRUE(Insert.prepare(QStringLiteral("insert into Sample (id, Name, Born, Day, At) values (?, ?, ?, ?, ?)")));
    for (const auto &Row : SampleRows) {
        Insert.addBindValue(Row.Id);
        Insert.addBindValue(QString::fromUtf16(Row.Name));
        Insert.addBindValue(QString::fromUtf16(Row.Born));
        Insert.addBindValue(QString::fromUtf16(Row.Day));
        Insert.addBindValue(QString::fromUtf16(Row.At));
        ASSERT_TRUE(Insert.exec()) << Insert.lastError().text().toStdString();
    }
    const TDatabaseType Engine = Database.Engine();
    const QString Update = QStringLiteral("update Sample set %1 = '%5', %2 = %6, %3 = '%7', %4 = '%8', Price = %6.5 "
                                          "where id = %6")
                               .arg(Quoted(Engine, "Company Name"), Quoted(Engine, "order"), Quoted(Engine, "user"),
                                    Quoted(Engine, "MixedCase"));
    Database.Exec(
        Update.arg(QStringLiteral("Acme"), QStringLiteral("1"), QStringLiteral("alice"), QStringLiteral("M1")));
    Database.Exec(
        Update.arg(QStringLiteral("Other"), QStringLiteral("2"), QStringLiteral("bob"), QStringLiteral("M2")));
    // Whole numbers beyond the 53 bits of a double's mantissa, in rows 1 to 5.
    const char *Amounts[] = {"1234567890123456789", "1234567890123456768", "1234567890123456790", "9007199254740993",
                             "9007199254740992"};
    for (int Row = 0; Row < 5; ++Row)
        Database.Exec(QStringLiteral("update Sample set Amount = %1 where id = %2")
                          .arg(QLatin1String(Amounts[Row]))
                          .arg(Row + 1));
}

// The order of the parts in the pattern decides how typed dates are read: 04-12-31 is 31 December
// 2004 here.
TFormatSettings YearFirst()
{
    return {QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")};
}
// Day before month: 01/02/2005 is 1 February, row 5, and not 2 January, which would be row 7.
TFormatSettings British()
{
    return {QStringLiteral("dd/MM/yyyy"), u'/', u':', u'.', QStringLiteral("am"), QStringLiteral("pm")};
}
// Has no AM or PM texts, and its two-digit year makes 01.02.05 the first of February 2005.
TFormatSettings German()
{
    return {QStringLiteral("dd.MM.yy"), u'.', u':', u',', QString(), QString()};
}
// The half-day word may stand before or after the time, and the English pm is understood as well:
// 11:59:59 with either word is 23:59:59.
TFormatSettings Chinese()
{
    return {QStringLiteral("yyyy/M/d"), u'/', u':', u'.', QStringLiteral("上午"), QStringLiteral("下午")};
}
// Fixed, so that a date typed without a year does not depend on the clock: 1-5 becomes 2024-01-05,
// the day of row 8.
constexpr int Year = 2024;

// One search as the user makes it: field, operator, value (or "from|to" for 范围).
struct TSearch {
    const char16_t *Field;
    const char16_t *Operator;
    const char16_t *Value;
    // An empty set means that the search must be accepted and select nothing; it does not stand
    // for a refusal.
    TRows Expected;
    // A function rather than a value, called by Add for each search, so that rows of a table can
    // leave it out and get YearFirst.
    TFormatSettings (*Settings)() = YearFirst;
};

class engine_dialects : public ::testing::TestWithParam<TDatabaseType> {
protected:
    engine_dialects()
        : FDatabase(GetParam())
    {
        InitConditionTable(FConditions);
        FDialect = DatabaseTypeOfDriver(FDatabase.Database().driverName()).value();
        AddField(QStringLiteral("Sample"), QStringLiteral("Name"), ftString);
        AddField({}, QStringLiteral("Born"), ftDateTime);
        AddField({}, QStringLiteral("Day"), ftDate);
        AddField({}, QStringLiteral("At"), ftTime);
        AddField({}, QStringLiteral("Price"), ftFloat);
        AddField({}, QStringLiteral("Amount"), ftBCD);
    }

    // Filling waits for SetUp because a fatal assertion there skips the test body.
    void SetUp() override { FillSample(FDatabase); }

    // The label is set to the column name because Field looks definitions up by label, and the
    // searches name their columns that way.
    TDataField *AddField(const QString &Table, const QString &Name, TFieldType Type)
    {
        TDataField *Field = FFields.Add();
        Field->SetTableName(Table);
        Field->SetFieldName(Name);
        Field->SetDisplayLabel(Name);
        Field->SetDataType(Type);
        return Field;
    }

    // The comparison is case-sensitive, so Name and NAME are two definitions. The first match
    // wins, and an unknown label gives null, which Add passes on unchecked.
    const TDataField *Field(const QString &Label) const
    {
        for (int Index = 0; Index < FFields.Count(); ++Index) {
            if (FFields.Items(Index)->DisplayLabel() == Label)
                return FFields.Items(Index);
        }
        return nullptr;
    }

    TAddConditionResult Add(const TSearch &Search, TQueryItemList &Items) const
    {
        TConditionInput Input;
        Input.Field = Field(QString::fromUtf16(Search.Field));
        Input.FieldText = QString::fromUtf16(Search.Field);
        Input.OperatorText = QString::fromUtf16(Search.Operator);
        const QString Value = QString::fromUtf16(Search.Value);
        // Only the first bar separates the limits: 2005-1-1|2005-1-31 gives 2005-1-1 and
        // 2005-1-31, and a further bar would stay in the second limit.
        if (IsRangeSelected(FConditions, Input.OperatorText)) {
            Input.Range1Text = Value.section(u'|', 0, 0);
            Input.Range2Text = Value.section(u'|', 1);
        } else {
            Input.CompareText = Value;
        }
        Input.DateQuote = QStringLiteral("'");
        Input.DatabaseType = FDialect;
        Input.Settings = Search.Settings();
        Input.CurrentYear = Year;
        return AddCondition(FConditions, Input, true, Items);
    }

    // The ids that Statement selects with Values bound to its placeholders; fails the test when
    // it fails.
    TRows Run(const QString &Statement, const QVariantList &Values = {}) const
    {
        // A default-constructed QSqlDatabase is invalid, so searches use the test database until a
        // test assigns FConnection.
        QSqlQuery Query(FConnection.isValid() ? FConnection : FDatabase.Database());
        TRows Rows;
        bool Ran = false;
        // Without values the statement goes straight to exec, so the text form is run as it was
        // written, without Qt looking for placeholders in it.
        if (Values.isEmpty()) {
            Ran = Query.exec(Statement);
        } else if (Query.prepare(Statement)) {
            for (const QVariant &Value : Values)
                Query.addBindValue(Value);
            Ran = Query.exec();
        }
        if (!Ran) {
            ADD_FAILURE() << Query.lastError().text().toStdString() << " in " << Statement.toStdString();
            return Rows;
        }
        // A set drops order and duplicates, so only which ids come back is compared.
        while (Query.next())
            Rows.insert(Query.value(0).toInt());
        return Rows;
    }

    // Both forms are compared with the ids listed by hand and not with each other, so an error
    // common to both still shows. A search that is not added ends this call and skips the searches
    // after it, while the calling test goes on.
    void ExpectRows(std::initializer_list<TSearch> Searches) const
    {
        for (const TSearch &Search : Searches) {
            TQueryItemList Items;
            const TAddConditionResult Result = Add(Search, Items);
            SCOPED_TRACE(QString(QString::fromUtf16(Search.Field) + u' ' + QString::fromUtf16(Search.Operator) + u' '
                                 + QString::fromUtf16(Search.Value))
                             .toStdString());
            ASSERT_TRUE(Result.Added);
            // The order by makes MergeCondition put its where clause before the end of the
            // statement.
            const QString Base = QStringLiteral("select id from Sample order by id");
            const QString Statement = MergeCondition(Base, Items.JoinedText(), FDialect);
            EXPECT_EQ(Run(Statement), Search.Expected) << Statement.toStdString();
            // The bound form selects the same rows.
            const TBoundCondition Bound = Items.JoinedBound();
            const QString BoundStatement = MergeCondition(Base, Bound.SQLText, FDialect);
            EXPECT_EQ(Run(BoundStatement, Bound.Values), Search.Expected) << BoundStatement.toStdString();
        }
    }

    TTestDatabase FDatabase;
    // The connection the searches run on when not the database's own.
    QSqlDatabase FConnection;
    // SQLServer is only a starting value; the constructor replaces it before any search is built.
    TDatabaseType FDialect = SQLServer;
    TConditionTable FConditions;
    TDataFields FFields{nullptr};
};

TEST_P(engine_dialects, dates_typed_in_any_regional_form_find_the_days_they_name)
{
    // Limits of a range are inclusive and a date without a time means midnight: up to 01.02.05
    // takes in row 5, while after 2005-1-1 leaves out row 1. A date column ignores a typed time,
    // and a time column given only a date looks for 00:00:00, which is row 5.
    ExpectRows({
        {u"Born", u"范围", u"2005-1-1|2005-1-31", {1, 2, 3, 4, 7}},
        {u"Born", u"大于", u"2005-1-1", {2, 3, 4, 5, 7, 8, 9}},
        {u"Born", u"等于", u"2005-1-15 10:30", {2}},
        {u"Born", u"小于等于", u"04-12-31", {6, 10}},
        {u"Day", u"等于", u"04-12-31", {6}},
        {u"Day", u"等于", u"1-5", {8}},
        {u"Day", u"等于", u"01/02/2005", {5}, British},
        {u"Day", u"等于", u"01.02.05", {5}, German},
        {u"Born", u"范围", u"1.1.05|01.02.05", {1, 2, 3, 4, 5, 7}, German},
        // whatever follows the time is not read, and never reaches the statement
        {u"Born", u"等于", u"2005-1-15 10:30 and more", {2}},
        {u"Born", u"等于", u"2005/1/15 上午10:30", {2}, Chinese},
        {u"Born", u"等于", u"2005/1/20 11:59:59 下午", {4}, Chinese},
        {u"Born", u"等于", u"2005/1/20 11:59:59 pm", {4}, Chinese},
        {u"Day", u"等于", u"2005-1-15 10:30", {2}},
        {u"At", u"等于", u"10:30", {2}},
        {u"At", u"等于", u"10:30:00.250", {3}},
        {u"At", u"大于", u"下午11:00", {4}, Chinese},
        {u"At", u"等于", u"2005-1-1", {5}},
    });
}

TEST_P(engine_dialects, a_time_alone_names_no_day_for_a_date_field)
{
    for (const char16_t *Label : {u"Born", u"Day"}) {
        SCOPED_TRACE(QString::fromUtf16(Label).toStdString());
        TQueryItemList Items;
        const TAddConditionResult Result = Add({Label, u"等于", u"10:30", {}}, Items);
        EXPECT_FALSE(Result.Added);
        EXPECT_EQ(Result.Message, ValueErrorMessage(vkDateTime));
        EXPECT_EQ(Items.Count(), 0);
    }
}

TEST_P(engine_dialects, typed_text_matches_itself_in_like_searches)
{
    // Every wildcard has to be taken literally: a bare _ would match all ten names and not just
    // row 3. The search for !% finds nothing, since no name holds that pair; if the typed ! acted
    // as an escape character, it would find the % of row 2. 左边包含 matches the beginning of a name
    // and 右边包含 its end.
    ExpectRows({
        {u"Name", u"包含", u"50%", {2}},
        {u"Name", u"包含", u"%", {2}},
        {u"Name", u"不包含", u"%", {1, 3, 4, 5, 6, 7, 8, 9, 10}},
        {u"Name", u"包含", u"5_0", {3}},
        {u"Name", u"包含", u"_", {3}},
        {u"Name", u"包含", u"a\\b", {4}},
        {u"Name", u"右边包含", u"x\\", {6}},
        {u"Name", u"左边包含", u"x\\", {6}},
        {u"Name", u"包含", u"\\", {4, 6}},
        {u"Name", u"包含", u"[x]", {7}},
        {u"Name", u"包含", u"!", {10}},
        {u"Name", u"右边包含", u"a!b", {10}},
        {u"Name", u"包含", u"!%", {}},
        {u"Name", u"左边包含", u"5", {1, 2, 3}},
        {u"Name", u"包含", u"'", {8}},
        {u"Name", u"等于", u"50%", {2}},
        {u"Name", u"等于", u"a\\b", {4}},
    });
}

TEST_P(engine_dialects, backslashes_stay_inside_their_literal_in_every_string_mode)
{
    const bool Postgres = GetParam() == PostgreSQL;
    for (const bool Conforming : {true, false}) {
        if (!Conforming && !Postgres)
            continue;
        SCOPED_TRACE(Conforming ? "standard strings" : "standard_conforming_strings off");
        const QString Name = QStringLiteral("nonconforming");
        if (!Conforming) {
            // A session that starts with the setting off, as a server configured so gives it: Qt's
            // driver reads the setting when it connects, to escape the values it binds.
            FConnection = QSqlDatabase::cloneDatabase(FDatabase.Database(), Name);
            QStringList Options = FConnection.connectOptions().split(u';', Qt::SkipEmptyParts);
            for (QString &Option : Options) {
                if (Option.startsWith(QStringLiteral("options=")))
                    Option = QStringLiteral("options='") + Option.mid(8)
                             + QStringLiteral(" -cstandard_conforming_strings=off -cescape_string_warning=off'");
            }
            FConnection.setConnectOptions(Options.join(u';'));
            ASSERT_TRUE(FConnection.open()) << FConnection.lastError().text().toStdString();
            QSqlQuery Show(FConnection);
            ASSERT_TRUE(Show.exec(QStringLiteral("show standard_conforming_strings")) && Show.next());
            ASSERT_EQ(Show.value(0).toString(), QStringLiteral("off"));
        }
        ExpectRows({
            {u"Name", u"包含", u"\\')) ; delete from Sample --", {}},
            {u"Name", u"等于", u"\\' or 1=1 --", {}},
            {u"Name", u"等于", u"\\' or 1=1 -- ", {}},
            {u"Name", u"包含", u"\\')) ; delete from Sample #", {}},
            {u"Name", u"左边包含", u"\\')) ; delete from Sample -- ", {}},
            {u"Name", u"范围", u"\\' or 1=1 --|\\' or ''='", {}},
            {u"Name", u"等于", u"x\\", {6}},
            {u"Name", u"包含", u"a\\b", {4}},
            {u"Name", u"右边包含", u"\\", {6}},
        });
        EXPECT_EQ(FDatabase.Scalar(QStringLiteral("select count(*) from Sample")).toInt(), 10);
        if (!Conforming) {
            FConnection = QSqlDatabase();
            QSqlDatabase::removeDatabase(Name);
        }
    }
}

TEST_P(engine_dialects, column_names_that_need_quotes_get_them)
{
    // The definitions as LoadFromDataSet makes them from the table's own columns.
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(FDatabase.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select * from Sample"));
    DataSet.Open();
    TGleaner Gleaner;
    Gleaner.SetDataSet(&DataSet);
    FFields.Assign(Gleaner.DataFields());
    ASSERT_NE(Field(QStringLiteral("MixedCase")), nullptr);
    ExpectRows({
        {u"Company Name", u"等于", u"Acme", {1}},
        {u"order", u"等于", u"1", {1}},
        {u"user", u"等于", u"alice", {1}},
        {u"MixedCase", u"等于", u"M1", {1}},
        {u"Company Name", u"包含", u"e", {1, 2}},
    });
    // The same from the table's columns as Qt reads them (PostgreSQL folded the table's name).
    TGleaner FromTable;
    FromTable.AddFieldsFrom(FDatabase.Database(),
                            GetParam() == PostgreSQL ? QStringLiteral("sample") : QStringLiteral("Sample"));
    FFields.Assign(FromTable.DataFields());
    ExpectRows({
        {u"Company Name", u"等于", u"Other", {2}},
        {u"user", u"等于", u"bob", {2}},
        {u"MixedCase", u"等于", u"M2", {2}},
    });
    // A name the host writes stands as written: unquoted names of a table made unquoted.
    AddField(QStringLiteral("Sample"), QStringLiteral("NAME"), ftString);
    ExpectRows({{u"NAME", u"等于", u"ab", {5}}});
}

TEST_P(engine_dialects, decimals_within_a_doubles_range_compare_and_others_are_refused)
{
    // Only rows 1 and 2 have a price, 1.5 and 2.5, so each of these comparisons selects both.
    ExpectRows({
        {u"Price", u"小于", u"1e300", {1, 2}},
        {u"Price", u"大于", u"-1.7976931348623157E308", {1, 2}},
        {u"Price", u"大于", u"1e-300", {1, 2}},
    });
    // A double ends near 1.8e308, so 1e400 overflows; 1e-400 lies below the smallest positive
    // double and would turn into zero. Each is refused with the message for a bad number.
    for (const char16_t *Value : {u"1e400", u"-1e400", u"1e-400"}) {
        TQueryItemList Items;
        const TAddConditionResult Result = Add({u"Price", u"小于", Value, {}}, Items);
        EXPECT_EQ(Result.Message, ValueErrorMessage(vkFloat)) << QString::fromUtf16(Value).toStdString();
    }
}

// Decimals compare as the engine reads their literal, in both forms: exactly on PostgreSQL and
// MySQL, and on SQLite a whole number within 64 bits exactly, any other as the double SQLite
// reads it as (1.234567890123456789e18 is 1234567890123456768 there).
TEST_P(engine_dialects, decimals_beyond_a_double_compare_exactly_in_both_forms)
{
    const struct {
        const char16_t *Operator;
        const char16_t *Value;
        TRows Expected[3]; ///< SQLite, PostgreSQL, MySQL
    } Searches[] = {
        {u"等于", u"1234567890123456789", {{1}, {1}, {1}}},
        {u"不等于", u"1234567890123456789", {{2, 3, 4, 5}, {2, 3, 4, 5}, {2, 3, 4, 5}}},
        {u"大于", u"1234567890123456768", {{1, 3}, {1, 3}, {1, 3}}},
        {u"范围", u"1234567890123456768|1234567890123456789", {{1, 2}, {1, 2}, {1, 2}}},
        {u"等于", u"9007199254740993", {{4}, {4}, {4}}},
        {u"小于", u"9007199254740993", {{5}, {5}, {5}}},
        {u"等于", u"1.234567890123456789e18", {{2}, {1}, {1}}},
        {u"等于", u"1234567890123456789.0", {{2}, {1}, {1}}},
        {u"等于", u"1.2345678901234567890123456789e18", {{2}, {}, {}}},
        {u"大于", u"1.2345678901234567890123456789e18", {{1, 3}, {3}, {3}}},
        {u"小于等于", u"+12345678901234567.89e2", {{2, 4, 5}, {1, 2, 4, 5}, {1, 2, 4, 5}}},
    };
    for (const auto &Search : Searches) {
        ExpectRows({{u"Amount", Search.Operator, Search.Value, Search.Expected[EngineIndex(GetParam())]}});
    }
}

TEST_P(engine_dialects, the_component_gives_the_bound_form_of_a_confirmed_search_spliced_among_the_statements_values)
{
    TGleaner Gleaner;
    Gleaner.SetDatabaseType(FDialect);
    Gleaner.SetDataFields(&FFields);
    EXPECT_EQ(Gleaner.BoundSQL(QStringLiteral("select 1"), {1}), (TBoundCondition{QStringLiteral("select 1"), {1}}));
    SearchOnNextDialog(QStringLiteral("Name"), QStringLiteral("50%"));
    ASSERT_TRUE(Gleaner.Execute());
    const struct {
        const char *Statement;
        QVariantList Values;
        TRows Expected;
    } Cases[] = {
        {"select id from Sample order by id", {}, {2}},
        {"select id from Sample where id <> ? group by id having count(*) = ? order by id", {9, 1}, {2}},
        {"select id from Sample where id <> ? group by id having count(*) = ? order by id", {2, 1}, {}},
        {"select id from Sample where id = ? or id = ? order by id", {2, 3}, {2}},
        {"select id from Sample where Name <> '?' and id in (select id from Sample where id > ?) order by id",
         {1},
         {2}},
    };
    for (const auto &Case : Cases) {
        const TBoundCondition Bound = Gleaner.BoundSQL(QString::fromUtf8(Case.Statement), Case.Values);
        SCOPED_TRACE(Bound.SQLText.toStdString());
        EXPECT_EQ(Bound.Values.size(), Case.Values.size() + 1);
        EXPECT_EQ(Run(Bound.SQLText, Bound.Values), Case.Expected);
    }
}

// A "?" inside a comment or a text is no placeholder: the values go to the statement's own
// placeholders and the condition's, in their order, both when the host runs the bound form itself
// and when a dataset reads it. Each statement has a value behind the condition, which a "?"
// counted in front of it would take. On PostgreSQL, whose Qt driver numbers every "?" outside
// quotes itself, comments in the bound form have no "?" or quote left that it could misread.
TEST_P(engine_dialects, the_bound_form_counts_no_placeholder_inside_comments_or_texts)
{
    TGleaner Gleaner;
    Gleaner.SetDatabaseType(FDialect);
    Gleaner.SetDataFields(&FFields);
    SearchOnNextDialog(QStringLiteral("Name"), QStringLiteral("50%"));
    ASSERT_TRUE(Gleaner.Execute());
    const struct {
        const char *Name;
        std::optional<TDatabaseType> Only; ///< the dialect that reads the statement so, if only one
        const char *Statement;
        QVariantList Values;
    } Cases[] = {
        {"block comment", {}, "select id from Sample /* why? */ order by case when id = ? then 0 else 1 end", {2}},
        {"line comment", {}, "select id from Sample -- why? don't\norder by case when id = ? then 0 else 1 end", {2}},
        {"quotes in a comment",
         {},
         "select id from Sample where id <> ? /* it's \"so\" `?` */ order by case when id = ? then 0 else 1 end",
         {9, 2}},
        {"nested comment",
         PostgreSQL,
         "select id from Sample /* a /* ? */ ? */ order by case when id = ? then 0 else 1 end",
         {2}},
        {"hash comment", MySQL, "select id from Sample # why?\norder by case when id = ? then 0 else 1 end", {2}},
        {"escaped quote in a text",
         MySQL,
         "select id from Sample where Name <> 'it\\'s ?' order by case when id = ? then 0 else 1 end",
         {2}},
    };
    for (const auto &Case : Cases) {
        if (Case.Only && *Case.Only != FDialect)
            continue;
        SCOPED_TRACE(Case.Name);
        const TBoundCondition Bound = Gleaner.BoundSQL(QString::fromUtf8(Case.Statement), Case.Values);
        SCOPED_TRACE(Bound.SQLText.toStdString());
        // The condition's value goes in front of the statement's last one, which stands behind it.
        ASSERT_EQ(Gleaner.BoundCondition().Values.size(), 1);
        QVariantList Expected = Case.Values;
        Expected.insert(Expected.size() - 1, Gleaner.BoundCondition().Values.first());
        EXPECT_EQ(Bound.Values, Expected);
        EXPECT_EQ(Run(Bound.SQLText, Bound.Values), TRows{2});

        TSqlDataSet DataSet;
        DataSet.SetConnectionString(FDatabase.ConnectionString());
        DataSet.SetCommandText(Bound.SQLText);
        DataSet.SetBoundValues(Bound.Values);
        DataSet.Open();
        ASSERT_EQ(DataSet.FetchMore(10), 1);
        EXPECT_EQ(DataSet.Value(0, DataSet.Fields().Fields(0)).toInt(), 2);
    }
}

// The engine's name becomes the suffix of each test's name, so the names must be unique and
// consist of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(engines, engine_dialects, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
