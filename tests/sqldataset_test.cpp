/*
 * Runs TSqlDataSet against real databases: opening, reading in batches, field types, bound values,
 * refused statements, and the errors of connections and files. The parameterized tests run once
 * per engine on the fixture's TTestDatabase. Tables are made and rows checked through
 * Database.Exec and Database.Scalar, while the dataset under test reads over its own connection.
 * The usual order is connection string, command text, bound values if any, Open, FetchMore, and
 * then Value for the rows fetched so far. Messages that differ by engine stand in arrays ordered
 * SQLite, PostgreSQL, MariaDB and are picked with EngineIndex.
 */
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/openfails.h"
#include "support/qtprinters.h"
#include "support/silentserver.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Gleaner;

namespace {

// Holds the database of the engine under test. The constructor makes no table, so each test
// creates what it needs, with CreateCompanies where the three companies will do.
class sql_dataset : public ::testing::TestWithParam<TDatabaseType> {
protected:
    sql_dataset()
        : Database(GetParam())
    {
    }

    // The tests ask these two where engines differ; what is neither SQLite nor PostgreSQL here is
    // MariaDB, whose TDatabaseType is MySQL.
    bool IsSQLite() const { return GetParam() == SQLite; }
    bool IsPostgres() const { return GetParam() == PostgreSQL; }

    // Three companies; declared types as the demo's table has them on each engine.
    void CreateCompanies() const
    {
        // The two arguments give "CreateName nvarchar(20), CreateTime datetime" on SQLite and
        // "CreateName varchar(20), CreateTime timestamp(0)" on PostgreSQL.
        Database.Exec(
            QStringLiteral("create table CompanyInfo (CompanyID varchar(20) primary key, "
                           "CompanyName varchar(50), CreateName %1(20), CreateTime %2, EmployeeCount integer)")
                .arg(IsSQLite() ? "nvarchar" : "varchar", IsPostgres() ? "timestamp(0)" : "datetime"));
        // Several tests count on these numbers: EmployeeCount > 100 selects C1 and C3,
        // EmployeeCount = 8 selects C2, and 4500 belongs to the last row by CompanyID.
        Database.Exec(QStringLiteral("insert into CompanyInfo values "
                                     "('C1', '北京华信科技有限公司', '王伟', '2005-03-04 10:20:30', 120), "
                                     "('C2', '上海东方贸易有限公司', '李娜', '1999-12-31 23:59:59', 8), "
                                     "('C3', '深圳恒达电子有限公司', '张强', '2010-06-01 08:00:00', 4500)"));
    }

    // Opens a dataset over the database with CommandText.
    std::unique_ptr<TSqlDataSet> OpenDataSet(const QString &CommandText) const
    {
        // The dataset comes back open with no row fetched yet. If Open throws, the error reaches
        // the test and the unique_ptr frees the dataset on the way.
        auto DataSet = std::make_unique<TSqlDataSet>();
        DataSet->SetConnectionString(Database.ConnectionString());
        DataSet->SetCommandText(CommandText);
        DataSet->Open();
        return DataSet;
    }

    static QStringList FieldNames(const TDataSet &DataSet)
    {
        // Names in the order of the dataset's field list, so that a comparison checks the order of
        // the columns too.
        QStringList Names;
        for (int I = 0; I < DataSet.Fields().Count(); ++I)
            Names << DataSet.Fields().Fields(I)->FieldName();
        return Names;
    }

    TTestDatabase Database;
};

// Goes through one whole life of a dataset: open, fetch in batches past the end, read values,
// close, and open again.
TEST_P(sql_dataset, opens_reads_rows_on_request_and_closes)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo order by CompanyID"));
    // Both spies are connected before the dataset is activated; otherwise the first AfterOpen
    // would be missed and the count would be 0.
    QSignalSpy Opened(&DataSet, &TDataSet::AfterOpen);
    QSignalSpy Closed(&DataSet, &TDataSet::AfterClose);

    DataSet.SetActive(true);
    ASSERT_TRUE(DataSet.Active());
    EXPECT_EQ(Opened.count(), 1);
    // PostgreSQL folds names that are not quoted to lower case.
    const QString Names = QStringLiteral("CompanyID,CompanyName,CreateName,CreateTime,EmployeeCount");
    EXPECT_EQ(FieldNames(DataSet).join(u','), IsPostgres() ? Names.toLower() : Names);
    // Opening gives the fields but puts no row in the dataset. CanFetchMore is true because the
    // end of the result has not been met yet.
    EXPECT_EQ(DataSet.FetchedRowCount(), 0);
    EXPECT_TRUE(DataSet.CanFetchMore());

    // FetchMore returns the rows it added, not the number asked for: with three rows, 2 gives 2,
    // then 5 gives the 1 left over, and a further call gives 0.
    EXPECT_EQ(DataSet.FetchMore(2), 2);
    EXPECT_EQ(DataSet.FetchMore(5), 1);
    EXPECT_FALSE(DataSet.CanFetchMore());
    EXPECT_EQ(DataSet.FetchMore(5), 0);
    ASSERT_EQ(DataSet.FetchedRowCount(), 3);

