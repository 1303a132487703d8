// A dataset over Qt SQL: it runs CommandText on the database that ConnectionString names and
// hands out the result's rows as they are asked for, so a grid over a large table reads only what
// it shows. The engine works on a thread of the dataset's own (sqlreader.h, enginethread.h) while
// Open and FetchMore wait modally (modalwait.h): the windows go on painting, a long statement can
// be cancelled, and every object a host sees stays on the interface thread.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Gleaner {

class TEngineThread;
struct TSqlColumn;
class TSqlReader;

class GLEANER_EXPORT TSqlDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE SetConnectionString)
    Q_PROPERTY(QString CommandText READ CommandText WRITE SetCommandText)
public:
    explicit TSqlDataSet(QObject *Owner = nullptr);
    /// Closes the dataset; a statement still running (the dataset destroyed while Open or FetchMore
    /// waits for it) is cancelled first, and the waiting call raises EDatabaseError
    /// "The search was cancelled" without touching the dataset again. Returns within 100 ms, as
    /// Close does, when the server does not answer.
    ~TSqlDataSet() override;

    /// Which database to open, in the form connectionstring.h describes; empty by default.
    /// Setting a text that is not a valid connection string, or one whose settings do not suit
    /// its driver (driversettings.h), raises EDatabaseError and keeps the old value. A new value takes effect at the next Open.
    QString ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const QString &Value);
    /// The statement Open runs; empty by default. A new value takes effect at the next Open.
    QString CommandText() const { return FCommandText; }
    void SetCommandText(const QString &Value) { FCommandText = Value; }
    /// Values bound to the "?" placeholders of CommandText (those outside texts, quoted names and
    /// comments), in statement order, when Open runs it; none by default (the statement runs as it
    /// stands). Qt's PostgreSQL driver numbers every "?" outside quotes itself: there comments
    /// reach it without their "?" and quotes, and Open fails for a text holding what it would
    /// misread (a "?" or quote inside $$...$$, a quote escaped with a backslash in E'...'). Not
    /// stored in form files.
    QVariantList BoundValues() const { return FBoundValues; }
    void SetBoundValues(const QVariantList &Value) { FBoundValues = Value; }

    /// The rows of the result read so far; 0 while closed.
    int FetchedRowCount() const override { return static_cast<int>(FRows.size()); }
    /// Whether the open result may hold rows not read yet.
    bool CanFetchMore() const override { return !FAhead.empty() || FEngineHasMore; }
    /// Reads up to MaxRows further rows of the result, waiting modally while the engine reads.
    /// EDatabaseError with the driver's message when the database fails on the way, or "The search
    /// was cancelled" (within 100 ms of the cancel, whether the server answers or not); no more rows
    /// come then. 0 while an earlier call still waits.
    int FetchMore(int MaxRows) override;
    /// The value of Field in row Row of the result (see TDataSet::Value).
    QVariant Value(int Row, const TField *Field) const override;

    Q_INVOKABLE bool IsConnectionStringStored() const { return !FConnectionString.isEmpty(); }
    Q_INVOKABLE bool IsCommandTextStored() const { return !FCommandText.isEmpty(); }

protected:
    /// Runs CommandText as TSqlReader does (the check that it only reads, BoundValues, the
    /// read-only transaction on the servers) and reads ahead the result's first rows, waiting
    /// modally meanwhile, then sets up the fields: the persistent fields, each matched to the
    /// result column of its FieldName without regard to letter case, or else one field per column
    /// with the column's type. FetchedRowCount stays 0. EDatabaseError with the reader's messages
    /// ("The search was cancelled" when the user stopped it, within 100 ms whether the server
    /// answers or not, connecting or waiting for a SQLite lock included), or "Field '<name>' not
    /// found" for a persistent field without column; nothing stays connected then. Refused while
    /// MaxAbandonedEngines cancelled searches still wait for their server (abandonedengines.h).
    void InternalOpen() override;
    /// Lets go of the rows, the result and the connection; within 100 ms: a reader whose server does
    /// not answer by then is given up and ends on its own (enginethread.h).
    void InternalClose() override;

private:
    // Runs Work on the engine thread and waits for it, then raises what it raised. False when the
    // dataset was destroyed or closed meanwhile: the caller then leaves it as it is. A call that
    // the user cancelled and that does not end in the cancel's time gives the engine up and raises
    // CancelledMessage().
    bool RunOnEngine(std::function<void()> Work);
    // Has the engine read up to MaxRows further rows into FAhead; false as RunOnEngine.
    bool ReadAhead(int MaxRows);
    // Lets the reader go on its thread and ends the thread, waiting up to Milliseconds for it; a
    // thread that takes longer is given up.
    void ShutEngine(int Milliseconds);
    void MatchPersistentFields(const std::vector<TSqlColumn> &Columns);
    void CreateFieldsFromColumns(const std::vector<TSqlColumn> &Columns);
    void AppendRow(const QVariantList &Values);

    QString FConnectionString;
    QString FCommandText;
    QVariantList FBoundValues;
    // While open: the engine's thread and the reader that lives on it, touched there only. The
    // calls hold the reader too, so that a thread given up still has it to destroy.
    std::unique_ptr<TEngineThread> FEngine;
    std::shared_ptr<std::unique_ptr<TSqlReader>> FReader;
    bool FWaiting = false;
    // Counts the closes, so that a wait can tell that the dataset it waited for has closed.
    quint64 FCloses = 0;
    // Rows the engine has read that no FetchMore has taken yet, and whether it has more.
    std::deque<QVariantList> FAhead;
    bool FEngineHasMore = false;
    // For each field, in the order of Fields(), the result column it reads.
    std::vector<int> FColumnOfField;
    QHash<const TField *, int> FFieldIndex;
    std::vector<QList<QVariant>> FRows;
};

} // namespace Gleaner
