// Reading in batches that resume by position gives exactly the rows of the statement read in one
// go, and between two batches the file is free for another connection to write.
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/data/readingstatement_p.h"
#include "gleaner/platform/data/resumableread_p.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

using namespace Gleaner;

namespace {

using TRows = QList<QStringList>;

// Each value with its type, so that 2 and 2.0 and '2' stay apart.
QStringList Rendered(const QSqlRecord &Record, int Columns)
{
    // A null becomes the bare word NULL, while the text 'NULL' becomes "QString:NULL", so the two
    // can't be taken for each other.
    QStringList Row;
    for (int I = 0; I < Columns; ++I) {
        const QVariant Value = Record.value(I);
        Row.append(Value.isNull() ? QStringLiteral("NULL")
                                  : QString::fromLatin1(Value.typeName()) + u':' + Value.toString());
    }
    return Row;
}

// Rows and Keys run in parallel, one entry each for a row read. Rows are rendered for comparing.
// Keys stay as the driver gave them, because the last entry is bound again in the next batch and
// has to sort and compare in SQLite as it did before.
struct TResult {
    TRows Rows;
    QList<QVariantList> Keys; // the key columns behind the statement's own, raw
};

// Runs Statement to its end and lets it go.
TResult Rows(const QSqlDatabase &Database, const QString &Statement, const QVariantList &Values, int OwnColumns,
             int KeyCount)
{
    QSqlQuery Query(Database);
    Query.setForwardOnly(true);
    TResult Result;
    if (!Query.prepare(Statement)) {
        // ADD_FAILURE records the failure and goes on, since the ASSERT macros can't be used in a
        // function that returns a value. The empty result is shorter than any batch size in use,
        // so it also ends the caller's batch loop.
        ADD_FAILURE() << Statement.toStdString() << ": " << Query.lastError().text().toStdString();
        return Result;
    }
    for (const QVariant &Value : Values)
        Query.addBindValue(Value);
    if (!Query.exec()) {
        ADD_FAILURE() << Statement.toStdString() << ": " << Query.lastError().text().toStdString();
        return Result;
    }
    while (Query.next()) {
        const QSqlRecord Record = Query.record();
        Result.Rows.append(Rendered(Record, OwnColumns));
        QVariantList Keys;
        // The keys start right behind the statement's own columns: with 2 own columns and 2 keys
        // they are columns 2 and 3. With a KeyCount of 0, as for the reference read, the list
        // stays empty.
        for (int I = OwnColumns; I < OwnColumns + KeyCount; ++I)
            Keys.append(Record.value(I));
        Result.Keys.append(Keys);
    }
    // Resets the statement, which gives back its read lock before the caller tries to write
    // through the other connection.
    Query.finish();
    return Result;
}

int ColumnCount(const QSqlDatabase &Database, const QString &Statement, const QVariantList &Values)
{
    // The count has to come from the database, as the text of "select *" doesn't tell it. Query is
    // destroyed on return, so this run holds no lock during the batches.
    QSqlQuery Query(Database);
    Query.prepare(Statement);
    for (const QVariant &Value : Values)
        Query.addBindValue(Value);
    Query.exec();
    return Query.record().count();
}

TRows Columns(const TRows &Rows, const QList<int> &Indexes)
{
    // Every index must lie within each row. Indexes {1, 2} turn the row (a, b, c) into (b, c).
    TRows Picked;
    for (const QStringList &Row : Rows) {
        QStringList Values;
        for (const int I : Indexes)
            Values.append(Row[I]);
        Picked.append(Values);
    }
    return Picked;
}

TRows Sorted(TRows Rows)
{
    // Works on its own copy, so the caller's order survives for the later check of the sort
    // columns. Duplicates stay, so comparing two sorted lists also notices a row that was read
    // twice.
    std::sort(Rows.begin(), Rows.end());
    return Rows;
}

// Ints with ties and NULLs, texts in mixed case, a real, a NOCASE column, rowids with gaps and
// one row deleted.
class resumable_read : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Id is a plain column and no alias of the rowid: the row with Id 3 has rowid 4. Code that
        // took one for the other would skip or repeat rows.
        Db.Exec(QStringLiteral("create table Items (Id integer, N integer, Name text, Price real,"
                               " Code text collate nocase, \"Odd Name\" text)"));
        Db.Exec(QStringLiteral("create index ItemsByN on Items (N)"));
        Db.Exec(QStringLiteral("insert into Items (rowid, Id, N, Name, Price, Code, \"Odd Name\") values"
                               " (1, 1, 3, 'apple', 1.5, 'ab', 'x'), (2, 2, null, 'Banana', 2.25, 'AB', 'y'),"
                               " (4, 3, 1, 'cherry', null, 'Ab', 'x'), (7, 4, 3, 'Apple', 0.5, 'cd', null),"
                               " (8, 5, null, 'date', 3.0, 'CD', 'z'), (10, 6, 2, 'Elder', 2.25, null, 'y'),"
                               " (11, 7, 1, 'fig', -1.0, 'ef', 'x'), (15, 8, 3, 'banana', 4.5, 'aB', 'w'),"
                               " (16, 9, 2, null, 2.25, 'Ef', 'y'), (20, 10, null, 'Grape', 0.0, 'gh', 'z'),"
                               " (21, 11, 5, 'grape', 1.0, 'GH', 'x'), (23, 12, 4, 'kiwi', 9.9, 'ij', 'q')"));
        // Leaves 11 rows, with nothing between rowids 20 and 23.
        Db.Exec(QStringLiteral("delete from Items where rowid = 21"));
        Db.Exec(QStringLiteral("create table Other (X integer)"));
        Db.Exec(QStringLiteral("insert into Other values (0)"));
        // The other connection writes to this table only, so its updates take the lock on the
        // whole file but leave the rows being compared unchanged.
        Db.Exec(QStringLiteral("create table Elsewhere (X integer)"));
        Db.Exec(QStringLiteral("insert into Elsewhere values (0)"));
    }

    // Another program's write, which fails at once when the file is locked.
    QString WriteFromElsewhere() const
    {
        // Gives an empty string on success and the driver's error text otherwise, so a failed
        // expectation shows the reason.
        QSqlQuery Update(Writer.Database());
        return Update.exec(QStringLiteral("update Elsewhere set X = X + 1")) ? QString() : Update.lastError().text();
    }

    sqlite3 *Handle() const { return NativeHandle<sqlite3>(Db.Database(), "sqlite3*"); }

    // Db has to stand before Writer: members are built in the order of declaration and Writer
    // needs Db's connection string. They are destroyed the other way round, so Writer closes
    // before the database goes.
    TTestDatabase Db{SQLite};
    TSqlConnection Writer{
        ParseConnectionString(Db.ConnectionString() + QStringLiteral(";Options=QSQLITE_BUSY_TIMEOUT=0"))};
};