    // The lookup ignores case, which lets these names find the columns that PostgreSQL reports in
    // lower case.
    const TField *Name = DataSet.FieldByName(QStringLiteral("CompanyName"));
    const TField *Time = DataSet.FieldByName(QStringLiteral("CreateTime"));
    const TField *Count = DataSet.FieldByName(QStringLiteral("EmployeeCount"));
    EXPECT_EQ(DataSet.Value(0, Name).toString(), QStringLiteral("北京华信科技有限公司"));
    EXPECT_EQ(DataSet.Value(1, Time).toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(DataSet.Value(2, Count).toInt(), 4500);
    // Rows run from 0 to FetchedRowCount() - 1. An index on either side of that gives an invalid
    // QVariant and no exception.
    EXPECT_FALSE(DataSet.Value(3, Name).isValid());
    EXPECT_FALSE(DataSet.Value(-1, Name).isValid());

    // Closing drops the fetched rows and the fields that Open made from the columns, so field
    // pointers have to be looked up again after the next Open.
    DataSet.Close();
    EXPECT_FALSE(DataSet.Active());
    EXPECT_EQ(Closed.count(), 1);
    EXPECT_EQ(DataSet.Fields().Count(), 0);
    EXPECT_EQ(DataSet.FetchedRowCount(), 0);
    EXPECT_FALSE(DataSet.CanFetchMore());

    // A second Open runs the statement anew from its first row, so all 3 rows come again and none
    // is carried over from before.
    DataSet.Open();
    EXPECT_TRUE(DataSet.Active());
    EXPECT_EQ(DataSet.FetchMore(100), 3);
}

// One column of each kind, to check the field type, the display width and the type of the value
// that Open derives from a declaration.
TEST_P(sql_dataset, fields_from_columns_take_the_declared_types)
{
    // Only SQLite gets nvarchar and real; the servers get varchar and double precision for the
    // same two columns.
    if (IsSQLite()) {
        Database.Exec(QStringLiteral("create table Kinds (A varchar(20), B nvarchar(40), C datetime, D integer, "
                                     "E real, F date, G boolean, H text, I bigint)"));
    } else {
        Database.Exec(QStringLiteral("create table Kinds (A varchar(20), B varchar(40), C %1, D integer, "
                                     "E double precision, F date, G boolean, H text, I bigint)")
                          .arg(IsPostgres() ? "timestamp" : "datetime"));
    }
    Database.Exec(QStringLiteral("insert into Kinds values ('a', 'b', '2005-03-04 10:20:30', 1, 1.5, "
                                 "'2005-03-04', true, 'h', 5000000000)"));
    // SQLite keeps the declared text, so varchar(20) gives ftString there, while the servers' text
    // columns give ftWideString. The width of a text field is its declared length, 20 or 40, and
    // 20 for text without one; dates and times take 19, numbers and booleans 10.
    const struct {
        const char *Name;
        TFieldType SQLiteType, ServerType;
        int DisplayWidth;
    } Expected[] = {
        {"A", ftString, ftWideString, 20}, {"B", ftWideString, ftWideString, 40}, {"C", ftDateTime, ftDateTime, 19},
        {"D", ftInteger, ftInteger, 10},   {"E", ftFloat, ftFloat, 10},           {"F", ftDate, ftDate, 19},
        {"G", ftBoolean, ftBoolean, 10},   {"H", ftWideString, ftWideString, 20}, {"I", ftLargeint, ftLargeint, 10},
    };
    auto DataSet = OpenDataSet(QStringLiteral("select * from Kinds"));
    // Fields beyond those listed would go unnoticed in the loop below, so the count is checked
    // first.
    ASSERT_EQ(DataSet->Fields().Count(), static_cast<int>(std::size(Expected)));
    for (const auto &Column : Expected) {
        SCOPED_TRACE(Column.Name);
        const TField *Field = DataSet->FieldByName(QString::fromLatin1(Column.Name));
        EXPECT_EQ(Field->DataType(), IsSQLite() ? Column.SQLiteType : Column.ServerType);
        EXPECT_EQ(Field->DisplayWidth(), Column.DisplayWidth);
        EXPECT_EQ(Field->FieldKind(), fkData);
        // Fields that Open makes have no owner, unlike the persistent ones, which are created with
        // the dataset as their owner.
        EXPECT_EQ(Field->Owner(), nullptr);
    }
    ASSERT_EQ(DataSet->FetchMore(10), 1);
    // Compared as QVariant rather than through toDateTime(), so that a value left as text would
    // fail. This matters on SQLite, which has no date type and stores the text.
    EXPECT_EQ(DataSet->Value(0, DataSet->FieldByName(QStringLiteral("C"))),
              QVariant(QDateTime(QDate(2005, 3, 4), QTime(10, 20, 30))));
    EXPECT_EQ(DataSet->Value(0, DataSet->FieldByName(QStringLiteral("F"))).toDate(), QDate(2005, 3, 4));
}

// The table is joined with itself so that CompanyID and CompanyName each exist twice, and the type
// must come from the column that was selected.
TEST_P(sql_dataset, declared_types_follow_columns_through_aliases_and_joins)
{
    CreateCompanies();
    auto DataSet = OpenDataSet(
        QStringLiteral("select i.CreateTime as Founded, i.CompanyID, i.EmployeeCount + 1 as Bigger, o.CompanyName "
                       "from CompanyInfo i join CompanyInfo o on o.CompanyID = i.CompanyID order by i.CompanyID"));
    EXPECT_EQ(DataSet->FieldByName(QStringLiteral("Founded"))->DataType(), ftDateTime);
    // SQLite still tells varchar from wide text through the join; on the servers text is wide in
    // any case.
    EXPECT_EQ(DataSet->FieldByName(QStringLiteral("CompanyID"))->DataType(), IsSQLite() ? ftString : ftWideString);
    // MariaDB widens the sum of an integer to a bigint.
    EXPECT_EQ(DataSet->FieldByName(QStringLiteral("Bigger"))->DataType(), GetParam() == MySQL ? ftLargeint : ftInteger);
    // Ordered by CompanyID, row 2 is C3 with 4500 employees, so the sum is 4501.
    ASSERT_EQ(DataSet->FetchMore(10), 3);
    EXPECT_EQ(DataSet->Value(2, DataSet->FieldByName(QStringLiteral("Bigger"))).toInt(), 4501);
}

// Fields created before Open with the dataset as owner are persistent: they decide which columns
// appear, and they outlive Close.
TEST_P(sql_dataset, persistent_fields_take_their_columns_by_name_and_keep_their_declaration)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    // Neither name is written as in the table, one being all lower case and the other all upper
    // case, so the match has to ignore case on each engine.
    auto *Id = new TWideStringField(&DataSet);
    Id->SetFieldName(QStringLiteral("companyid"));
    Id->SetDisplayLabel(QStringLiteral("公司编号"));
    // 19 differs from the 20 that the column's declaration would give, which shows whether Open
    // overwrites the width.
    Id->SetDisplayWidth(19);
    auto *Time = new TDateTimeField(&DataSet);
    Time->SetFieldName(QStringLiteral("CREATETIME"));
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo order by CompanyID"));
    DataSet.Open();

    // The statement returns five columns, but no field is added for the other three.
    ASSERT_EQ(DataSet.Fields().Count(), 2); // only the declared ones
    EXPECT_EQ(DataSet.Fields().Fields(0), Id);
    EXPECT_EQ(Id->DataType(), ftWideString);
    EXPECT_EQ(Id->DisplayLabel(), QStringLiteral("公司编号"));
    EXPECT_EQ(Id->DisplayWidth(), 19);
    ASSERT_EQ(DataSet.FetchMore(10), 3);
    EXPECT_EQ(DataSet.Value(2, Id).toString(), QStringLiteral("C3"));
    // Time is the second field but the fourth column, so a match by position would read
    // CompanyName here.
    EXPECT_EQ(DataSet.Value(0, Time).toDateTime(), QDateTime(QDate(2005, 3, 4), QTime(10, 20, 30)));

    // Both fields stay after Close, with the same addresses; a dataset without persistent fields
    // has none left at this point.
    DataSet.Close();
    EXPECT_EQ(DataSet.Fields().Count(), 2);
    EXPECT_EQ(DataSet.Fields().Fields(1), Time);
}

// CompanyID exists and Founder does not. One unmatched field is enough to fail the whole Open, and
// the message names it.
TEST_P(sql_dataset, a_persistent_field_without_column_fails_the_open)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    (new TStringField(&DataSet))->SetFieldName(QStringLiteral("CompanyID"));
    (new TStringField(&DataSet))->SetFieldName(QStringLiteral("Founder"));
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo"));
    EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, "Field 'Founder' not found");
    EXPECT_FALSE(DataSet.Active());
    // The failed Open must not take the declared fields with it, since they belong to the
    // dataset's definition and not to the result.
    EXPECT_EQ(DataSet.Fields().Count(), 2);
}

