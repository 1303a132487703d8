// Waits that nothing ends by itself: a link to the server that stays open but carries nothing
// more (a loopback proxy that stops relaying, as a dropped VPN or Wi-Fi link does), a server that
// accepts and never answers, a SQLite file locked by another connection. None of them holds the
// program: once the user cancelled, or the dataset closes, the interface thread waits at most the
// cancel's 100 ms for the engine, and a reader that does not answer by then is given up and ends
// on its own. Nothing here measures a time: a wait that does not end fails the test by the time
// limit of this program's run.
#include "gleaner/platform/data/abandonedengines_p.h"
#include "gleaner/platform/data/serverlink_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/data/statementcancel_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/cancellinguser.h"
#include "support/linkproxy.h"
#include "support/modal.h"
#include "support/qtprinters.h"
#include "support/silentserver.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Gleaner;

namespace {

const QString Cancelled = QStringLiteral("The search was cancelled");

// Until every engine thread given up has ended; bounded by the program's time limit only.
void WaitUntilGivenUpEnginesEnd()
{
    while (AbandonedEnginesRunning() > 0)
        QTest::qWait(10);
}

std::string ServerCaseName(const ::testing::TestParamInfo<TDatabaseType> &Info)
{
    return EngineName(Info.param);
}

// Rows enough that the server is still sending when the first batch is on screen.
QString ManyRows(TDatabaseType Engine)
{
    return Engine == PostgreSQL
               ? QStringLiteral("select X, repeat('x', 200) as Pad from generate_series(1, 100000) as X")
               : QStringLiteral("select seq as X, repeat('x', 200) as Pad from seq_1_to_20000");
}

QString SleepingStatement(TDatabaseType Engine)
{
    return Engine == PostgreSQL ? QStringLiteral("select pg_sleep(2) as Slept")
                                : QStringLiteral("select sleep(2) as Slept");
}

// A server's database reached through a proxy that the test can silence. Every test starts and
// ends with no given-up engine thread running, the proxy gone at the end.
class silent_link : public ::testing::TestWithParam<TDatabaseType> {
protected:
    silent_link()
        : Database(GetParam())
        , Proxy(std::in_place, GetParam())
    {
        WaitUntilGivenUpEnginesEnd();
    }
    ~silent_link() override
    {
        Proxy.reset();
        WaitUntilGivenUpEnginesEnd();
    }

    std::unique_ptr<TSqlDataSet> DataSetThroughProxy(const QString &CommandText) const
    {
        auto DataSet = std::make_unique<TSqlDataSet>();
        DataSet->SetConnectionString(Proxy->ConnectionStringTo(Database, 5));
        DataSet->SetCommandText(CommandText);
        return DataSet;
    }

