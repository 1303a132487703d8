// Statements a host might hand to MergeCondition, spliced and run on each engine: the rows must
// be those that the base statement and the condition together select, as worked out by hand over
// the six rows of the table below. A splice that puts the condition in the wrong place either
// fails on the engine or selects other rows.
#include "gleaner/component/glSplice.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <vector>

using namespace Gleaner;

namespace {

// One bit for each engine, so that a case can name several in one mask: OnSQLite | OnMariaDB is 5,
// and OnAll is 7. A new engine needs the next power of two, a place in OnAll and a case in
// EngineBit.
enum TEngines : unsigned {
    OnSQLite = 1,
    OnPostgreSQL = 2,
    OnMariaDB = 4,
    OnAll = OnSQLite | OnPostgreSQL | OnMariaDB,
};

// Turns the test's engine into its bit of TEngines, which CreateTable and the case loop then test
// with &. An engine not listed here ends in NoTestServer.
unsigned EngineBit(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        return OnSQLite;
    case PostgreSQL:
        return OnPostgreSQL;
    case MySQL:
        return OnMariaDB;
    default:
        NoTestServer(Engine);
    }
}

//  id  a  b  s           Minus  Window  Offset
//   1  1  0  x               0       1       6
//   2  0  2  y               1       0       5
//   3  1  2  order by        1       1       4
//   4  0  0  where           0       0       3
//   5  1  1  x or y          1       1       2
//   6  0  1  $$              0       0       1
// Window is a column on SQLite and MariaDB, Offset on SQLite only: the other engines reserve them.
void CreateTable(const TTestDatabase &Database)
{
    // The two flags decide both the columns created and the values inserted. They have to be used
    // alike in both places, because the inserts name no columns.
    const unsigned Engine = EngineBit(Database.Engine());
    const bool HasWindow = Engine & (OnSQLite | OnMariaDB);
    const bool HasOffset = Engine & OnSQLite;
    Database.Exec(QStringLiteral("create table T (id integer, a integer, b integer, s varchar(20), Minus integer")
                  + (HasWindow ? QStringLiteral(", Window integer") : QString())
                  + (HasOffset ? QStringLiteral(", Offset integer") : QString()) + u')');
    // The first five columns of each row, the ones that every engine has, in the order of the
    // create statement. A change to a value here means working out the Ids of SpliceCases again.
    const char *const Rows[] = {
        "1, 1, 0, 'x', 0",     "2, 0, 2, 'y', 1",      "3, 1, 2, 'order by', 1",
        "4, 0, 0, 'where', 0", "5, 1, 1, 'x or y', 1", "6, 0, 1, '$$', 0",
    };
    const int Windows[] = {1, 0, 1, 0, 1, 0};
    for (int Row = 0; Row < 6; ++Row) {
        // Row 0 on SQLite becomes insert into T values (1, 1, 0, 'x', 0, 1, 6); PostgreSQL gets
        // the same without the last two numbers. Offset is 6 - Row, so that ordering by it gives
        // the ids backwards and differs from an order by id.
        Database.Exec(QStringLiteral("insert into T values (") + QString::fromUtf8(Rows[Row])
                      + (HasWindow ? QStringLiteral(", ") + QString::number(Windows[Row]) : QString())
                      + (HasOffset ? QStringLiteral(", ") + QString::number(6 - Row) : QString()) + u')');
    }
}

// One statement, the condition to merge into it and the ids expected afterwards. Base has to
// select the id as its first column and at least one row by itself, on every engine in the mask.
struct TSpliceCase {
    const char *Name;
    unsigned Engines;
    const char *Base;
    const char *Condition;
    std::vector<int> Ids; ///< the id column of the rows, in the statement's order
};