// One dataset goes through all the failures in turn and then has to open, so a failure that left a
// field or a half-open state behind would show in a later case.
TEST_P(sql_dataset, a_failing_statement_raises_the_drivers_message_and_leaves_it_closed)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    QSignalSpy Opened(&DataSet, &TDataSet::AfterOpen);
    // The update matches no row, as no CompanyID is 'none'. The empty text and the update get the
    // dataset's own messages, the same on each engine; the others carry the words of the engine.
    const struct {
        const char *CommandText;
        const char *Message[std::size(AllEngines)];
    } Cases[] = {
        {"select * from NoSuchTable",
         {"no such table: NoSuchTable", "relation \"nosuchtable\" does not exist", ".NoSuchTable' doesn't exist"}},
        {"select Founder from CompanyInfo",
         {"no such column: Founder", "column \"founder\" does not exist", "Unknown column 'Founder'"}},
        {"selec * from CompanyInfo",
         {"near \"selec\": syntax error", "syntax error at or near \"selec\"",
          "error in your SQL syntax; check the manual that corresponds to your MariaDB server version for the right "
          "syntax to use near 'selec * from CompanyInfo'"}},
        {"", {"CommandText is empty", "CommandText is empty", "CommandText is empty"}},
        {"update CompanyInfo set EmployeeCount = 1 where CompanyID = 'none'",
         {"CommandText does not return a result set", "CommandText does not return a result set",
          "CommandText does not return a result set"}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.CommandText);
        DataSet.SetCommandText(QString::fromUtf8(Case.CommandText));
        // Only a part of the message is given where the engine adds its own words, such as the
        // database name before ".NoSuchTable' doesn't exist" on MariaDB.
        EXPECT_TRUE(OpenFailsWith(DataSet, QString::fromUtf8(Case.Message[EngineIndex(GetParam())])));
        EXPECT_EQ(DataSet.Fields().Count(), 0);
    }
    // AfterOpen is for an Open that succeeded; none of the failures above may have sent it.
    EXPECT_EQ(Opened.count(), 0);

    // No new connection string is set, so the dataset still holds a usable one. 120 and 4500 are
    // above 100, which makes two rows.
    DataSet.SetCommandText(QStringLiteral("select CompanyName from CompanyInfo where EmployeeCount > 100"));
    DataSet.Open();
    EXPECT_TRUE(DataSet.Active());
    EXPECT_EQ(DataSet.FetchMore(10), 2);
}

// Values are matched to the placeholders by position: the first "?" takes the first entry of the
// list.
TEST_P(sql_dataset, bound_values_fill_the_placeholders_in_statement_order)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select CompanyID from CompanyInfo where CompanyName like ? "
                                          "and EmployeeCount > ? order by CompanyID"));
    // All three names end in the given text, so it is the number that drops C2 with its 8
    // employees. With the two values swapped the statement would not select C1 and C3.
    DataSet.SetBoundValues({QStringLiteral("%有限公司"), qint64(100)});
    DataSet.Open();
    ASSERT_EQ(DataSet.FetchMore(10), 2);
    const TField *Id = DataSet.Fields().Fields(0);
    EXPECT_EQ(DataSet.Value(0, Id), QStringLiteral("C1"));
    EXPECT_EQ(DataSet.Value(1, Id), QStringLiteral("C3"));

    // A value is never read as SQL, and the values stay for the next Open.
    DataSet.Close();
    // If the text were pasted in between quotes, it would read 'x' or '1'='1' and select all three
    // rows. As a value it equals no CreateName, and only EmployeeCount = 8 matches, which is C2.
    DataSet.SetCommandText(
        QStringLiteral("select CompanyID from CompanyInfo where CreateName = ? or EmployeeCount = ?"));
    DataSet.SetBoundValues({QStringLiteral("x' or '1'='1"), qint64(8)});
    DataSet.Open();
    ASSERT_EQ(DataSet.FetchMore(10), 1);
    EXPECT_EQ(DataSet.Value(0, DataSet.Fields().Fields(0)), QStringLiteral("C2"));
    // Neither the statement nor the values are set again here, so the same single row shows that
    // Close kept both.
    DataSet.Close();
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(10), 1);

    // Too few values: the driver's error, and the dataset stays closed.
    DataSet.Close();
    // The statement still has two placeholders, so one value leaves the second without any.
    DataSet.SetBoundValues({QStringLiteral("x")});
    EXPECT_THROW(DataSet.Open(), EDatabaseError);
    EXPECT_FALSE(DataSet.Active());
}

// A "?" in a comment is no placeholder, nor a quote in a comment the start of a text, on any
// engine, also where Qt's driver (PostgreSQL's) numbers the placeholders itself.
TEST_P(sql_dataset, bound_values_skip_the_placeholders_and_quotes_in_comments)
{
    CreateCompanies();
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    // The text holds four question marks, two of them placeholders. Taking the apostrophe of
    // "it's" for the start of a text would hide the first placeholder. The line break after the
    // quoted "?" ends the -- comment and has to stay, or the second condition would be part of the
    // comment.
    DataSet.SetCommandText(
        QStringLiteral("select CompanyID from CompanyInfo /* which? it's */ where CompanyName like ? "
                       "-- or \"?\"\n and EmployeeCount > ? order by CompanyID"));
    DataSet.SetBoundValues({QStringLiteral("%有限公司"), qint64(100)});
    DataSet.Open();
    // The same filter and result as without comments, C1 and C3, so a value bound to the wrong
    // place would change the rows.
    ASSERT_EQ(DataSet.FetchMore(10), 2);
    const TField *Id = DataSet.Fields().Fields(0);
    EXPECT_EQ(DataSet.Value(0, Id), QStringLiteral("C1"));
    EXPECT_EQ(DataSet.Value(1, Id), QStringLiteral("C3"));
}

// Counts Qt's registered connections rather than asking the dataset. Names that were there before
// the test are taken into account through Before.
TEST_P(sql_dataset, each_open_dataset_has_a_connection_of_its_own_until_it_closes)
{
    CreateCompanies();
    const QStringList Before = QSqlDatabase::connectionNames();
    auto First = OpenDataSet(QStringLiteral("select * from CompanyInfo"));
    auto Second = OpenDataSet(QStringLiteral("select CompanyID from CompanyInfo"));
    // Two datasets with the same connection string still give two connections, not one that is
    // shared.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), Before.size() + 2);
    // Reading one does not disturb the other.
    EXPECT_EQ(First->FetchMore(1), 1);
    EXPECT_EQ(Second->FetchMore(5), 3);
    // First had given one row before Second was read to its end; the two left over show that its
    // position was not moved.
    EXPECT_EQ(First->FetchMore(5), 2);

    First->Close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), Before.size() + 1);
    // Destroying an open dataset has to remove its connection just as Close does, so the list is
    // back to what it was.
    Second.reset();
    EXPECT_EQ(QSqlDatabase::connectionNames(), Before);
}

