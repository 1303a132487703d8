// A grid that shows the first rows of a large result lets other programs write to the table
// meanwhile, on every engine: between two batches the dataset holds nothing that locks a writer
// out. The writer here is a connection of its own that gives up at once where it would wait for
// a lock, so that a lock fails the test rather than slowing it.
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/views/datagridmodel.h"
#include "gleaner/platform/views/datasource.h"
#include "gleaner/platform/views/dbgrid.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Gleaner;

namespace {

constexpr int RowCount = 1000;

class readers_and_writers : public ::testing::TestWithParam<TDatabaseType> {
protected:
    readers_and_writers()
        : Database(GetParam())
    {
        Database.Exec(QStringLiteral("create table Numbers (N integer)"));
        Database.Exec(NumbersInsert(GetParam(), RowCount));
        Database.Exec(QStringLiteral("alter table Numbers add Label varchar(20)"));
        DataSet.SetConnectionString(Database.ConnectionString());
        Source.SetDataSet(&DataSet);
    }

    // A connection that fails at once where a lock would make it wait.
    std::unique_ptr<TSqlConnection> ImpatientWriter() const
    {
        TConnectionSettings Settings = ParseConnectionString(Database.ConnectionString());
        if (GetParam() == SQLite)
            Settings.Options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=0");
        auto Writer = std::make_unique<TSqlConnection>(Settings);
        if (GetParam() == PostgreSQL)
            Run(*Writer, QStringLiteral("set lock_timeout = 1"));
        if (GetParam() == MySQL)
            Run(*Writer, QStringLiteral("set session innodb_lock_wait_timeout = 1, lock_wait_timeout = 1"));
        return Writer;
    }

    static void Run(const TSqlConnection &Connection, const QString &Statement)
    {
        QSqlQuery Query(Connection.Database());
        EXPECT_TRUE(Query.exec(Statement)) << Statement.toStdString() << ": " << Query.lastError().text().toStdString();
    }

    static void Settle()
    {
        for (int Round = 0; Round < 5; ++Round)
            QApplication::processEvents();
    }

    TTestDatabase Database;
    TSqlDataSet DataSet;
    TDataSource Source;
};

TEST_P(readers_and_writers, another_connection_writes_while_the_grid_shows_the_first_rows)
{
    DataSet.SetCommandText(QStringLiteral("select N, Label from Numbers"));
    TDBGrid Grid;
    Grid.resize(400, 300);
    Grid.SetDataSource(&Source);
    DataSet.Open();
    Grid.show();
    Settle();
    ASSERT_EQ(DataSet.FetchedRowCount(), 100);

    const std::unique_ptr<TSqlConnection> Writer = ImpatientWriter();
    Run(*Writer, QStringLiteral("update Numbers set Label = 'written' where N = 500"));
    Run(*Writer, QStringLiteral("insert into Numbers (N, Label) values (%1, 'added')").arg(RowCount + 1));
    Run(*Writer, QStringLiteral("delete from Numbers where N = 1"));

    // The rows go on from where the grid stopped: each one once, none lost.
    while (DataSet.CanFetchMore())
        DataSet.FetchMore(100);
    std::multiset<int> Seen;
    for (int Row = 0; Row < DataSet.FetchedRowCount(); ++Row)
        Seen.insert(DataSet.Value(Row, DataSet.FieldByName(QStringLiteral("N"))).toInt());
    for (int N = 1; N <= RowCount; ++N)
        EXPECT_EQ(Seen.count(N), 1U) << N;
    EXPECT_LE(Seen.count(RowCount + 1), 1U);
    DataSet.Close();
    Run(*Writer, QStringLiteral("update Numbers set Label = 'again' where N = 2"));
}

INSTANTIATE_TEST_SUITE_P(engines, readers_and_writers, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