    TTestDatabase Database;
    std::optional<TLinkProxy> Proxy;
};

TEST_P(silent_link, a_dataset_with_rows_on_screen_closes_and_goes_once_the_link_is_silent)
{
    const struct {
        const char *Label;
        std::function<void(std::unique_ptr<TSqlDataSet> &)> Leave;
    } Ways[] = {
        {"Close", [](std::unique_ptr<TSqlDataSet> &DataSet) { DataSet->Close(); }},
        {"destroyed", [](std::unique_ptr<TSqlDataSet> &DataSet) { DataSet.reset(); }},
    };
    for (const auto &Way : Ways) {
        SCOPED_TRACE(Way.Label);
        Proxy.emplace(GetParam());
        std::unique_ptr<TSqlDataSet> DataSet = DataSetThroughProxy(ManyRows(GetParam()));
        DataSet->Open();
        ASSERT_EQ(DataSet->FetchMore(100), 100);
        Proxy->Silence();

        Way.Leave(DataSet);
        if (DataSet) {
            EXPECT_FALSE(DataSet->Active());
            EXPECT_EQ(DataSet->FetchedRowCount(), 0);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The reader given up ends once its link is gone.
        Proxy->Stop();
        WaitUntilGivenUpEnginesEnd();
    }
}

TEST_P(silent_link, an_open_waiting_on_the_link_is_cancelled_and_its_cancel_takes_one_connection)
{
    const std::unique_ptr<TSqlDataSet> DataSet = DataSetThroughProxy(SleepingStatement(GetParam()));
    const TUserWhoCancels User(TWay::CancelButton, [this] { Proxy->Silence(); });

    EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, Cancelled);
    EXPECT_TRUE(User.SawDialog());
    EXPECT_FALSE(DataSet->Active());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The reader's own connection, and at most one for the cancel however often it was repeated.
    Proxy->Stop();
    WaitUntilGivenUpEnginesEnd();
    EXPECT_LE(Proxy->Accepted(), 2);

    DataSet->SetConnectionString(Database.ConnectionString());
    DataSet->SetCommandText(QStringLiteral("select 7 as N"));
    DataSet->Open();
    ASSERT_EQ(DataSet->FetchMore(10), 1);
    EXPECT_EQ(DataSet->Value(0, DataSet->FieldByName(QStringLiteral("N"))).toInt(), 7);
}

INSTANTIATE_TEST_SUITE_P(servers, silent_link, ::testing::Values(PostgreSQL, MySQL), ServerCaseName);

// The engines whose Qt driver reads a forward-only result as it comes, so that a later batch
// waits on the link; Qt's MariaDB driver has the whole result at Open.
class silent_link_streaming : public silent_link {};

TEST_P(silent_link_streaming, a_fetch_waiting_on_the_link_is_cancelled_and_keeps_the_rows_read)
{
    const std::unique_ptr<TSqlDataSet> DataSet = DataSetThroughProxy(ManyRows(GetParam()));
    DataSet->Open();
    ASSERT_EQ(DataSet->FetchMore(100), 100);
    Proxy->Silence();
    const TUserWhoCancels User(TWay::Escape);

    EXPECT_THROW_MSG(while (DataSet->FetchMore(1000) > 0){}, EDatabaseError, Cancelled);
    EXPECT_TRUE(User.SawDialog());
    EXPECT_TRUE(DataSet->Active());
    const int Read = DataSet->FetchedRowCount();
    ASSERT_GE(Read, 100);
    EXPECT_EQ(DataSet->Value(Read - 1, DataSet->Fields().Fields(0)).toInt(), Read);
    EXPECT_FALSE(DataSet->CanFetchMore());
    DataSet->Close();
}

INSTANTIATE_TEST_SUITE_P(servers, silent_link_streaming, ::testing::Values(PostgreSQL), ServerCaseName);

// The cancel itself, over a link that went silent while its request was on the way: the
// requests made meanwhile wait for that one instead of each opening a connection of its own.
class statement_cancel : public ::testing::TestWithParam<TDatabaseType> {};

TEST_P(statement_cancel, requests_made_while_one_is_on_its_way_open_no_further_connection)
{
    const TTestDatabase Database(GetParam());
    TLinkProxy Proxy(GetParam());
    const TConnectionSettings Settings = ParseConnectionString(Proxy.ConnectionStringTo(Database, 5));
    const TSqlConnection Connection(Settings);
    TStatementCancel Cancel;
    Cancel.Arm(Connection.Database(), Settings);
    Proxy.Silence();

    for (int Request = 0; Request < 20; ++Request)
        Cancel.Request();
    while (Proxy.Accepted() < 2) // the connection's own and the first request's
        QTest::qWait(5);
    Proxy.Stop();
    Cancel.Disarm();
    EXPECT_EQ(Proxy.Accepted(), 2);
    EXPECT_TRUE(Cancel.Requested());
}

INSTANTIATE_TEST_SUITE_P(servers, statement_cancel, ::testing::Values(PostgreSQL, MySQL), ServerCaseName);

// A TCP link to a server gets keepalives, so that the engine notices a link that died while a
// connection waits on it; a PostgreSQL host's own keepalive keywords win.
class server_link : public ::testing::TestWithParam<TDatabaseType> {};

TEST_P(server_link, a_tcp_link_to_the_server_is_kept_alive)
{
    const TTestDatabase Database(GetParam());
    const TLinkProxy Proxy(GetParam());
    struct TCase {
        const char *Label;
        QString Options;
        int Idle;
    };
    std::vector<TCase> Cases = {{"the library's keepalives", QString(), KeepaliveIdle}};
    if (GetParam() == PostgreSQL)
        Cases.push_back({"the host's keepalives_idle", QStringLiteral("keepalives_idle=77"), 77});
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Label);
        TConnectionSettings Settings = ParseConnectionString(Proxy.ConnectionStringTo(Database, 5));
        if (!Case.Options.isEmpty())
            Settings.Options = Case.Options;
        const TSqlConnection Connection(Settings);
        const int Socket = ServerSocket(Connection.Database());
        ASSERT_GE(Socket, 0);
        const auto Option = [Socket](int Level, int Name) {
            int Value = -1;
            socklen_t Length = sizeof Value;
            ::getsockopt(Socket, Level, Name, &Value, &Length);
            return Value;
        };
        EXPECT_EQ(Option(SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(Option(IPPROTO_TCP, TCP_KEEPIDLE), Case.Idle);
        EXPECT_EQ(Option(IPPROTO_TCP, TCP_KEEPINTVL), KeepaliveInterval);
        EXPECT_EQ(Option(IPPROTO_TCP, TCP_KEEPCNT), KeepaliveProbes);
        EXPECT_EQ(Option(IPPROTO_TCP, TCP_USER_TIMEOUT), UnansweredDataTimeout);
    }
}

INSTANTIATE_TEST_SUITE_P(servers, server_link, ::testing::Values(PostgreSQL, MySQL), ServerCaseName);

// A server that accepts the connection and never answers, with a connect timeout far longer than
// any test: the cancel ends the wait for the connect.
class silent_server : public ::testing::TestWithParam<const char *> {
protected:
    silent_server() { WaitUntilGivenUpEnginesEnd(); }
    ~silent_server() override
    {
        Server.reset(); // its queued connections are refused: the connects given up end
        WaitUntilGivenUpEnginesEnd();
    }