// With 5000 rows there are far more than the first batch asks for, so reading ahead into the
// dataset would show in FetchedRowCount.
TEST_P(sql_dataset, rows_are_read_only_as_far_as_asked)
{
    Database.Exec(QStringLiteral("create table Numbers (N integer)"));
    Database.Exec(NumbersInsert(GetParam(), 5000));
    auto DataSet = OpenDataSet(QStringLiteral("select N from Numbers order by N"));
    EXPECT_EQ(DataSet->FetchedRowCount(), 0);
    EXPECT_EQ(DataSet->FetchMore(100), 100);
    EXPECT_EQ(DataSet->FetchedRowCount(), 100);
    const TField *N = DataSet->Fields().Fields(0);
    EXPECT_EQ(DataSet->Value(99, N).toInt(), 100);
    // Row 100 exists in the result but has not been fetched. Value does not fetch it on demand and
    // returns an invalid QVariant.
    EXPECT_FALSE(DataSet->Value(100, N).isValid());
    // A request far above what is left is no error: 5000 less the 100 already read gives 4900.
    EXPECT_EQ(DataSet->FetchMore(1'000'000), 4900);
    EXPECT_EQ(DataSet->Value(4999, N).toInt(), 5000);
    EXPECT_FALSE(DataSet->CanFetchMore());
}

// Writes an open dataset with one persistent field to form text and reads it into a second root
// component, which must give an equal dataset that is open.
TEST_P(sql_dataset, a_form_file_stores_it_and_reading_one_opens_it)
{
    CreateCompanies();
    TComponent Form;
    auto *DataSet = new TSqlDataSet(&Form);
    DataSet->SetName(QStringLiteral("ADODataSet1"));
    DataSet->SetConnectionString(Database.ConnectionString());
    DataSet->SetCommandText(QStringLiteral("select * from CompanyInfo"));
    auto *Id = new TStringField(DataSet);
    Id->SetName(QStringLiteral("ADODataSet1CompanyID"));
    Id->SetFieldName(QStringLiteral("CompanyID"));
    // Opened before the text is made, so that the stored Active is true and reading the text has
    // to open the copy.
    DataSet->Open();
    const QByteArray Text = FormText(&Form);

    TComponent Read;
    ReadFormText(Text, QStringLiteral("Unit1.json"), &Read);
    auto *ReadDataSet = Read.findChild<TSqlDataSet *>(QStringLiteral("ADODataSet1"));
    ASSERT_NE(ReadDataSet, nullptr);
    EXPECT_EQ(ReadDataSet->ConnectionString(), Database.ConnectionString());
    EXPECT_EQ(ReadDataSet->CommandText(), QStringLiteral("select * from CompanyInfo"));
    EXPECT_TRUE(ReadDataSet->Active());
    // One field, though the table has five columns: the persistent field was read back and in
    // place when the copy opened. Without it, Open would have made five.
    ASSERT_EQ(ReadDataSet->Fields().Count(), 1);
    EXPECT_EQ(ReadDataSet->Fields().Fields(0)->Name(), QStringLiteral("ADODataSet1CompanyID"));
    EXPECT_EQ(ReadDataSet->FetchMore(10), 3);
}

// Statements that change data or are more than one statement: refused before they run, whatever
// hides the second statement or the change; the rows are all there afterwards.
TEST_P(sql_dataset, a_statement_that_is_not_one_read_is_refused_before_it_runs)
{
    // U holds the rows that must survive, and V is empty. The ";" in 'b;' is data, so it must not
    // count as the end of a statement.
    Database.Exec(QStringLiteral("create table U (id integer primary key, t varchar(10))"));
    Database.Exec(QStringLiteral("insert into U values (1, 'a'), (2, 'b;'), (3, 'c')"));
    Database.Exec(QStringLiteral("create table V (id integer)"));
    // A function that writes: nothing in the statement shows it.
    if (GetParam() == PostgreSQL)
        Database.Exec(QStringLiteral("create function wipe() returns integer language sql as "
                                     "'delete from U; select 1'"));
    if (GetParam() == MySQL)
        Database.Exec(QStringLiteral("create function wipe() returns integer modifies sql data "
                                     "begin delete from U; return 1; end"));
    // A message for each engine; empty where the engine's own (a syntax error) is all to say.
    const struct {
        // The second statement or the change is hidden in different ways: behind a comment with a
        // ";", after an empty statement, in a CTE, through "returning", or inside a function.
        const char *CommandText;
        const char *Message[std::size(AllEngines)];
    } Cases[] = {
        {"select * from U order by id; delete from U",
         {"CommandText holds more than one statement", "cannot insert multiple commands into a prepared statement",
          ""}},
        {"select * from U; drop table V", {"CommandText holds more than one statement", "multiple commands", ""}},
        {"/* ; */ select ';' as s from U; -- x\ndelete from U", {"more than one statement", "multiple commands", ""}},
        {"select 1 as n;;delete from U;", {"more than one statement", "multiple commands", ""}},
        {"delete from U",
         {"does not return a result set", "does not return a result set", "does not return a result set"}},
        {"delete from U returning id",
         {"CommandText can change data", "cannot execute DELETE in a read-only transaction",
          "does not return a result set"}},
        {"update U set t = 'x' returning id",
         {"CommandText can change data", "cannot execute UPDATE in a read-only transaction", ""}},
        {"with d as (delete from U returning id) select * from d", {"", "in a read-only transaction", ""}},
        {"insert into U select id + 10, t from U",
         {"does not return a result set", "does not return a result set", "does not return a result set"}},
        {"drop table V",
         {"does not return a result set", "does not return a result set", "does not return a result set"}},
        {"truncate table U", {"", "does not return a result set", "does not return a result set"}},
        {"begin", {"does not return a result set", "does not return a result set", ""}},
        {"create table W as select * from U",
         {"does not return a result set", "does not return a result set", "does not return a result set"}},
        {"-- nothing but a comment", {"does not return a result set", "", ""}},
        {"select wipe() as n", {"no such function", "in a read-only transaction", "in a READ ONLY transaction"}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.CommandText);
        // A fresh dataset for each case, so that no state of a refused statement can affect the
        // next one.
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(Database.ConnectionString());
        DataSet.SetCommandText(QString::fromUtf8(Case.CommandText));
        // An empty expected text is contained in any message, so for those cases the test asks
        // only that an EDatabaseError is thrown.
        EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError,
                         MessageContaining(QString::fromUtf8(Case.Message[EngineIndex(GetParam())])));
        EXPECT_FALSE(DataSet.Active());
        // Counts over the database's own connection. A delete would lower the 3, and so would the
        // update, as it sets t to 'x'. Rows with ids from 11 on, which the insert would add, are
        // left to the total after the loop.
        EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from U where id < 10 and t <> 'x'")).toInt(), 3);
        // Reads 0 only if V still exists and is empty; after a successful drop the query itself
        // would fail.
        EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from V")).toInt(), 0);
    }
    EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from U")).toInt(), 3);
}