// The values are picked so that a wrong splice shows in the ids. In the first case a = 1 or b = 2
// selects 1, 2, 3 and 5, and id > 2 leaves 3 and 5; without parentheses around the or, "and" would
// bind tighter and row 1 would stay. In the compound case the first query gives 1, 3, 4 and 5, and
// the condition narrows just the second one to 3; joined to both queries, it would lose row 1.
const TSpliceCase SpliceCases[] = {
    {"or in the where", OnAll, "select id from T where a = 1 or b = 2 order by id", "id > 2", {3, 5}},
    {"or in parentheses and an and",
     OnAll,
     "select id from T where (a = 1 or b = 2) and Minus = 1 order by id",
     "id <> 3",
     {2, 5}},
    {"or in a comment", OnAll, "select id from T where a = 1 /* or b = 2 */ order by id", "b >= 1", {3, 5}},
    {"or in a text", OnAll, "select id from T where s <> 'x or y' and a = 1 order by id", "b <= 1", {1}},
    {"clause words in a text", OnAll, "select id from T where s <> 'order by' order by id", "a = 1", {1, 5}},
    {"a line comment before the order", OnAll, "select id from T -- all rows\norder by id", "b = 0", {1, 4}},
    {"a column named Minus", OnAll, "select id, Minus from T where Minus = 1 order by id", "a = 1", {3, 5}},
    {"Minus behind an operator", OnAll, "select id from T where a - Minus = 0 order by id", "b >= 1", {3, 5, 6}},
    {"a column named Window",
     OnSQLite | OnMariaDB,
     "select id, Window from T where Window = 1 order by id",
     "b >= 1",
     {3, 5}},
    {"columns named Window and Offset",
     OnSQLite,
     "select id from T where Window = 1 order by Offset",
     "b >= 1",
     {5, 3}},
    {"Window and Offset selected, limit -1",
     OnSQLite,
     "select id, Window, Offset from T where Window = 1 order by Offset limit -1 offset 1",
     "b >= 1",
     {3}},
    {"limit with offset and count", OnSQLite | OnMariaDB, "select id from T order by id limit 1, 2", "b >= 1", {3, 5}},
    {"limit all", OnPostgreSQL, "select id from T order by id limit all offset 1", "b >= 1", {3, 5, 6}},
    {"a sub-query with its own order and limit",
     OnAll,
     "select id from (select * from T order by id limit 4) x order by id",
     "a = 1",
     {1, 3}},
    {"a compound as a sub-query",
     OnAll,
     "select * from (select id from T where a = 1 union select id from T where b = 2) u order by id",
     "id > 2",
     {3, 5}},
    {"a compound: the condition joins its last query",
     OnAll,
     "select id from T where a = 1 or b = 0 union select id from T where b = 2 order by id",
     "id > 2",
     {1, 3, 4, 5}},
    // Texts and comments of one engine
    {"a dollar quote",
     OnPostgreSQL,
     "select id from T where s <> $$ where x ' order by $$ order by id",
     "a = 1",
     {1, 3, 5}},
    {"a tagged dollar quote and an or",
     OnPostgreSQL,
     "select id from T where s = $t$x$t$ or b = 2 order by id",
     "a = 1",
     {1, 3}},
    {"E texts with backslashes",
     OnPostgreSQL,
     "select id from T where s <> E'it\\' order by' and s <> E'\\\\' order by id",
     "b = 0",
     {1, 4}},
    {"a nested comment", OnPostgreSQL, "select id from T /* all /* rows */ order by x */ order by id", "b = 0", {1, 4}},
    {"a # comment", OnMariaDB, "select id from T # all rows order by x\norder by id", "b = 0", {1, 4}},
    {"a backslash in a text",
     OnMariaDB,
     "select id from T where s <> 'it\\' order by' order by id",
     "a = 1",
     {1, 3, 5}},
    {"-- without a blank is no comment", OnMariaDB, "select id from T where b = 1--1 order by id", "a = 1", {3}},
    {"|| in the where", OnMariaDB, "select id from T where a = 1 || b = 2 order by id", "id > 2", {3, 5}},
    {"xor in the where", OnMariaDB, "select id from T where a = 1 xor b = 2 order by id", "id > 1", {2, 5}},
};

// Builds table T in the constructor, so each test finds the six rows in place and only has to run
// statements through Ids.
class splice_on_engines : public ::testing::TestWithParam<TDatabaseType> {
protected:
    splice_on_engines()
        : Database(GetParam())
    {
        CreateTable(Database);
    }

    // The first column of every row; a failure of the statement fails the test with its message.
    std::vector<int> Ids(const QString &Statement) const
    {
        // Runs on the connection that created the table. The rows are taken in the order the
        // engine returns them, which lets a comparison with the expected list check the order by
        // as well.
        QSqlQuery Query(Database.Database());
        std::vector<int> Found;
        // ADD_FAILURE does not leave the function, so an empty list goes back to the caller and
        // the remaining cases still run. The statement is part of the message because the spliced
        // text appears nowhere in the table.
        if (!Query.exec(Statement)) {
            ADD_FAILURE() << Query.lastError().text().toStdString() << " in " << Statement.toStdString();
            return Found;
        }
        while (Query.next())
            Found.push_back(Query.value(0).toInt());
        return Found;
    }

    TTestDatabase Database;
};

// Runs each case that fits the engine in three steps: the base statement alone, the splice, then
// the spliced statement, whose ids are compared with those worked out by hand.
TEST_P(splice_on_engines, the_spliced_statement_selects_the_rows_of_base_and_condition)
{
    for (const TSpliceCase &Case : SpliceCases) {
        // The mask leaves out statements that the engine cannot read as meant, such as dollar
        // quotes anywhere but on PostgreSQL.
        if (!(Case.Engines & EngineBit(GetParam())))
            continue;
        SCOPED_TRACE(Case.Name);
        const QString Base = QString::fromUtf8(Case.Base);
        // Shows that the base is valid on this engine before the splice is judged, so a later
        // failure points at the splice. Being an ASSERT, it ends the test at the first base that
        // selects nothing.
        ASSERT_FALSE(Ids(Base).empty()) << "the base statement should select rows on its own";
        // The engine is passed along because the same characters read differently on each. On
        // MariaDB b = 1--1 is no comment but 1 - (-1), so b = 2 selects 2 and 3, and a = 1 leaves
        // row 3.
        const QString Statement = MergeCondition(Base, QString::fromUtf8(Case.Condition), GetParam());
        // The comparison covers order and duplicates too: the case ordered by Offset expects 5
        // before 3, as their offsets are 2 and 4.
        EXPECT_EQ(Ids(Statement), Case.Ids) << Statement.toStdString();
    }
}

// The refusal has to come from MergeCondition itself. The base statement is first run to show that
// the engine has no objection to it.
TEST_P(splice_on_engines, a_parenthesized_compound_is_refused_though_the_engine_runs_it)
{
    if (GetParam() == SQLite)
        GTEST_SKIP() << "SQLite reads no query in parentheses as part of a compound";
    const QString Base = QStringLiteral(
        "(select id from T where a = 1) union (select id from T where b = 2) order by id");
    // a = 1 gives 1, 3 and 5, b = 2 gives 2 and 3; union keeps the shared row 3 once.
    EXPECT_EQ(Ids(Base), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_THROW(MergeCondition(Base, QStringLiteral("id > 2"), GetParam()), ESpliceError);
}

// The engine's name becomes part of the test's name, for which GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(engines, splice_on_engines, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