// Each statement is read once whole as the reference, then again in batches of 1, 2 and 3 rows,
// with a write from the other connection after every batch. The rows put together must match the
// reference.
TEST_F(resumable_read, batches_give_the_rows_of_one_read_and_free_the_file_between_them)
{
    const struct {
        const char *Statement;
        QVariantList Values;
        // True only where the order by leaves no ties among these rows. With ties SQLite may
        // return equal rows in any sequence, and the batches, which also sort by rowid, may differ
        // from the one read without being wrong.
        bool FullyOrdered;   // else the rows compare as a multiset...
        // Indexes into the statement's own columns. Tied rows must show equal text here, which is
        // why the cases sorted by Code select lower(Code): the column is NOCASE, so 'ab', 'AB' and
        // 'Ab' tie and could come in any sequence.
        QList<int> SortKeys; // ...and these columns keep the sequence of the one read
    } Cases[] = {
        {"select Id, N, Name from Items", {}, false, {}},
        {"select Id, N from Items order by N", {}, false, {1}},
        {"select Id, N from Items order by N desc", {}, false, {1}},
        {"select Id, N from Items order by N nulls last", {}, false, {1}},
        {"select Id, N from Items order by N desc nulls first", {}, false, {1}},
        {"select Id, N, Name from Items order by N, Name desc", {}, true, {}},
        {"select Id, Name from Items order by Name collate nocase, Id", {}, true, {}},
        {"select Id, lower(Code) from Items order by Code", {}, false, {1}},
        {"select Id, lower(Code) from Items order by Code desc nulls first", {}, false, {1}},
        {"select t.Id, t.Price from Items t order by t.Price desc, t.Id", {}, true, {}},
        {"select Id from Items where N = 3 or N is null order by Id", {}, true, {}},
        {"select Id, ? as Tag, Price from Items where Price > ? or Name like ? order by Price",
         {QStringLiteral("tag"), 1.0, QStringLiteral("b%")},
         false,
         {1, 2}},
        {"select \"Id\", [Odd Name] from \"Items\" as \"it\" order by \"it\".\"Odd Name\" desc, `Id`", {}, true, {}},
        {"select Id, lower(Name) from Items order by lower(Name) desc", {}, false, {1}},
        {"select Id from main.Items order by Id desc", {}, true, {}},
        {"select all * from Items indexed by ItemsByN where N > ? order by N", {1}, false, {1}},
        {"select Id, N, Price from Items not indexed order by N desc nulls first, Price nulls last", {}, false, {1, 2}},
        {"select Id, Price from Items order by Price", {}, false, {1}},
        {"select Id, -N from Items order by N desc", {}, false, {1}},
        {"select Id, min(N, Id) from Items order by min(N, Id), Id", {}, true, {}},
        {"select Id, (select max(X) from Other) as M from Items where Id in (select Id from Items where N > 1)"
         " order by Id",
         {},
         true,
         {}},
        {"select Id /* the key */ from Items -- all of them\n where Name <> 'x;y' order by Id; -- done", {}, true, {}},
    };
    for (const auto &Case : Cases) {
        const QString Statement = QString::fromUtf8(Case.Statement);
        SCOPED_TRACE(Case.Statement);
        // Of judges the text alone. ConfirmedBy then asks the open database about what the text
        // can't tell, so both have to agree before batches are read.
        const std::optional<TResumableRead> Read = TResumableRead::Of(Statement);
        ASSERT_TRUE(Read.has_value());
        EXPECT_TRUE(Read->ConfirmedBy(Handle()));
        // As the dataset runs it: without what follows the statement, which the driver refuses.
        const QString AsRun = ReadingStatement(Db.Database(), Statement);
        const int Own = ColumnCount(Db.Database(), AsRun, Case.Values);
        const TRows Reference = Rows(Db.Database(), AsRun, Case.Values, Own, 0).Rows;
        // At least three rows fill the first batch even at size 3, so After is put to use for
        // every size.
        ASSERT_GT(Reference.size(), 2);
        for (const int Size : {1, 2, 3}) {
            SCOPED_TRACE(Size);
            TRows Batched;
            TResumeBatch Batch = Read->First(Case.Values, Size);
            // At size 1 the 11 rows of the whole table take 12 batches, the last one empty, and
            // the loop allows exactly 12. The bound also ends a resume that never moves on, whose
            // surplus rows then fail the comparison.
            for (int Batches = 0; Batches <= Reference.size(); ++Batches) {
                const TResult Result = Rows(Db.Database(), Batch.Statement, Batch.Values, Own, Read->KeyCount());
                Batched += Result.Rows;
                EXPECT_EQ(WriteFromElsewhere(), QString());
                // A short batch means the rows are used up: 11 rows at size 3 come as 3, 3, 3 and
                // 2. When the count divides evenly, one more empty batch ends the loop. Past this
                // check the batch has at least one row, so Keys.last() is valid.
                if (Result.Rows.size() < Size)
                    break;
                // The statement's own values are handed over again, since every batch is a new
                // statement with all its parameters to bind.
                Batch = Read->After(Case.Values, Result.Keys.last(), Size);
            }
            if (Case.FullyOrdered) {
                EXPECT_EQ(Batched, Reference);
            } else {
                // The first check finds lost or repeated rows whatever their order, the second
                // finds a wrong sort order. Either one alone would miss what the other catches.
                EXPECT_EQ(Sorted(Batched), Sorted(Reference));
                EXPECT_EQ(Columns(Batched, Case.SortKeys), Columns(Reference, Case.SortKeys));
            }
        }
    }
}