// A read that would lock the rows it reads is refused before it runs, whichever clause does it and
// wherever it stands; an engine that has no such clause refuses its words as a syntax error, and
// where a server reads the clause as a comment the statement is a plain read.
TEST_P(sql_dataset, a_locking_read_is_refused_before_it_runs)
{
    Database.Exec(QStringLiteral("create table U (id integer primary key, t varchar(10))"));
    Database.Exec(QStringLiteral("insert into U values (1, 'a'), (2, 'b'), (3, 'c')"));
    const QString Locks = QStringLiteral("CommandText locks the rows it reads: ");
    // The message on each engine; empty where the statement opens.
    const struct {
        const char *CommandText;
        QString Message[std::size(AllEngines)];
    } Cases[] = {
        {"select * from U for update", {"syntax error", Locks + "for update", Locks + "for update"}},
        {"select * from U where id = 1 FOR NO KEY UPDATE NOWAIT",
         {"syntax error", Locks + "FOR NO KEY UPDATE", "SQL syntax"}},
        {"select * from U for share skip locked", {"syntax error", Locks + "for share", "SQL syntax"}},
        {"select * from U for key share", {"syntax error", Locks + "for key share", "SQL syntax"}},
        {"select * from U lock in share mode", {"syntax error", "syntax error", Locks + "lock in share mode"}},
        {"select * from U for update skip locked", {"syntax error", Locks + "for update", Locks + "for update"}},
        {"select * from U lock in share mode nowait", {"syntax error", "syntax error", Locks + "lock in share mode"}},
        {"select * from (select * from U for update) s", {"syntax error", Locks + "for update", Locks + "for update"}},
        {"with x as (select * from U for update) select * from x",
         {"syntax error", Locks + "for update", Locks + "for update"}},
        {"select * from U where id in (select id from U lock in share mode)",
         {"syntax error", "syntax error", Locks + "lock in share mode"}},
        {"select * from U For/* between */Update", {"syntax error", Locks + "For Update", Locks + "For Update"}},
        {"select * from U /*! for update */", {"", "", Locks + "for update"}},
        {"select * from U where t <> 'for update' order by id", {"", "", ""}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.CommandText);
        const QString &Message = Case.Message[EngineIndex(GetParam())];
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(Database.ConnectionString());
        DataSet.SetCommandText(QString::fromUtf8(Case.CommandText));
        // These cases guard against refusing too much: the words in a literal or in a real comment
        // lock nothing, and all three rows must come.
        if (Message.isEmpty()) {
            DataSet.Open();
            EXPECT_EQ(DataSet.FetchMore(10), 3);
        } else {
            EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, MessageContaining(Message));
            EXPECT_FALSE(DataSet.Active());
        }
    }
    // Bound values change nothing: the statement is read as the server is handed it.
    TSqlDataSet Bound;
    // The same check on the path with a placeholder, where the statement is prepared with a value
    // instead of being run as it stands.
    Bound.SetConnectionString(Database.ConnectionString());
    Bound.SetCommandText(QStringLiteral("select * from U where id = ? for update"));
    Bound.SetBoundValues({1});
    EXPECT_THROW_MSG(Bound.Open(), EDatabaseError,
                     MessageContaining(IsSQLite() ? QStringLiteral("syntax error") : Locks + "for update"));
}

// Comments, literals holding ";" and CTEs are parts of one read and keep working.
TEST_P(sql_dataset, one_read_with_comments_literals_and_ctes_opens)
{
    Database.Exec(QStringLiteral("create table U (id integer primary key, t varchar(10))"));
    Database.Exec(QStringLiteral("insert into U values (1, 'a'), (2, 'b;'), (3, 'c')"));
    // Each read gives the ids 1, 2 and 3 in this order, so one check fits them all. In the last
    // one the sub-query finds 2 through the ";" in its text, and 1 and 3 through id <> 2.
    const char *Reads[] = {
        "/* leading; comment */ select id from U order by id -- trailing; comment",
        "select id from U where t <> ';' and 'x;y' <> '' order by id;",
        "select id from U order by id; -- done",
        "with T as (select id from U) select id from T order by id",
        "with recursive N(id) as (select 1 union all select id + 1 from N where id < 3) select id from N order by id",
        "select id from U where id in (select id from U where t like '%;%' or id <> 2) order by id",
    };
    for (const char *Read : Reads) {
        SCOPED_TRACE(Read);
        auto DataSet = OpenDataSet(QString::fromUtf8(Read));
        // Three rows with 3 as the last also rule out that a ";" in a comment or a literal cut the
        // statement short.
        ASSERT_EQ(DataSet->FetchMore(10), 3);
        EXPECT_EQ(DataSet->Value(2, DataSet->Fields().Fields(0)).toInt(), 3);
    }
}

