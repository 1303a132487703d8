// A dataset's statement runs on a thread of its own while Open and FetchMore wait modally: these
// tests run statements that would take minutes on each engine and stop them through the progress
// dialog, the way a user does. A cancel that did not reach the engine leaves its Open waiting for
// minutes, and the test run's time limit fails it.
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/cancellinguser.h"
#include "support/longstatements.h"
#include "support/modal.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

const QString Cancelled = QStringLiteral("The search was cancelled");

std::string WaitCaseName(const ::testing::TestParamInfo<std::tuple<TDatabaseType, TWay>> &Info)
{
    return std::string(EngineName(std::get<0>(Info.param)))
           + (std::get<1>(Info.param) == TWay::Escape ? "_escape" : "_button");
}

class engine_wait : public ::testing::TestWithParam<std::tuple<TDatabaseType, TWay>> {
protected:
    engine_wait()
        : Database(std::get<0>(GetParam()))
    {
    }

    TDatabaseType Engine() const { return std::get<0>(GetParam()); }
    TWay Way() const { return std::get<1>(GetParam()); }

    std::unique_ptr<TSqlDataSet> DataSetOf(const QString &CommandText) const
    {
        auto DataSet = std::make_unique<TSqlDataSet>();
        DataSet->SetConnectionString(Database.ConnectionString());
        DataSet->SetCommandText(CommandText);
        return DataSet;
    }

    TTestDatabase Database;
};

TEST_P(engine_wait, cancelling_a_long_open_stops_its_statement_and_the_next_open_works)
{
    const std::unique_ptr<TSqlDataSet> DataSet = DataSetOf(EndlessStatement(Engine()));
    const TUserWhoCancels User(Way());

    EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, Cancelled);
    EXPECT_TRUE(User.SawDialog());
    EXPECT_TRUE(User.DialogWasApplicationModal());
    EXPECT_EQ(User.DialogText(), QStringLiteral("正在查询……"));
    EXPECT_FALSE(DataSet->Active());
    EXPECT_EQ(DataSet->Fields().Count(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    DataSet->SetCommandText(QStringLiteral("select 7 as N"));
    DataSet->Open();
    ASSERT_EQ(DataSet->FetchMore(10), 1);
    EXPECT_EQ(DataSet->Value(0, DataSet->FieldByName(QStringLiteral("N"))).toInt(), 7);
}

// The engines whose Qt driver reads a forward-only result as it comes; Qt's MariaDB driver reads
// the whole result in the statement's run, so there only Open waits.
class engine_wait_streaming : public engine_wait {};

TEST_P(engine_wait_streaming, cancelling_the_read_of_a_later_batch_keeps_the_rows_read_before)
{
    const std::unique_ptr<TSqlDataSet> DataSet = DataSetOf(StallingStatement(Engine()));
    const TUserWhoCancels User(Way());
    DataSet->Open();
    EXPECT_THROW_MSG(while (DataSet->FetchMore(100) > 0){}, EDatabaseError, Cancelled);
    EXPECT_TRUE(User.SawDialog());
    EXPECT_TRUE(DataSet->Active());
    ASSERT_GE(DataSet->FetchedRowCount(), 100);
    const int Read = DataSet->FetchedRowCount();
    EXPECT_EQ(DataSet->Value(Read - 1, DataSet->Fields().Fields(0)).toInt(), Read);
    EXPECT_FALSE(DataSet->CanFetchMore());
    EXPECT_EQ(DataSet->FetchMore(100), 0);
    DataSet->Close();
}

INSTANTIATE_TEST_SUITE_P(engines, engine_wait,
                         ::testing::Combine(::testing::ValuesIn(AllEngines),
                                            ::testing::Values(TWay::CancelButton, TWay::Escape)),
                         WaitCaseName);
INSTANTIATE_TEST_SUITE_P(engines, engine_wait_streaming,
                         ::testing::Combine(::testing::Values(SQLite, PostgreSQL),
                                            ::testing::Values(TWay::CancelButton, TWay::Escape)),
                         WaitCaseName);

class engine_failure : public ::testing::TestWithParam<TDatabaseType> {};

// Fails on the engine only after it has worked a while, with the progress dialog up.
QString LateFailingStatement(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        return QStringLiteral("with recursive C(X) as (select 1 union all select X + 1 from C where X < 3000000) "
                              "select json(case when max(X) > 0 then 'not json' end) as J from C");
    case PostgreSQL:
        return QStringLiteral("select 1 / (count(*) - 1) as Q from (select pg_sleep(0.3)) as Slept");
    case MySQL:
        return QStringLiteral("select sleep(0.3) + (select 1 union all select 2) as Q");
    default:
        NoTestServer(Engine);
    }
}

QString LateFailure(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        return QStringLiteral("malformed JSON");
    case PostgreSQL:
        return QStringLiteral("division by zero");
    case MySQL:
        return QStringLiteral("Subquery returns more than 1 row");
    default:
        NoTestServer(Engine);
    }
}

TEST_P(engine_failure, a_failure_on_the_engine_thread_is_raised_by_open_with_the_engines_message)
{
    const TTestDatabase Database(GetParam());
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(LateFailingStatement(GetParam()));
    // Qt's PostgreSQL driver adds the severity and the error code to the server's message.
    EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, MessageContaining(LateFailure(GetParam())));
    EXPECT_FALSE(DataSet.Active());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(engine_failure, a_dataset_destroyed_while_its_statement_runs_ends_its_open_as_cancelled)
{
    const TTestDatabase Database(GetParam());
    auto *DataSet = new TSqlDataSet;
    DataSet->SetConnectionString(Database.ConnectionString());
    DataSet->SetCommandText(EndlessStatement(GetParam()));
    // The progress dialog is the only modal window; it goes with the dataset's wait.
    OnNextModal([&](QWidget *) {
        delete DataSet;
        DataSet = nullptr;
    });
    EXPECT_THROW_MSG(DataSet->Open(), EDatabaseError, Cancelled);
    EXPECT_EQ(DataSet, nullptr);
    delete DataSet;
}

INSTANTIATE_TEST_SUITE_P(engines, engine_failure, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