// The probe of the test above can fail: a statement read only halfway holds the file.
TEST_F(resumable_read, a_statement_left_open_keeps_others_from_writing)
{
    QSqlQuery Open(Db.Database());
    Open.setForwardOnly(true);
    ASSERT_TRUE(Open.exec(QStringLiteral("select Id from Items")));
    ASSERT_TRUE(Open.next());
    EXPECT_TRUE(WriteFromElsewhere().contains(QStringLiteral("database is locked")));
    // Ends the read while Open still exists. The same write now succeeds, so it was the unfinished
    // read that blocked it.
    Open.finish();
    EXPECT_EQ(WriteFromElsewhere(), QString());
}

// Checks the generated SQL and bound values without a database. Keys are the values of the sort
// terms in order, then the rowid, which breaks ties so that every row has a position of its own.
// An aliased table has to be addressed by its alias, hence t._rowid_ for "T t".
TEST(resumable_read_text, batches_append_the_keys_and_resume_behind_the_last_row)
{
    const struct {
        const char *Statement;
        QVariantList LastKeys;
        const char *First;
        // The statement's own condition goes into parentheses because "and" binds tighter than
        // "or": in "A = ? or B and ..." a row with A = ? would pass whatever its position, and
        // come again in every batch.
        const char *After;
        // A key is bound as often as its condition names it. After ("x", 5) in descending order
        // come smaller names, nulls, and equal names with a rowid above 5, so "x" is bound twice
        // and 5 once. After a null name only nulls with a higher rowid remain, so the null itself
        // isn't bound and 5 is the only value.
        QVariantList AfterValues; // behind the statement's own value "v", before the limit 10
    } Cases[] = {
        {"select * from T",
         {7},
         "select *, T._rowid_ from T order by T._rowid_ limit ?",
         "select *, T._rowid_ from T where T._rowid_ > ? order by T._rowid_ limit ?",
         {7}},
        {"select Name from T t where A = ? or B order by Name desc",
         {QStringLiteral("x"), 5},
         "select Name, (Name), t._rowid_ from T t where A = ? or B order by Name desc, t._rowid_ limit ?",
         "select Name, (Name), t._rowid_ from T t where (A = ? or B) and ((Name) < ? or (Name) is null or (Name) = ?"
         " and (t._rowid_ > ?)) order by Name desc, t._rowid_ limit ?",
         {QStringLiteral("x"), QStringLiteral("x"), 5}},
        {"select Name from T t where A = ? or B order by Name desc",
         {QVariant(), 5},
         "select Name, (Name), t._rowid_ from T t where A = ? or B order by Name desc, t._rowid_ limit ?",
         "select Name, (Name), t._rowid_ from T t where (A = ? or B) and ((Name) is null and (t._rowid_ > ?))"
         " order by Name desc, t._rowid_ limit ?",
         {5}},
        {"select a from s.T where ? order by a collate nocase, b desc nulls first;",
         {3, QVariant(), 9},
         "select a, (a collate nocase), (b), s.T._rowid_ from s.T where ?"
         " order by a collate nocase, b desc nulls first, s.T._rowid_ limit ?",
         "select a, (a collate nocase), (b), s.T._rowid_ from s.T where (?) and ((a collate nocase) >= ? and"
         " ((a collate nocase) > ? or (a collate nocase) = ? and"
         " ((b) is not null or (b) is null and (s.T._rowid_ > ?))))"
         " order by a collate nocase, b desc nulls first, s.T._rowid_ limit ?",
         {3, 3, 3, 9}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Statement);
        const std::optional<TResumableRead> Read = TResumableRead::Of(QString::fromUtf8(Case.Statement));
        ASSERT_TRUE(Read.has_value());
        // One key for each sort term and one for the rowid: no order by gives 1, "order by a, b"
        // gives 3.
        EXPECT_EQ(Read->KeyCount(), Case.LastKeys.size());
        const QVariantList Own{QStringLiteral("v")};
        const TResumeBatch First = Read->First(Own, 10);
        EXPECT_EQ(First.Statement, QString::fromUtf8(Case.First));
        EXPECT_EQ(First.Values, (QVariantList{QStringLiteral("v"), 10}));
        const TResumeBatch After = Read->After(Own, Case.LastKeys, 10);
        EXPECT_EQ(After.Statement, QString::fromUtf8(Case.After));
        EXPECT_EQ(After.Values, Own + Case.AfterValues + QVariantList{10});
    }
}

