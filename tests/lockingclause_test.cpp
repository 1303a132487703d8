// The locking clause of a statement is found as each server reads the statement's text: in any
// letter case, across blanks and comments, in sub-queries and CTEs, inside MySQL's "/*! */"
// comments that the server runs; never in a text, a quoted name or a comment.
#include "gleaner/platform/data/lockingclause_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <string>

using namespace Gleaner;

namespace {

// "-" where the server's reading finds no clause.
struct TCase {
    const char *Statement;
    const char *OnPostgres;
    const char *OnMySql;
};

void ExpectClauses(const TCase &Case)
{
    SCOPED_TRACE(Case.Statement);
    const QString Statement = QString::fromUtf8(Case.Statement);
    const auto Found = [&](TDatabaseType Engine) {
        const std::optional<QString> Clause = LockingClause(Statement, DialectOf(Engine).Lexis);
        return Clause ? *Clause : QStringLiteral("-");
    };
    EXPECT_EQ(Found(PostgreSQL), QString::fromUtf8(Case.OnPostgres)) << "PostgreSQL";
    EXPECT_EQ(Found(MySQL), QString::fromUtf8(Case.OnMySql)) << "MySQL";
}

TEST(locking_clause, every_form_is_found_wherever_the_read_takes_it)
{
    const TCase Cases[] = {
        {"select * from t for update", "for update", "for update"},
        {"SELECT * FROM t FOR NO KEY UPDATE NOWAIT", "FOR NO KEY UPDATE", "FOR NO KEY UPDATE"},
        {"select * from t for share of t skip locked", "for share", "for share"},
        {"select * from t For Key Share", "For Key Share", "For Key Share"},
        {"select * from t lock in share mode", "lock in share mode", "lock in share mode"},
        {"select * from t for update wait 5", "for update", "for update"},
        {"select * from (select * from t for update) s", "for update", "for update"},
        {"with x as (select * from t for key share) select * from x", "for key share", "for key share"},
        {"select * from t where a in (select a from t lock in share mode)", "lock in share mode", "lock in share mode"},
        {"select * from t for/* between */update", "for update", "for update"},
        {"select * from t for -- between\n  update", "for update", "for update"},
        {"select * from t\tfor\r\nupdate", "for update", "for update"},
        {"select 'x' as a from t for update", "for update", "for update"},
    };
    for (const TCase &Case : Cases)
        ExpectClauses(Case);
}

TEST(locking_clause, texts_names_and_comments_hold_none)
{
    const TCase Cases[] = {
        {"select * from t where b = 'for update'", "-", "-"},
        {"select * from t where b = 'it''s for update'", "-", "-"},
        {"select \"for update\" from t", "-", "-"},
        {"select `for update` from t", "-", "-"},
        {"select * from t -- for update", "-", "-"},
        {"/* for update */ select * from t", "-", "-"},
        {"select * from t for read only", "-", "-"},
        {"select substring(b from 1 for 2) from t", "-", "-"},
        {"select * from t for system_time all", "-", "-"},
        {"select * from t where update_time > 0 and share_count > 1", "-", "-"},
        {"select * from t for \"update\"", "-", "-"},
        {"select for_update from t", "-", "-"},
        {"select * from t for;update", "-", "-"},
    };
    for (const TCase &Case : Cases)
        ExpectClauses(Case);
}

// Where the two servers read the same text differently, each finds what its own reading holds.
TEST(locking_clause, each_server_reads_the_text_its_own_way)
{
    const TCase Cases[] = {
        // A backslash ends nothing in PostgreSQL's standard texts; in MySQL's it escapes the quote.
        {"select 'a\\' as x from t for update -- '", "for update", "-"},
        // E'...' escapes on PostgreSQL; MySQL reads E as a name before a text.
        {"select E'a\\' for update' from t", "-", "-"},
        {"select $$ for update $$ from t", "-", "for update"},
        {"select $q$ for update $q$ from t", "-", "for update"},
        {"select $1 from t for update", "for update", "for update"},
        // PostgreSQL's comments nest; MySQL's end at the first "*/".
        {"select 1 /* a /* b */ for update */ from t", "-", "for update"},
        // MySQL: "#" begins a comment, and "--" only before a blank.
        {"select * from t # for update", "for update", "-"},
        {"select 1 --for update", "-", "for update"},
        // The server runs what MySQL's "/*!" and MariaDB's "/*M!" comments hold.
        {"select * from t /*! for update */", "-", "for update"},
        {"select * from t /*!50000 for update */", "-", "for update"},
        {"select * from t /*M!100000 lock in share mode */", "-", "lock in share mode"},
        {"select * from t /*!for*/ update", "-", "for update"},
        {"select * from t /*+ for update */", "-", "-"},
    };
    for (const TCase &Case : Cases)
        ExpectClauses(Case);
}

} // namespace
