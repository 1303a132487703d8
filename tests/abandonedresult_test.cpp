#include "gleaner/platform/data/abandonedresult_p.h"
#include "support/testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Far more rows than the server can have sent before it is told to stop, and far fewer than the
// statement makes: a cancel that did not arrive shows as this many rows read.
constexpr long ReadAtMost = 1'000'000;

TEST(abandoned_result, postgres_stops_sending_the_rows_left_unread)
{
    const TTestDatabase Database(PostgreSQL);
    QSqlQuery Query(Database.Database());
    Query.setForwardOnly(true);
    // Two billion rows, streamed: a function in FROM is materialized before its first row, a
    // join of two small ones is not.
    ASSERT_TRUE(Query.exec(QStringLiteral("select A.N * 100000 + B.N from generate_series(0, 19999) A(N), "
                                          "generate_series(1, 100000) B(N)")))
        << Query.lastError().text().toStdString();
    ASSERT_TRUE(Query.next());

    AbandonResult(Database.Database());

    long Read = 1;
    while (Read < ReadAtMost && Query.next())
        ++Read;
    EXPECT_LT(Read, ReadAtMost);
    EXPECT_EQ(Query.lastError().nativeErrorCode(), QStringLiteral("57014")); // query_canceled
}

TEST(abandoned_result, other_engines_read_on)
{
    for (const TDatabaseType Engine : {SQLite, MySQL}) {
        SCOPED_TRACE(EngineName(Engine));
        const TTestDatabase Database(Engine);
        Database.Exec(QStringLiteral("create table Numbers (N integer)"));
        Database.Exec(NumbersInsert(Engine, 3));
        QSqlQuery Query(Database.Database());
        Query.setForwardOnly(true);
        ASSERT_TRUE(Query.exec(QStringLiteral("select N from Numbers order by N")));
        ASSERT_TRUE(Query.next());

        AbandonResult(Database.Database());

        QList<int> Rest;
        while (Query.next())
            Rest << Query.value(0).toInt();
        EXPECT_EQ(Rest, (QList<int>{2, 3}));
        EXPECT_FALSE(Query.lastError().isValid());
    }
}

} // namespace