// Grouped, distinct and compound rows have no single rowid to resume behind, and joins have
// several. Of has to refuse all of these from the text, before anything is prepared.
TEST(resumable_read_text, statements_it_cannot_resume_exactly_are_left_alone)
{
    // Some orders change their meaning when repeated as a condition. "order by 1" names the first
    // column, but (1) is a constant. In "select Id as N, N as Id" the order by N means the alias,
    // while N in a where clause means the column. random() gives a new value each time.
    const char *const Statements[] = {
        "select distinct N from Items",
        "select count(*) from Items",
        "select max(N) from Items",
        "select abs(max(N)) from Items where Id > 1",
        "select \"count\"(*) from Items",
        "select group_concat(Name) from Items",
        "select Id from Items order by count(*)",
        "select Id, sum(N) over () from Items",
        "select Id from Items window w as (order by Id)",
        "select Id from Items, Other",
        "select Id from Items join Other on 1",
        "select Id from Items t left join Other o on 1",
        "select Id from Items natural join Other",
        "select * from (select Id from Items)",
        "select * from json_each('[1]')",
        "with T as (select 1) select * from Items",
        "select N from Items group by N",
        "select N from Items where N > 1 group by N having count(*) > 1",
        "select Id from Items union select X from Other",
        "select Id from Items where N > 1 except select X from Other",
        "select Id from Items limit 5",
        "select Id from Items order by Id limit 5 offset 2",
        "select Id from Items order by 1",
        "select Id from Items order by (2) collate nocase desc",
        "select Id from Items order by Name = ?",
        "select Id from Items where Id = ?1",
        "select Id from Items where Id = :id",
        "select Id from Items where Id = @id",
        "select Id from Items where Id = $id",
        "select Id as N, N as Id from Items order by N",
        "select Id, Name N from Items order by N",
        "select Id from Items order by random()",
        "select Id from Items order by julianday('now') - Id",
        "select 1",
        "values (1)",
        "select Id from Items; select 1",
        "select Id from Items where Name = 'unclosed",
        "select Id from Items where (Id = 1",
        "select Id from Items order by Id nulls sideways",
        "explain select Id from Items",
        "",
    };
    for (const char *Statement : Statements) {
        SCOPED_TRACE(Statement);
        EXPECT_FALSE(TResumableRead::Of(QString::fromUtf8(Statement)).has_value());
    }
}

