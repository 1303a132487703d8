/*
 * Builds, for each engine, a query that keeps the engine busy while it runs. SQLite gets a
 * recursive count up to a million million, the servers a sleep of 600 seconds.
 */
#include "longstatements.h"

using namespace Gleaner;

QString EndlessStatement(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        // No X equals 0, so the whole count runs without yielding a row.
        return QStringLiteral("with recursive C(X) as (select 1 union all select X + 1 from C where X < 1000000000000) "
                              "select X from C where X = 0");
    case PostgreSQL:
        return QStringLiteral("select pg_sleep(600) as Slept");
    case MySQL:
        return QStringLiteral("select sleep(600) as Slept");
    default:
        NoTestServer(Engine);
    }
}

QString StallingStatement(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        // After row 1000 the count goes on, but its rows are filtered out until the very last.
        return QStringLiteral("with recursive C(X) as (select 1 union all select X + 1 from C where X < 1000000000000) "
                              "select X, printf('%.200c', 'x') as Pad from C where X <= 1000 or X = 1000000000000");
    case PostgreSQL:
        return QStringLiteral("select X, repeat('x', 200) as Pad from generate_series(1, 1001) as X "
                              "where X <= 1000 or pg_sleep(600) is null");
    case MySQL:
        return QStringLiteral("select seq as X, repeat('x', 200) as Pad from seq_1_to_1001 "
                              "where seq <= 1000 or sleep(600) = 0");
    default:
        NoTestServer(Engine);
    }
}
