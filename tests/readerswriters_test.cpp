// A grid that shows the first rows of a large result lets other programs write to the table
// meanwhile, on every engine: between two batches the dataset holds nothing that locks a writer
// out, and once the rows are in memory nothing at all. The one lock a read keeps is PostgreSQL's
// on the table of a statement still running, which only ALTER TABLE and the like wait for. The
// writer here is a connection of its own that gives up at once where it would wait for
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

    // What the database answers Statement on Connection: nothing when it ran, else its message.
    static QString Outcome(const TSqlConnection &Connection, const QString &Statement)
    {
        QSqlQuery Query(Connection.Database());
        return Query.exec(Statement) ? QString() : DriverMessage(Query.lastError());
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

// Once the rows of a result are all in memory the read holds nothing: another connection's
// UPDATE of the rows on show and ALTER TABLE of their table go through at once, also when the
// last row is the last that Open reads ahead, and for a statement SQLite cannot resume.
TEST_P(readers_and_writers, a_result_read_to_its_end_keeps_no_writer_waiting)
{
    const struct {
        const char *CommandText;
        QVariantList BoundValues;
        int Rows;
    } Reads[] = {
        {"select N, Label from Numbers where N <= 50 order by N", {}, 50},
        {"select N, Label from Numbers where N <= 100 order by N", {}, 100},
        {"select N, Label from Numbers where N <= ? order by N", {100}, 100},
        {"select N, Label from Numbers where N <= 100 group by N, Label order by N", {}, 100},
    };
    const std::unique_ptr<TSqlConnection> Writer = ImpatientWriter();
    int Added = 0;
    for (const auto &Read : Reads) {
        SCOPED_TRACE(Read.CommandText);
        DataSet.SetCommandText(QString::fromUtf8(Read.CommandText));
        DataSet.SetBoundValues(Read.BoundValues);
        DataSet.Open();
        EXPECT_EQ(DataSet.FetchMore(Read.Rows), Read.Rows);
        EXPECT_EQ(Outcome(*Writer, QStringLiteral("update Numbers set Label = 'written' where N <= 2")), QString());
        EXPECT_EQ(Outcome(*Writer, QStringLiteral("alter table Numbers add C%1 integer").arg(++Added)), QString());
        EXPECT_EQ(DataSet.Value(1, DataSet.FieldByName(QStringLiteral("N"))).toInt(), 2);
        DataSet.Close();
    }
}

// While the grid shows the first rows of a larger result, the rest is still to come. Qt's MariaDB
// driver has it whole and SQLite holds nothing between batches: no writer waits. PostgreSQL's
// statement runs until its last row is read, and keeps the lock on its table that every read
// takes: a writer of rows never waits for it, ALTER TABLE does until the read ends.
TEST_P(readers_and_writers, while_rows_remain_only_a_postgresql_read_keeps_alter_table_waiting)
{
    const struct {
        const char *CommandText;
        QVariantList BoundValues;
    } Reads[] = {
        {"select N, Label from Numbers", {}},
        {"select N, Label from Numbers where N <= ?", {RowCount}},
    };
    const bool AlterWaits = GetParam() == PostgreSQL;
    const std::unique_ptr<TSqlConnection> Writer = ImpatientWriter();
    int Added = 0;
    for (const auto &Read : Reads) {
        SCOPED_TRACE(Read.CommandText);
        DataSet.SetCommandText(QString::fromUtf8(Read.CommandText));
        DataSet.SetBoundValues(Read.BoundValues);
        TDBGrid Grid;
        Grid.resize(400, 300);
        Grid.SetDataSource(&Source);
        DataSet.Open();
        Grid.show();
        Settle();
        ASSERT_EQ(DataSet.FetchedRowCount(), 100);
        ASSERT_TRUE(DataSet.CanFetchMore());

        EXPECT_EQ(Outcome(*Writer, QStringLiteral("update Numbers set Label = 'written' where N <= 100")), QString());
        const QString Alter = Outcome(*Writer, QStringLiteral("alter table Numbers add C%1 integer").arg(++Added));
        if (AlterWaits)
            EXPECT_TRUE(Alter.contains(QStringLiteral("lock timeout"))) << Alter.toStdString();
        else
            EXPECT_EQ(Alter, QString());

        while (DataSet.CanFetchMore())
            DataSet.FetchMore(100);
        EXPECT_EQ(DataSet.FetchedRowCount(), RowCount);
        EXPECT_EQ(Outcome(*Writer, QStringLiteral("alter table Numbers add C%1 integer").arg(++Added)), QString());
        DataSet.Close();
    }
}

INSTANTIATE_TEST_SUITE_P(engines, readers_and_writers, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
