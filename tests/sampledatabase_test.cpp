/*
 * Checks the generated sample companies, first as plain rows and then as stored in a database. The
 * generator is deterministic, so a test can draw the expected rows again from the same seed
 * instead of keeping a copy of them. The table tests run once for each engine: they create the
 * table, fill it, and read it back through a dataset. The last tests work on a SQLite file in a
 * temporary folder and check when it is created, when it is left as it is, and what a failure
 * leaves behind.
 */
#include "demo/sampledatabase.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/data/sqldataset.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Gleaner;

namespace {

// Starts a new generator on each call, so the result depends on nothing but Seed and Count. A
// shorter list is the beginning of a longer one with the same seed, which lets 50 rows stand for
// the start of a fill of 500.
std::vector<TSampleCompany> FirstCompanies(quint32 Seed, int Count)
{
    TSampleCompanies Companies(Seed);
    std::vector<TSampleCompany> Rows;
    for (int Row = 0; Row < Count; ++Row)
        Rows.push_back(Companies.Next());
    return Rows;
}

TEST(sample_companies, the_same_seed_gives_the_same_rows_and_another_seed_others)
{
    const auto First = FirstCompanies(7, 200);
    EXPECT_EQ(First, FirstCompanies(7, 200));
    const auto Other = FirstCompanies(8, 200);
    EXPECT_NE(First, Other);
    // IDs follow the row number whatever the seed.
    EXPECT_EQ(First[0].CompanyID, QStringLiteral("C0000001"));
    // Index 199 is row 200, as the numbers start at 1. The padding with zeros makes the order of
    // the texts the order of the numbers, which sorting by CompanyID and comparing with 'C0000100'
    // further down depend on.
    EXPECT_EQ(Other[199].CompanyID, QStringLiteral("C0000200"));
}

TEST(sample_companies, rows_look_like_chinese_companies)
{
    int WithTechnology = 0;
    for (const TSampleCompany &Company : FirstCompanies(DefaultSampleSeed, 300)) {
        SCOPED_TRACE(Company.CompanyID.toStdString());
        EXPECT_TRUE(Company.CompanyName.endsWith(QStringLiteral("公司")));
        EXPECT_LE(Company.CompanyName.size(), 50);
        EXPECT_GE(Company.CreateName.size(), 2);
        EXPECT_LE(Company.CreateName.size(), 4);
        EXPECT_GE(Company.CreateTime.date(), QDate(1985, 1, 1));
        EXPECT_LE(Company.CreateTime.date(), QDate(2020, 12, 31));
        // Times are whole seconds, so the comparison with the stored value, which goes down to
        // seconds only, loses nothing.
        EXPECT_EQ(Company.CreateTime.time().msec(), 0);
        EXPECT_GE(Company.EmployeeCount, 3);
        EXPECT_LT(Company.EmployeeCount, 50000);
        WithTechnology += Company.CompanyName.contains(QStringLiteral("科技")) ? 1 : 0;
    }
    // Between a tenth and nine tenths of the 300 names contain the word, so a search for it finds
    // some rows and leaves others out. The fixed seed keeps the count the same on every run.
    EXPECT_GT(WithTechnology, 30);
    EXPECT_LT(WithTechnology, 270);
}

class sample_database : public ::testing::TestWithParam<TDatabaseType> {
protected:
    sample_database()
        : Database(GetParam())
    {
    }
    // Built anew for each test and engine, so every test starts without the table and has to
    // create it first.
    TTestDatabase Database;
};

TEST_P(sample_database, the_table_holds_the_rows_of_the_seed_with_the_declared_types)
{
    CreateSampleTable(Database.Database());
    FillSampleTable(Database.Database(), 500, 42);
    EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from CompanyInfo")).toInt(), 500);
    // The database itself has to match the Chinese characters here, so this fails if they were
    // stored garbled, even if reading them back undid the damage.
    EXPECT_GT(
        Database.Scalar(QStringLiteral("select count(*) from CompanyInfo where CompanyName like '%科技%'")).toInt(), 0);

    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo order by CompanyID"));
    DataSet.Open();
    // Only the first two columns differ by engine. CreateName is wide on all of them, SQLite
    // included.
    const bool OnSqlite = GetParam() == SQLite;
    const struct {
        const char *Name;
        TFieldType DataType;
    } Columns[] = {
        {"CompanyID", OnSqlite ? ftString : ftWideString},
        {"CompanyName", OnSqlite ? ftString : ftWideString},
        {"CreateName", ftWideString},
        {"CreateTime", ftDateTime},
        {"EmployeeCount", ftInteger},
    };
    ASSERT_EQ(DataSet.Fields().Count(), 5);
    for (int Index = 0; Index < 5; ++Index) {
        SCOPED_TRACE(Columns[Index].Name);
        // Upper and lower case don't count, as an engine may fold unquoted names.
        EXPECT_EQ(DataSet.Fields().Fields(Index)->FieldName().compare(QLatin1String(Columns[Index].Name),
                                                                      Qt::CaseInsensitive),
                  0);
        EXPECT_EQ(DataSet.Fields().Fields(Index)->DataType(), Columns[Index].DataType);
    }

    // The rows have to be fetched before Value can be asked for them. Of the 500 in the table the
    // first 50 in order of CompanyID are loaded, which are the first 50 the generator gave.
    ASSERT_EQ(DataSet.FetchMore(50), 50);
    const auto Expected = FirstCompanies(42, 50);
    for (int Row = 0; Row < 50; ++Row) {
        const TSampleCompany &Company = Expected[static_cast<std::size_t>(Row)];
        SCOPED_TRACE(Company.CompanyID.toStdString());
        EXPECT_EQ(DataSet.Value(Row, DataSet.Fields().Fields(0)).toString(), Company.CompanyID);
        EXPECT_EQ(DataSet.Value(Row, DataSet.Fields().Fields(1)).toString(), Company.CompanyName);
        EXPECT_EQ(DataSet.Value(Row, DataSet.Fields().Fields(2)).toString(), Company.CreateName);
        // Qt::ISODate appends a Z or an offset to a time that is in UTC or has a fixed offset. The
        // expected text has neither, so the value must come back as plain local time.
        EXPECT_EQ(DataSet.Value(Row, DataSet.Fields().Fields(3)).toDateTime().toString(Qt::ISODate),
                  Company.CreateTime.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        EXPECT_EQ(DataSet.Value(Row, DataSet.Fields().Fields(4)).toInt(), Company.EmployeeCount);
    }
}

TEST_P(sample_database, a_failed_fill_adds_nothing)
{
    CreateSampleTable(Database.Database());
    FillSampleTable(Database.Database(), 10, 1);
    // The first ten IDs again.
    EXPECT_THROW_MSG(FillSampleTable(Database.Database(), 20, 1), std::runtime_error,
                     MessageStartingWith(QStringLiteral("Cannot insert into CompanyInfo: ")));
    // The second fill clashes on C0000001 to C0000010, but C0000011 to C0000020 would be new. A
    // count of 10 shows that none of those stayed either.
    EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from CompanyInfo")).toInt(), 10);
}

// The engine's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ for each engine.
INSTANTIATE_TEST_SUITE_P(engines, sample_database, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

TEST(sample_database_file, is_created_when_missing_and_left_alone_when_there)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString FileName = Directory.filePath(QStringLiteral("GleanerTest.db"));
    EXPECT_TRUE(EnsureSampleDatabaseFile(FileName));
    ASSERT_TRUE(QFile::exists(FileName));

    const QString ConnectionString = QStringLiteral("Driver=QSQLITE;Database=") + FileName;
    {
        // The block closes this connection before the file is looked at again. Deleting all but
        // 100 rows marks the file: had the second call filled it anew, the count at the end would
        // be DefaultSampleRowCount.
        TSqlConnection Connection(ParseConnectionString(ConnectionString));
        QSqlQuery Delete(Connection.Database());
        ASSERT_TRUE(Delete.exec(QStringLiteral("delete from CompanyInfo where CompanyID > 'C0000100'")));
        EXPECT_EQ(Delete.numRowsAffected(), DefaultSampleRowCount - 100);
    }
    EXPECT_FALSE(EnsureSampleDatabaseFile(FileName));
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(ConnectionString);
    DataSet.SetCommandText(QStringLiteral("select count(*) from CompanyInfo"));
    DataSet.Open();
    ASSERT_EQ(DataSet.FetchMore(1), 1);
    EXPECT_EQ(DataSet.Value(0, DataSet.Fields().Fields(0)).toInt(), 100);
}

TEST(sample_database_file, that_cannot_be_created_raises_and_leaves_no_file)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    // The folder "missing" doesn't exist, and SQLite creates files but no folders, so opening the
    // database fails.
    const QString FileName = Directory.filePath(QStringLiteral("missing/GleanerTest.db"));
    EXPECT_THROW_MSG(EnsureSampleDatabaseFile(FileName), std::runtime_error,
                     MessageStartingWith(QStringLiteral("Cannot create ") + FileName + u':'));
    EXPECT_FALSE(QFile::exists(FileName));
    // The folder must not have been created on the way to the failure either.
    EXPECT_EQ(QDir(Directory.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

} // namespace
