// The engine side of a SQL dataset: its own connection, the check of its statement, the run and
// the reading of the result's rows. Qt SQL connections belong to the thread that opened them, so
// a reader is made, used and destroyed on one thread; the dataset keeps it on a thread of its own
// (enginethread.h) and hands the rows to the user-interface thread. On SQLite a statement that
// can be resumed (resumableread.h) is read in batches that are each a statement of their own, so
// that no statement stays open, and no lock is held, between two reads.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/data/resumableread_p.h"
#include "gleaner/platform/data/sqlcolumntypes_p.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace Gleaner {

class TSqlConnection;
class TStatementCancel;

/// The values of one row, one per result column.
using TSqlRow = QVariantList;

class TSqlReader {
public:
    /// Connects, has the database check that CommandText is one statement that only reads (see
    /// readingstatement.h: nothing of a refused statement runs), and runs it with BoundValues bound,
    /// if any (the statement then as BindableStatement gives it for the driver, placeholders_p.h),
    /// on the servers in a read-only transaction that ends as soon as the rows are in memory: on
    /// MariaDB once it has run, on PostgreSQL with the last row read or the reader. Cancel can
    /// stop it from any thread from then on. EDatabaseError with the driver's message when the
    /// connection or the statement fails, the check's message, the message of
    /// RequireBoundValuesKeptApart (boundvalues.h) when BoundValues would not reach the engine as
    /// values, or CancelledMessage(); nothing stays connected then. CommandText is not empty.
    TSqlReader(const TConnectionSettings &Settings, const QString &CommandText, const QVariantList &BoundValues,
               TStatementCancel &Cancel);
    /// Stops the server sending rows left unread, ends the transaction and disconnects.
    ~TSqlReader();
    TSqlReader(const TSqlReader &) = delete;
    TSqlReader &operator=(const TSqlReader &) = delete;

    /// The result's columns with their names and types.
    const std::vector<TSqlColumn> &Columns() const { return FColumns; }
    /// Whether every row has been read. A read looks one row ahead, so this holds as soon as the
    /// last row is read.
    bool AtEnd() const { return FResumable ? FResumedToEnd : !FQuery.has_value(); }
    /// Up to MaxRows further rows. EDatabaseError with the driver's message when the database fails
    /// on the way, CancelledMessage() when it was stopped; no more rows are read then.
    std::vector<TSqlRow> Read(int MaxRows);

private:
    // The statement to run once the engine has checked that CommandText only reads.
    QString CheckedStatement(const QString &CommandText) const;
    // Runs Statement on FQuery, binding BoundValues when there are any.
    bool Run(const QString &Statement);
    // Moves FQuery to its next row, which is then unread; ends the read at the end of the result.
    bool NextRow();
    // Sets up reading Statement in batches when SQLite can resume it; false when it cannot.
    bool StartResumable(const QString &Statement);
    // Runs one batch statement of FResumable for up to MaxRows rows.
    std::vector<TSqlRow> ReadResumed(int MaxRows);
    // The error to raise for what the database said, or for the cancel that made it fail.
    [[noreturn]] void Fail(const QSqlError &Error) const;
    void EndTransaction();
    void Release();

    TStatementCancel &FCancel;
    QVariantList FBoundValues;
    std::unique_ptr<TSqlConnection> FConnection;
    // Present while the result may hold unread rows; forward-only, so the driver keeps no copy
    // of the rows behind the current one.
    std::optional<QSqlQuery> FQuery;
    // Whether FQuery stands on a row that Read has not given yet.
    bool FOnUnreadRow = false;
    std::vector<TSqlColumn> FColumns;
    bool FInTransaction = false;
    // A SQLite statement read in batches: where the next batch resumes, and whether one came
    // back short.
    std::optional<TResumableRead> FResumable;
    QVariantList FLastKeys;
    bool FResumedToEnd = false;
};

} // namespace Gleaner
