// Reading a SQLite statement's rows in batches without holding a statement open between them: an
// open statement keeps its SHARED lock on a file in rollback-journal mode, so that no other program
// can write while a grid shows the first rows of a big table. Each batch is a statement of its own
// that goes on behind the last row read by its position (its sort keys, then its rowid) rather than
// by OFFSET, so that a late batch costs what the first one does. Only statements over one table
// whose rows can be told apart that way are resumed; for the others Of() gives none and the caller
// keeps one statement open as before.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3;

namespace Gleaner {

/// The statement of one batch and the values of its "?", in their order.
struct TResumeBatch {
    QString Statement;
    QVariantList Values;
};

class TResumableRead {
public:
    /// The resumable form of Statement (SQLite syntax), or none when its shape is not one this
    /// resumes exactly. Resumed: select [all] <list> from <table> [[as] alias] [indexed by x |
    /// not indexed] [where <cond>] [order by <keys>] [;], with "?" in the list and the condition.
    /// None for joins, a subquery or table-valued function in FROM, WITH, DISTINCT, GROUP BY,
    /// HAVING, WINDOW, aggregates and window functions in the list or the keys, compounds,
    /// LIMIT/OFFSET, ORDER BY a column number or a result alias, "?" in ORDER BY, keys that
    /// change between statements (random(), the current time), named or numbered parameters.
    /// Text cannot tell whether the table has a rowid (a view, a WITHOUT ROWID table) or knows
    /// every aggregate a connection has: ask ConfirmedBy(), or prepare First() and keep the old
    /// way when it does not compile.
    static std::optional<TResumableRead> Of(const QString &Statement);

    /// How many key columns each batch statement returns after the statement's own columns: one
    /// for each ORDER BY key, then the rowid.
    int KeyCount() const { return static_cast<int>(FKeys.size()) + 1; }

    /// The first batch: the statement with its key columns appended, ordered by its sort keys
    /// then the rowid, "limit ?" bound to Limit. StatementValues are the statement's own "?"
    /// values, in their order.
    TResumeBatch First(const QVariantList &StatementValues, int Limit) const;

    /// The batch after the row whose key columns held LastKeys (KeyCount() values, as the driver
    /// gave them). A batch with fewer than Limit rows was the last.
    TResumeBatch After(const QVariantList &StatementValues, const QVariantList &LastKeys, int Limit) const;

    /// Whether SQLite confirms on Connection what the text cannot show: the table has a rowid of
    /// its own (not a view, not WITHOUT ROWID, no column of its own named _rowid_) and the
    /// statement gives one row for each row of the table (no aggregate function that only the
    /// connection knows). Compiles the batch statement and runs it with a condition no row meets;
    /// false also when SQLite cannot answer (the file is locked). EDatabaseError when SQLite's
    /// library cannot be loaded.
    bool ConfirmedBy(sqlite3 *Connection) const;

private:
    struct TKey {
        QString Expression; ///< as written, COLLATE included
        bool Descending;
        bool NullsFirst; ///< given, or SQLite's own: first ascending, last descending
    };

    TResumableRead() = default;
    /// The batch statement without its limit; Predicate (none when empty) is added to the
    /// statement's condition.
    QString Statement(const QString &Predicate) const;

    QString FSelect; ///< "select [all] <list>"
    QString FFrom;   ///< "from <table> ...", up to the condition
    QString FCondition;
    QString FOrderBy; ///< the keys as written, with their directions
    QString FRowid;   ///< the rowid qualified by the table's alias or name
    QString FSchema;  ///< the table's schema and name, unquoted, for asking SQLite
    QString FTable;
    QList<TKey> FKeys;
};

} // namespace Gleaner
