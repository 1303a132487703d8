#include "gleaner/platform/data/sqlreader_p.h"

#include "gleaner/platform/data/abandonedresult_p.h"
#include "gleaner/platform/data/boundvalues_p.h"
#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/data/placeholders_p.h"
#include "gleaner/platform/data/readingstatement_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/data/statementcancel_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace Gleaner {

namespace {

// A dataset reads a database that is there. SQLite would create a missing file on the way and
// then report a missing table, which names the wrong fault. Whether it is there SQLite answers
// itself, for every form of name it reads (a path, a "file:" URI, ":memory:"): a read-only open
// never creates anything.
void RequireExistingSqliteFile(const TConnectionSettings &Settings)
{
    const int UriFlag = Settings.Options.contains(QStringLiteral("QSQLITE_OPEN_URI")) ? SQLITE_OPEN_URI : 0;
    const TSqliteClient &Sqlite = SqliteClient();
    sqlite3 *Probe = nullptr;
    const int Code = Sqlite.open_v2(Settings.Database.toUtf8().constData(), &Probe, SQLITE_OPEN_READONLY | UriFlag,
                                    nullptr);
    Sqlite.close(Probe);
    // Something under that name that SQLite cannot open (a directory, say) is not missing: the
    // driver's open says what it is.
    if (Code == SQLITE_OK || QFileInfo::exists(Settings.Database))
        return;
    throw EDatabaseError(QStringLiteral("Database file '%1' not found").arg(ShownText(Settings.Database)));
}

void RequireExistingDatabase(const TConnectionSettings &Settings)
{
    switch (EngineRulesOfDriver(Settings.Driver).Database) {
    case TDatabaseSetting::SqliteFile:
        RequireExistingSqliteFile(Settings);
        break;
    case TDatabaseSetting::AsGiven:
    case TDatabaseSetting::DatabaseName: // the server refuses a missing database itself
        break;
    }
}

void ThrowIfCancelled(const TStatementCancel &Cancel)
{
    if (Cancel.Requested())
        throw EDatabaseError(CancelledMessage());
}

} // namespace

TSqlReader::TSqlReader(const TConnectionSettings &Settings, const QString &CommandText, const QVariantList &BoundValues,
                       TStatementCancel &Cancel)
    : FCancel(Cancel)
    , FBoundValues(BoundValues)
{
    try {
        RequireExistingDatabase(Settings);
        ThrowIfCancelled(FCancel);
        FConnection = std::make_unique<TSqlConnection>(Settings);
        if (!FBoundValues.isEmpty())
            RequireBoundValuesKeptApart(FConnection->Database());
        FCancel.Arm(FConnection->Database(), Settings);
        ThrowIfCancelled(FCancel);
        const QString Statement = CheckedStatement(CommandText);
        if (StartResumable(Statement))
            return;
        BeginReadOnlyTransaction(FConnection->Database());
        FInTransaction = true;
        FQuery.emplace(FConnection->Database());
        FQuery->setForwardOnly(true);
        ThrowIfCancelled(FCancel);
        if (!Run(Statement))
            Fail(FQuery->lastError());
        if (!FQuery->isSelect()) // a driver that cannot check the statement before
            throw EDatabaseError(QStringLiteral("CommandText does not return a result set"));
        FColumns = ResultColumns(*FQuery);
        // Nothing is left for the transaction to guard once the driver holds every row.
        if (ReadOnlyTransactionEndsWithRun(FConnection->Database()))
            EndTransaction();
    } catch (const EDatabaseError &) {
        Release();
        // The engine's words for what the cancel stopped (a lock wait, a connection given up) are
        // the cancel's.
        ThrowIfCancelled(FCancel);
        throw;
    } catch (...) {
        Release();
        throw;
    }
}

TSqlReader::~TSqlReader()
{
    Release();
}

std::vector<TSqlRow> TSqlReader::Read(int MaxRows)
{
    if (FResumable)
        return ReadResumed(MaxRows);
    std::vector<TSqlRow> Rows;
    const int Columns = static_cast<int>(FColumns.size());
    while (FQuery && static_cast<int>(Rows.size()) < MaxRows) {
        if (FCancel.Requested()) {
            Release();
            throw EDatabaseError(CancelledMessage());
        }
        if (!FOnUnreadRow && !NextRow())
            break;
        FOnUnreadRow = false;
        TSqlRow Row;
        Row.reserve(Columns);
        for (int Column = 0; Column < Columns; ++Column)
            Row << FQuery->value(Column);
        Rows.push_back(std::move(Row));
    }
    // One row ahead: a read whose last row this was ends now, not at a next call that a grid
    // showing every row never makes.
    if (FQuery && !FOnUnreadRow)
        NextRow();
    return Rows;
}

bool TSqlReader::NextRow()
{
    FOnUnreadRow = FQuery->next();
    if (FOnUnreadRow)
        return true;
    // The read is over: its transaction ends (a server would otherwise hold the session idle in
    // it, and the locks of what it read, while the rows are on show), before the statement is
    // freed, which a failure's aborted transaction would refuse.
    const QSqlError Error = FQuery->lastError();
    FQuery->finish();
    EndTransaction();
    FQuery.reset(); // frees the driver's statement as soon as the rows are all read
    if (Error.isValid())
        Fail(Error);
    return false;
}