// A form file naming an active dataset that is refused, whatever refuses it (the statement, a
// later component, a reference, a property): the rows are as they were and nothing stays open.
TEST_P(sql_dataset, a_refused_form_file_changes_no_row_and_leaves_nothing_open)
{
    Database.Exec(QStringLiteral("create table U (id integer primary key, t varchar(10))"));
    Database.Exec(QStringLiteral("insert into U values (1, 'a'), (2, 'b'), (3, 'c')"));
    // Builds the JSON of a dataset with Active set to true, so that reading the form would open
    // it. The statement is the part that varies.
    const auto DataSet = [this](const char *Name, const char *CommandText) {
        return QJsonObject{{QStringLiteral("class"), QStringLiteral("TSqlDataSet")},
                           {QStringLiteral("Name"), QLatin1String(Name)},
                           {QStringLiteral("Active"), true},
                           {QStringLiteral("ConnectionString"), Database.ConnectionString()},
                           {QStringLiteral("CommandText"), QLatin1String(CommandText)}};
    };
    // The data source is valid in itself, but no component in the file has the name it refers to.
    const QJsonObject DanglingSource{{QStringLiteral("class"), QStringLiteral("TDataSource")},
                                     {QStringLiteral("Name"), QStringLiteral("Source1")},
                                     {QStringLiteral("DataSet"), QStringLiteral("NoSuchDataSet")}};
    // Starts as a dataset that would open, so the unknown property is the one reason to refuse it.
    QJsonObject UnknownProperty = DataSet("B", "select * from U");
    UnknownProperty.insert(QStringLiteral("Bogus"), 1);
    // In the last three files dataset A is a valid read and the trouble comes after it, so
    // whatever was built for A has to be undone as well.
    const struct {
        const char *Name;
        QJsonArray Components;
    } Files[] = {
        {"a statement that deletes", {DataSet("A", "delete from U where id > 1")}},
        {"a read and a delete", {DataSet("A", "select * from U; delete from U")}},
        {"a delete that returns rows", {DataSet("A", "delete from U returning id")}},
        {"a later dataset that deletes", {DataSet("A", "select * from U"), DataSet("B", "delete from U")}},
        {"a dangling reference", {DataSet("A", "select * from U"), DanglingSource}},
        {"an unknown property", {DataSet("A", "select * from U"), UnknownProperty}},
    };
    // Taken after the tables are made, so the fixture's own connection is part of the list and is
    // not mistaken for one left open.
    const QStringList Connections = QSqlDatabase::connectionNames();
    for (const auto &File : Files) {
        SCOPED_TRACE(File.Name);
        const QJsonObject Root{{QStringLiteral("class"), QStringLiteral("TComponent")},
                               {QStringLiteral("components"), File.Components}};
        TComponent Read;
        // Different things refuse these files, so any std::exception will do. What counts is that
        // reading did not succeed and what is left afterwards.
        try {
            ReadFormText(QJsonDocument(Root).toJson(), QStringLiteral("Unit1.json"), &Read);
            ADD_FAILURE() << "no error";
        } catch (const std::exception &) {
        }
        // The root passed in belongs to the test and stays, but it must have no children, not even
        // the components read before the failing one.
        EXPECT_TRUE(Read.children().isEmpty());
        EXPECT_EQ(QSqlDatabase::connectionNames(), Connections);
        EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from U")).toInt(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(engines, sql_dataset, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

// The connection itself fails here, before any statement runs, so the text "select 1" plays no
// part in the messages.
TEST(sql_dataset_connection, a_failing_connection_raises_the_drivers_message_and_leaves_it_closed)
{
    const QString Server = PostgresServerConnectionString();
    // The two server cases are made from the working connection string by replacing one part in a
    // copy. If the string held no "Port=" with digits, or another database name, nothing would be
    // replaced and the connection would succeed.
    const struct {
        const char *Name;
        QString ConnectionString;
        const char *Message;
    } Cases[] = {
        {"driver not there", QStringLiteral("Driver=QNOSUCH;Database=x"),
         "The Qt SQL driver \"QNOSUCH\" is not available (available: "},
        {"SQLite file in a missing directory", QStringLiteral("Driver=QSQLITE;Database=/nonexistent/dir/x.db"),
         "Database file '/nonexistent/dir/x.db' not found"},
        {"PostgreSQL on a port without server",
         QString(Server).replace(QRegularExpression(QStringLiteral("Port=\\d+")), QStringLiteral("Port=1")),
         "connection to server"},
        {"PostgreSQL database that does not exist",
         QString(Server).replace(QStringLiteral("Database=gleaner_test"), QStringLiteral("Database=no_such_db")),
         "database \"no_such_db\" does not exist"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(Case.ConnectionString);
        DataSet.SetCommandText(QStringLiteral("select 1"));
        EXPECT_TRUE(OpenFailsWith(DataSet, QString::fromUtf8(Case.Message)));
    }
}

// A prepared read that fails aborts PostgreSQL's transaction; the dataset ends it before freeing
// the statement (the test main fails on the driver's warning otherwise).
TEST(sql_dataset_postgres, a_bound_read_that_fails_leaves_nothing_behind)
{
    // The statement has a bound value, which takes it through the prepared path. It is run once
    // with a value that fails and once with one that does not, on the same dataset.
    TTestDatabase Database(PostgreSQL);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    // g runs from 1 to 1000. With 300 the divisor is 0 at g = 300; with 2000 it runs from 1999
    // down to 1000 and is never 0.
    DataSet.SetCommandText(QStringLiteral("select 1 / (? - g) as Q from generate_series(1, 1000) g"));
    DataSet.SetBoundValues({qint64(300)});
    EXPECT_THROW(DataSet.Open(), EDatabaseError);
    EXPECT_FALSE(DataSet.Active());
    DataSet.SetBoundValues({qint64(2000)});
    DataSet.Open();
    // All 1000 rows come from the second Open, so the failed read left the dataset usable.
    EXPECT_EQ(DataSet.FetchMore(2000), 1000);
}

// Qt's PostgreSQL driver would take the "?" inside the dollar quote for a placeholder: the read
// is refused before anything runs, naming the text; written as the message says, it reads.
TEST(sql_dataset_postgres, a_text_whose_placeholder_the_driver_would_misread_is_refused)
{
    TTestDatabase Database(PostgreSQL);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    // There are two question marks and one value. Counted as a placeholder, the one between the
    // dollar signs would leave a placeholder without a value.
    DataSet.SetCommandText(QStringLiteral("select g from generate_series(1, 3) g where g <> ? and $$a?b$$ <> ''"));
    DataSet.SetBoundValues({qint64(2)});
    EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError,
                     "Cannot bind values to the statement: its driver would misread the text $$a?b$$, taking a "
                     "\"?\" inside for a placeholder or a quote inside for its end. Write the text as '...' with "
                     "each quote inside doubled");
    EXPECT_FALSE(DataSet.Active());
    // The value 2 from before is still set. It excludes one of the three numbers, and the second
    // condition is true for each row, so two rows are left.
    DataSet.SetCommandText(QStringLiteral("select g from generate_series(1, 3) g where g <> ? and 'a?b' <> ''"));
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(10), 2);
}

// A read holds its read-only transaction only while it has rows to give: once they are all read,
// the session is no longer idle in a transaction, which servers end after a while.
TEST(sql_dataset_postgres, the_read_only_transaction_ends_with_the_last_row)
{
    TTestDatabase Database(PostgreSQL);
    Database.Exec(QStringLiteral("create table Numbers (N integer)"));
    Database.Exec(NumbersInsert(PostgreSQL, 5000));
    // "gleaner_" with 12 hexadecimal digits makes a name that finds this one session among all
    // those of the server. Its 20 characters are well below the 63 at which PostgreSQL cuts a
    // name.
    const QString Application = QStringLiteral("gleaner_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    TSqlDataSet DataSet;
    // Puts application_name in front of the options already there. The quote opened after
    // "Options=" is closed at the very end of the string, so this needs Options to be the last key
    // and its value to be without quotes.
    DataSet.SetConnectionString(
        QString(Database.ConnectionString())
            .replace(QStringLiteral("Options="), QStringLiteral("Options=\"application_name=%1;").arg(Application))
        + u'"');
    DataSet.SetCommandText(QStringLiteral("select N from Numbers"));
    // Run over the connection of the test database, a session other than the one observed, so
    // asking does not change the state that it reports.
    const QString State =
        QStringLiteral("select state from pg_stat_activity where application_name = '%1'").arg(Application);
    // No persistent field, bound value or order by is needed here; the result only has to be long
    // enough that ten rows leave the transaction open.
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(10), 10);
    // Still sending rows ("active") or waiting for the next fetch ("idle in transaction").
    EXPECT_NE(Database.Scalar(State).toString(), QStringLiteral("idle"));
    // 10 of the 5000 rows are read, so 4990 are left. Asking for more than that makes this call
    // meet the end of the result, which is what ends the transaction.
    EXPECT_EQ(DataSet.FetchMore(10'000), 4990);
    EXPECT_EQ(Database.Scalar(State).toString(), QStringLiteral("idle"));
    // Ending the transaction does not close the dataset; its rows stay available.
    EXPECT_TRUE(DataSet.Active());
}

// Qt's PostgreSQL driver writes an error's code after the server's words, and "()" for an error
// without one (the connection lost); a message is the words alone, wherever the read fails.
TEST(sql_dataset_postgres, an_error_is_the_servers_words_without_its_code)
{
    // Raises an error at each of three points: while opening, in a later fetch, and after the
    // session was ended from outside.
    TTestDatabase Database(PostgreSQL);
    const QString Application = QStringLiteral("gleaner_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The application name marks the dataset's session, so that it can be picked out and ended
    // further down. As above, the closing quote goes at the end because Options is the last key.
    const QString ConnectionString = QString(Database.ConnectionString())
                                         .replace(QStringLiteral("Options="),
                                                  QStringLiteral("Options=\"application_name=%1;").arg(Application))
                                     + u'"';
    // Returns the message of an EDatabaseError, or "no error" if Read came through, so that the
    // comparison then fails with a readable text. Other exceptions pass on to the test framework.
    const auto MessageOf = [](const std::function<void()> &Read) {
        try {
            Read();
        } catch (const EDatabaseError &Error) {
            return Error.Message();
        }
        return QStringLiteral("no error");
    };
    // Ends when the last row is read or when FetchMore throws, which goes through to MessageOf.
    const auto ReadToTheEnd = [](TSqlDataSet &DataSet) {
        while (DataSet.CanFetchMore())
            DataSet.FetchMore(100'000);
    };

    TSqlDataSet DataSet;
    DataSet.SetConnectionString(ConnectionString);
    DataSet.SetCommandText(QStringLiteral("select 1 / 0 as Q"));
    EXPECT_EQ(MessageOf([&] { DataSet.Open(); }), QStringLiteral("ERROR:  division by zero"));

    // The divisor is 0 only at g = 30000, so the first rows are sent without trouble and Open
    // succeeds; the error comes up during the fetches.
    DataSet.SetCommandText(QStringLiteral("select 1 / (g - 30000) as Q from generate_series(1, 100000) g"));
    DataSet.Open();
    EXPECT_EQ(MessageOf([&] { ReadToTheEnd(DataSet); }), QStringLiteral("ERROR:  division by zero"));
    // The error came from a fetch and not from Open, so the dataset is closed here before it gets
    // its next statement.
    DataSet.Close();

    // A million rows, of which 100 are read, leave plenty to send when the session is ended. With
    // a short result everything might have arrived already, and no error would follow.
    DataSet.SetCommandText(QStringLiteral("select g from generate_series(1, 1000000) g"));
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(100), 100);
    // Sent over the test database's own connection. The unique application name keeps the command
    // from ending other sessions.
    Database.Exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where application_name = '%1'")
                      .arg(Application));
    const QString Lost = MessageOf([&] { ReadToTheEnd(DataSet); });
    // The client library chooses the words for a lost connection, so only the word "connection"
    // and the missing code at the end are checked.
    EXPECT_TRUE(Lost.contains(QStringLiteral("connection"))) << Lost.toStdString();
    EXPECT_FALSE(Lost.endsWith(QStringLiteral("()"))) << Lost.toStdString();
    EXPECT_FALSE(Lost.endsWith(u')')) << Lost.toStdString();
}

// libpq reads Options split at blanks as well, a later keyword overriding what the keys set: what
// would open another database or as another user, or hold a password, is refused when it is set.
TEST(sql_dataset_postgres, options_that_would_override_the_keys_are_refused_when_set)
{
    TTestDatabase Database(PostgreSQL);
    TSqlDataSet DataSet;
    // A valid string goes in first, so that there is something for each refused one to leave in
    // place.
    DataSet.SetConnectionString(Database.ConnectionString());
    // Each option appears behind a blank after a harmless one, as well as alone in the first case,
    // so a check of just the first keyword would miss three of the four.
    const struct {
        const char *Options;
        const char *Message;
    } Cases[] = {
        {"dbname=postgres", "Connection string: the database is given as Database, not as the option dbname"},
        {"sslmode=disable dbname=postgres",
         "Connection string: the database is given as Database, not as the option dbname"},
        {"sslmode=disable user=postgres", "Connection string: the user is given as User, not as the option user"},
        {"sslmode=disable password=secret",
         "Connection string: a password may not be stored in it, not in Options either"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Options);
        // The exception comes from the setter, without any Open, and the property must keep its
        // former value.
        EXPECT_THROW_MSG(DataSet.SetConnectionString(PostgresServerConnectionString() + QStringLiteral(";Options=\"")
                                                     + QLatin1String(Case.Options) + u'"'),
                         EDatabaseError, Case.Message);
        EXPECT_EQ(DataSet.ConnectionString(), Database.ConnectionString());
    }
    // Asks the server itself which database and user the session has, after all the refused
    // attempts.
    DataSet.SetCommandText(QStringLiteral("select current_database() as D, current_user as U"));
    DataSet.Open();
    ASSERT_EQ(DataSet.FetchMore(1), 1);
    EXPECT_EQ(DataSet.Value(0, DataSet.FieldByName(QStringLiteral("D"))).toString(), QStringLiteral("gleaner_test"));
    EXPECT_EQ(DataSet.Value(0, DataSet.FieldByName(QStringLiteral("U"))).toString(), QStringLiteral("gleaner"));
}

// A megabyte setting would fill the message that repeats it, the client library's words included.
TEST(sql_dataset_connection, a_long_setting_is_shortened_in_the_message)
{
    // 1 << 20 is 1048576 letters between "big" and "end", two marks that show which parts of the
    // text the message keeps.
    const QString Long = QStringLiteral("big") + QString(1 << 20, u'x') + QStringLiteral("end");
    // The shortened form is 80 characters long: the first 60, which are "big" and 57 letters, then
    // the ellipsis, then the last 19, which are 16 letters and "end".
    const QString Shown = QStringLiteral("big") + QString(57, u'x') + u'…' + QString(16, u'x') + QStringLiteral("end");
    // The host case repeats the name twice, once in the dataset's words and once in those of the
    // client library, and both have to be shortened.
    const struct {
        const char *Name;
        QString ConnectionString;
        QString Message;
    } Cases[] = {
        {"SQLite file", QStringLiteral("Driver=QSQLITE;Database=") + Long,
         QStringLiteral("Database file '%1' not found").arg(Shown)},
        {"driver", QStringLiteral("Driver=%1;Database=x").arg(Long),
         QStringLiteral("The Qt SQL driver \"%1\" is not available (available: ").arg(Shown)},
        {"PostgreSQL host", QStringLiteral("Driver=QPSQL;Database=x;ConnectTimeout=1;Host=") + Long,
         QStringLiteral("Cannot connect to %1 port 5432 (connect timeout 1 s): could not translate host name \"%1\"")
             .arg(Shown)},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(Case.ConnectionString);
        DataSet.SetCommandText(QStringLiteral("select 1"));
        // Written out with try because two things are checked on one message, its beginning and
        // its length; what follows the beginning differs by system. The output of a failure is cut
        // to 1000 characters for the same reason that the message is.
        try {
            DataSet.Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError &Error) {
            EXPECT_TRUE(Error.Message().startsWith(Case.Message)) << Error.Message().left(1000).toStdString();
            EXPECT_LT(Error.Message().size(), 1000);
        }
        EXPECT_FALSE(DataSet.Active());
    }
}

// A server that accepts the connection and then says nothing: the connect timeout ends the wait
// with an error that names where the server was looked for.
TEST(sql_dataset_connection, a_silent_server_ends_in_an_error_naming_host_and_port)
{
    // Outlives both datasets, so that the connection is accepted for as long as each of them
    // waits.
    const TSilentServer Silent;
    for (const char *Driver : {"QPSQL", "QMYSQL"}) {
        SCOPED_TRACE(Driver);
        TSqlDataSet DataSet;
        // The timeout of one second is what ends the wait, and it returns in the message, where %1
        // below is the port that the server was given.
        DataSet.SetConnectionString(QStringLiteral("Driver=%1;Host=127.0.0.1;Port=%2;Database=x;ConnectTimeout=1")
                                        .arg(QLatin1String(Driver))
                                        .arg(Silent.Port()));
        DataSet.SetCommandText(QStringLiteral("select 1"));
        const QString Where =
            QStringLiteral("Cannot connect to 127.0.0.1 port %1 (connect timeout 1 s): ").arg(Silent.Port());
        // Only the beginning is compared, as the words after the colon come from each driver's
        // client library.
        EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, MessageStartingWith(Where));
        EXPECT_FALSE(DataSet.Active());
    }
}

// The first bad string has no driver and the second holds a password. Both are refused by the
// setter, without an attempt to connect.
TEST(sql_dataset_connection, a_bad_connection_string_is_refused_when_set)
{
    TSqlDataSet DataSet;
    // No file a.db is needed, since the dataset is never opened and setting the string does not
    // look for the file.
    DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=a.db"));
    for (const char *Bad : {"Database=b.db", "Driver=QPSQL;Password=secret"}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(DataSet.SetConnectionString(QString::fromLatin1(Bad)), EDatabaseError);
        EXPECT_EQ(DataSet.ConnectionString(), QStringLiteral("Driver=QSQLITE;Database=a.db"));
    }
    // The empty string is accepted, as the way to clear the property, and a form file then has
    // nothing to store for it.
    DataSet.SetConnectionString(QString());
    EXPECT_TRUE(DataSet.ConnectionString().isEmpty());
    EXPECT_FALSE(DataSet.IsConnectionStringStored());
}

} // namespace

namespace {

TEST(sql_dataset_file, a_missing_sqlite_file_is_reported_and_not_created)
{
    // An empty directory for this test alone, removed with everything in it when the object goes.
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString File = Directory.filePath(QStringLiteral("missing.db"));
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=") + File);
    DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo"));
    // SQLite creates a missing file when it opens one for writing, so the error has to be raised
    // before the driver is asked to open it.
    EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, QStringLiteral("Database file '%1' not found").arg(File));
    EXPECT_FALSE(DataSet.Active());
    EXPECT_FALSE(QFileInfo::exists(File));
}

// Every form of name SQLite reads obeys the rule: a missing file is reported and not created.
TEST(sql_dataset_file, no_form_of_name_creates_a_missing_file)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString File = Directory.filePath(QStringLiteral("x.db"));
    // The same file as a plain path and as file: names, with and without the option that makes
    // Qt's driver read them as URIs. One asks with mode=rwc for the file to be created.
    const struct {
        QString Database;
        const char *Options;
    } Cases[] = {
        {File, ""},
        {QStringLiteral("file:") + File, ""},
        {QStringLiteral("file:") + File + QStringLiteral("?mode=rwc"), ""},
        {QStringLiteral("file://localhost") + File, ""},
        {QStringLiteral("file:") + File, "QSQLITE_OPEN_URI"},
        {QStringLiteral("file:") + File + QStringLiteral("?cache=shared"), "QSQLITE_OPEN_URI"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Database.toStdString() + " " + Case.Options);
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=\"%1\";Options=%2")
                                        .arg(Case.Database, QLatin1String(Case.Options)));
        DataSet.SetCommandText(QStringLiteral("select 1 as n"));
        // The message repeats the name as it was given, prefix and parameters included, and not
        // the path taken out of it.
        EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError,
                         QStringLiteral("Database file '%1' not found").arg(Case.Database));
        // Lists the whole directory instead of looking for x.db, so a file created under a name
        // such as "x.db?mode=rwc" would be found too.
        EXPECT_EQ(QDir(Directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
    // A database in memory is no file and opens.
    for (const char *Memory : {":memory:", "file::memory:", "file:x?mode=memory"}) {
        SCOPED_TRACE(Memory);
        TSqlDataSet DataSet;
        DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=") + QLatin1String(Memory));
        DataSet.SetCommandText(QStringLiteral("select 1 as n"));
        // None of these names is a file on disk, so the check for a missing file has to let them
        // pass, also without the URI option.
        DataSet.Open();
        EXPECT_EQ(DataSet.FetchMore(5), 1);
    }
}

// A stored connection string that the driver would have passed over in part now makes its form
// file refuse, before anything is created or opened.
TEST(sql_dataset_file, a_form_file_whose_connection_string_its_driver_refuses_is_refused)
{
    // Makes the text of a valid form first and then swaps its connection string for bad ones.
    // SetConnectionString would refuse those, so they cannot be stored through the dataset.
    TComponent Form;
    auto *DataSet = new TSqlDataSet(&Form);
    DataSet->SetName(QStringLiteral("ADODataSet1"));
    // GOOD is only a mark to search for. The dataset is not active, so no such database is opened.
    DataSet->SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=GOOD"));
    DataSet->SetCommandText(QStringLiteral("select 1"));
    const QByteArray Good = FormText(&Form);
    // Two of the strings name no database. The other two hold options spelled unlike the ones that
    // Qt's drivers know, QSQLITE_OPEN_READONLY and UNIX_SOCKET.
    for (const char *Bad : {"Driver=QSQLITE", "Driver=QSQLITE;Database=a.db;Options=QSQLITE_OPEN_READ_ONLY",
                            "Driver=QPSQL;Host=db;User=u", "Driver=QMYSQL;Database=d;Options=SOCKET=/s"}) {
        SCOPED_TRACE(Bad);
        QByteArray Text = Good;
        Text.replace("Driver=QSQLITE;Database=GOOD", Bad);
        // Makes sure that the replacement took place. If the writer stored the string in another
        // form, the text would stay valid and the test would check nothing.
        ASSERT_NE(Text, Good);
        TComponent Read;
        try {
            ReadFormText(Text, QStringLiteral("Unit1.json"), &Read);
            ADD_FAILURE() << "no error";
        } catch (const std::exception &) {
        }
        // The dataset component itself must be gone from the root, not just be left without a
        // connection string.
        EXPECT_EQ(Read.findChild<TSqlDataSet *>(), nullptr);
    }
}

} // namespace