// An aggregate that only this connection knows: what a host's extension would add.
void CountNothing(sqlite3_context *, int, sqlite3_value **)
{
}
// SQLite calls this at the end of each group to get the aggregate's result.
void GiveNull(sqlite3_context *Context)
{
    sqlite3_result_null(Context);
}

TEST_F(resumable_read, sqlite_confirms_only_tables_with_their_own_rowid_read_row_by_row)
{
    // A view has no rowid of its own, and a table made "without rowid" has none at all. In
    // Shadowed an ordinary column takes the name _rowid_, so it hides the real one and may hold
    // duplicates or nulls. In Aliased the integer primary key is the rowid itself, which does no
    // harm.
    Db.Exec(QStringLiteral("create view ItemsView as select Id, N from Items"));
    Db.Exec(QStringLiteral("create table Keyed (K text primary key, V integer) without rowid"));
    Db.Exec(QStringLiteral("create table Shadowed (_rowid_ text, V integer)"));
    Db.Exec(QStringLiteral("create table Aliased (Id integer primary key, V integer)"));
    // A step and a final function without a plain one make this an aggregate. Of accepts
    // "median(N)" though it refuses "max(N)", so it is up to ConfirmedBy to learn from the
    // connection that the rows would be folded into one.
    ASSERT_EQ(sqlite3_create_function_v2(Handle(), "median", 1, SQLITE_UTF8, nullptr, nullptr, CountNothing, GiveNull,
                                         nullptr),
              SQLITE_OK);
    const struct {
        const char *Statement;
        bool Confirmed;
    } Cases[] = {
        {"select Id, N from Items where N > 1 order by N", true},
        {"select V from Aliased order by V desc", true},
        {"select * from main.Items i", true},
        {"select Id, N from ItemsView order by N", false},
        {"select K, V from Keyed order by V", false},
        {"select V from Shadowed", false},
        {"select median(N) from Items", false},
        {"select Id from NoSuchTable", false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Statement);
        const std::optional<TResumableRead> Read = TResumableRead::Of(QString::fromUtf8(Case.Statement));
        // Every statement here passes the check of the text, even the one on a missing table, so
        // the outcome below is due to ConfirmedBy alone.
        ASSERT_TRUE(Read.has_value());
        EXPECT_EQ(Read->ConfirmedBy(Handle()), Case.Confirmed);
    }
}

} // namespace