bool TSqlReader::StartResumable(const QString &Statement)
{
    const QSqlDatabase Database = FConnection->Database();
    switch (EngineRulesOfDriver(Database.driverName()).Read) {
    case TReadWay::OneStatement:
        return false;
    case TReadWay::ResumedBatches:
        break;
    }
    std::optional<TResumableRead> Resumable = TResumableRead::Of(Statement);
    sqlite3 *Connection = NativeHandle<sqlite3>(Database, "sqlite3*");
    if (!Resumable || Connection == nullptr || !Resumable->ConfirmedBy(Connection))
        return false;
    // The columns come from a batch that reads no row; the batches' key columns are the reader's.
    const TResumeBatch None = Resumable->First(FBoundValues, 0);
    QSqlQuery Probe(Database);
    Probe.setForwardOnly(true);
    if (!Probe.prepare(None.Statement))
        return false;
    for (const QVariant &Value : None.Values)
        Probe.addBindValue(Value);
    if (!Probe.exec())
        Fail(Probe.lastError());
    FColumns = ResultColumns(Probe);
    FColumns.resize(FColumns.size() - static_cast<std::size_t>(Resumable->KeyCount()));
    FResumable = std::move(Resumable);
    return true;
}

std::vector<TSqlRow> TSqlReader::ReadResumed(int MaxRows)
{
    std::vector<TSqlRow> Rows;
    if (FResumedToEnd || MaxRows <= 0)
        return Rows;
    ThrowIfCancelled(FCancel);
    const TResumeBatch Batch = FLastKeys.isEmpty() ? FResumable->First(FBoundValues, MaxRows)
                                                   : FResumable->After(FBoundValues, FLastKeys, MaxRows);
    // The batch's statement lives only as long as this call: no lock outlasts it.
    QSqlQuery Query(FConnection->Database());
    Query.setForwardOnly(true);
    if (!Query.prepare(Batch.Statement))
        Fail(Query.lastError());
    for (const QVariant &Value : Batch.Values)
        Query.addBindValue(Value);
    if (!Query.exec())
        Fail(Query.lastError());
    const int Columns = static_cast<int>(FColumns.size());
    const int Keys = FResumable->KeyCount();
    while (Query.next()) {
        TSqlRow Row;
        Row.reserve(Columns);
        for (int Column = 0; Column < Columns; ++Column)
            Row << Query.value(Column);
        Rows.push_back(std::move(Row));
        FLastKeys.clear();
        for (int Key = 0; Key < Keys; ++Key)
            FLastKeys << Query.value(Columns + Key);
    }
    if (Query.lastError().isValid())
        Fail(Query.lastError());
    ThrowIfCancelled(FCancel);
    FResumedToEnd = static_cast<int>(Rows.size()) < MaxRows;
    return Rows;
}

QString TSqlReader::CheckedStatement(const QString &CommandText) const
{
    const QSqlDatabase Database = FConnection->Database();
    const TSqlDialect *Dialect = DialectOfDriver(Database.driverName());
    // A driver that no description names gets the statement as it is: nothing is known of how
    // it reads the placeholders.
    if (FBoundValues.isEmpty() || !Dialect)
        return ReadingStatement(Database, CommandText);
    const QString Bindable = BindableStatement(CommandText, *Dialect);
    switch (Dialect->Engine.Placeholders) {
    case TPlaceholderForm::QuestionMarks:
        return ReadingStatement(Database, Bindable);
    case TPlaceholderForm::DollarNumbers:
        break;
    }
    // The engine knows no "?": its check gets the statement as Qt's driver prepares it, with $1,
    // $2, ... in their places.
    QString Numbered = Bindable;
    const QList<qsizetype> Positions = PlaceholderPositions(Bindable, Dialect->Lexis);
    for (qsizetype Index = Positions.size() - 1; Index >= 0; --Index)
        Numbered.replace(Positions[Index], 1, u'$' + QString::number(Index + 1));
    ReadingStatement(Database, Numbered);
    return Bindable;
}

bool TSqlReader::Run(const QString &Statement)
{
    if (FBoundValues.isEmpty())
        return FQuery->exec(Statement);
    if (!FQuery->prepare(Statement))
        return false;
    for (const QVariant &Value : FBoundValues)
        FQuery->addBindValue(Value);
    return FQuery->exec();
}

void TSqlReader::Fail(const QSqlError &Error) const
{
    // A stopped statement fails with the engine's own words for it ("interrupted", "canceling
    // statement due to user request", "Query execution was interrupted").
    ThrowIfCancelled(FCancel);
    throw EDatabaseError(DriverMessage(Error));
}

void TSqlReader::Release()
{
    // Nothing below is to be stopped: the statement is over or being dropped.
    FCancel.Disarm();
    if (FQuery && FConnection) // rows left unread
        AbandonResult(FConnection->Database());
    if (FQuery)
        FQuery->finish();
    EndTransaction();
    FQuery.reset(); // before the connection, which must have no query left when it goes
    FConnection.reset();
}

void TSqlReader::EndTransaction()
{
    if (FInTransaction)
        EndReadOnlyTransaction(FConnection->Database());
    FInTransaction = false;
}

} // namespace Gleaner