    std::unique_ptr<TSqlDataSet> DataSetOnServer(const char *Driver) const
    {
        auto DataSet = std::make_unique<TSqlDataSet>();
        DataSet->SetConnectionString(QStringLiteral("Driver=%1;Host=127.0.0.1;Port=%2;Database=x;ConnectTimeout=30")
                                         .arg(QLatin1String(Driver))
                                         .arg(Server->Port()));
        DataSet->SetCommandText(QStringLiteral("select 1"));
        return DataSet;
    }

    std::optional<TSilentServer> Server{std::in_place};
};

TEST_P(silent_server, a_connect_to_it_is_cancelled)
{
    const std::unique_ptr<TSqlDataSet> DataSet = DataSetOnServer(GetParam());
    const TUserWhoCancels User(TWay::CancelButton);

    EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, Cancelled);
    EXPECT_TRUE(User.SawDialog());
    EXPECT_FALSE(DataSet->Active());
    // The connect goes on, given up, until the server goes.
    EXPECT_EQ(AbandonedEnginesRunning(), 1);
}

TEST_P(silent_server, no_more_than_four_cancelled_searches_wait_for_it_at_once)
{
    for (int Search = 0; Search < MaxAbandonedEngines; ++Search) {
        const std::unique_ptr<TSqlDataSet> DataSet = DataSetOnServer(GetParam());
        const TUserWhoCancels User(TWay::Escape);
        EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, Cancelled);
    }
    ASSERT_EQ(AbandonedEnginesRunning(), MaxAbandonedEngines);

    // Every dataset is refused then, whatever its database, before any wait.
    const TTestDatabase Sqlite(SQLite);
    TSqlDataSet Other;
    Other.SetConnectionString(Sqlite.ConnectionString());
    Other.SetCommandText(QStringLiteral("select 1 as N"));
    const QString Refused = QStringLiteral("4 cancelled searches are still waiting for their database to answer; "
                                           "a new search can start once one of them has ended");
    EXPECT_THROW_MSG(DataSetOnServer(GetParam())->Open(), EDatabaseError, Refused);
    EXPECT_THROW_MSG(Other.Open(), EDatabaseError, Refused);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Server.reset();
    WaitUntilGivenUpEnginesEnd();
    Other.Open();
    EXPECT_EQ(Other.FetchMore(10), 1);
}

INSTANTIATE_TEST_SUITE_P(drivers, silent_server, ::testing::Values("QPSQL", "QMYSQL"),
                         [](const auto &Info) { return std::string(Info.param); });

// A SQLite file that another connection holds an exclusive lock on, and a wait for it far longer
// than any test.
class sqlite_lock : public ::testing::Test {
protected:
    sqlite_lock()
    {
        WaitUntilGivenUpEnginesEnd();
        Database.Exec(QStringLiteral("create table Numbers (N integer)"));
        Database.Exec(NumbersInsert(SQLite, 10));
        Database.Exec(QStringLiteral("begin exclusive"));
        DataSet.SetConnectionString(Database.ConnectionString()
                                    + QStringLiteral(";Options=QSQLITE_BUSY_TIMEOUT=600000"));
        DataSet.SetCommandText(QStringLiteral("select N from Numbers order by N"));
    }
    ~sqlite_lock() override { WaitUntilGivenUpEnginesEnd(); }

    const TTestDatabase Database{SQLite};
    TSqlDataSet DataSet;
};

TEST_F(sqlite_lock, the_cancel_ends_the_wait_for_it)
{
    {
        const TUserWhoCancels User(TWay::CancelButton);
        EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, Cancelled);
        EXPECT_TRUE(User.SawDialog());
    }
    // The reader's thread ends while the lock is still held.
    WaitUntilGivenUpEnginesEnd();
    Database.Exec(QStringLiteral("rollback"));
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(100), 10);
}

TEST_F(sqlite_lock, a_lock_let_go_during_the_wait_lets_the_read_go_on)
{
    OnNextModal([this](QWidget *) { Database.Exec(QStringLiteral("rollback")); });
    DataSet.Open();
    EXPECT_EQ(DataSet.FetchMore(100), 10);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
