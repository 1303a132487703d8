#include "gleaner/platform/data/sqldataset.h"

#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/data/abandonedresult.h"
#include "gleaner/platform/data/clientlibraries.h"
#include "gleaner/platform/data/connectionstring.h"
#include "gleaner/platform/data/driversettings.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/data/fieldvalue.h"
#include "gleaner/platform/data/placeholders.h"
#include "gleaner/platform/data/readingstatement.h"
#include "gleaner/platform/data/sqlcolumntypes.h"
#include "gleaner/platform/data/sqlconnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

GLEANER_REGISTER_COMPONENT(TSqlDataSet);

namespace {

// A dataset reads a database that is there. SQLite would create a missing file on the way and
// then report a missing table, which names the wrong fault. Whether it is there SQLite answers
// itself, for every form of name it reads (a path, a "file:" URI, ":memory:"): a read-only open
// never creates anything.
void RequireExistingSqliteFile(const TConnectionSettings &Settings)
{
    if (EngineOfDriver(Settings.Driver) != TSqlEngine::SQLite)
        return;
    const int UriFlag = Settings.Options.contains(QStringLiteral("QSQLITE_OPEN_URI")) ? SQLITE_OPEN_URI : 0;
    const TSqliteClient &Sqlite = SqliteClient();
    sqlite3 *Probe = nullptr;
    const int Code = Sqlite.open_v2(Settings.Database.toUtf8().constData(), &Probe, SQLITE_OPEN_READONLY | UriFlag, nullptr);
    Sqlite.close(Probe);
    // Something under that name that SQLite cannot open (a directory, say) is not missing: the
    // driver's open says what it is.
    if (Code == SQLITE_OK || QFileInfo::exists(Settings.Database))
        return;
    throw EDatabaseError(QStringLiteral("Database file '%1' not found").arg(Settings.Database));
}

} // namespace

TSqlDataSet::TSqlDataSet(QObject *Owner)
    : TDataSet(Owner)
{
}

TSqlDataSet::~TSqlDataSet()
{
    Close();
}

void TSqlDataSet::SetConnectionString(const QString &Value)
{
    if (!Value.isEmpty())
        CheckDriverSettings(ParseConnectionString(Value));
    FConnectionString = Value;
}

int TSqlDataSet::FetchMore(int MaxRows)
{
    int Read = 0;
    while (FQuery && Read < MaxRows) {
        if (!FQuery->next()) {
            // The read is over: its transaction ends (a server would otherwise hold the session
            // idle in it while the rows are on show), before the statement is freed, which a
            // failure's aborted transaction would refuse.
            const QSqlError Error = FQuery->lastError();
            FQuery->finish();
            EndReadOnlyTransaction(FConnection->Database());
            FQuery.reset(); // frees the driver's statement as soon as the rows are all read
            if (Error.isValid())
                throw EDatabaseError(DriverMessage(Error));
            break;
        }
        QList<QVariant> Row;
        Row.reserve(static_cast<qsizetype>(FColumnOfField.size()));
        for (std::size_t Index = 0; Index < FColumnOfField.size(); ++Index) {
            const TField *Field = Fields().Fields(static_cast<int>(Index));
            Row << FieldValue(Field->DataType(), FQuery->value(FColumnOfField[Index]));
        }
        FRows.push_back(std::move(Row));
        ++Read;
    }
    return Read;
}

QVariant TSqlDataSet::Value(int Row, const TField *Field) const
{
    const auto Found = FFieldIndex.constFind(Field);
    if (Row < 0 || Row >= FetchedRowCount() || Found == FFieldIndex.constEnd())
        return {};
    return FRows[static_cast<std::size_t>(Row)][*Found];
}

void TSqlDataSet::InternalOpen()
{
    if (FCommandText.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("CommandText is empty"));
    try {
        const TConnectionSettings Settings = ParseConnectionString(FConnectionString);
        RequireExistingSqliteFile(Settings);
        FConnection = std::make_unique<TSqlConnection>(Settings);
        const QString Statement = CheckedStatement(FConnection->Database());
        BeginReadOnlyTransaction(FConnection->Database());
        FQuery.emplace(FConnection->Database());
        FQuery->setForwardOnly(true);
        if (!Run(Statement))
            throw EDatabaseError(DriverMessage(FQuery->lastError()));
        if (!FQuery->isSelect()) // a driver that cannot check the statement before
            throw EDatabaseError(QStringLiteral("CommandText does not return a result set"));
        if (Fields().Count() == 0)
            CreateFieldsFromColumns();
        else
            MatchPersistentFields();
    } catch (...) {
        InternalClose();
        throw;
    }
}

QString TSqlDataSet::CheckedStatement(const QSqlDatabase &Database) const
{
    if (FBoundValues.isEmpty() || EngineOfDriver(Database.driverName()) != TSqlEngine::PostgreSQL)
        return ReadingStatement(Database, FCommandText);
    // PostgreSQL knows no "?": its check gets the statement as Qt's driver prepares it, with $1,
    // $2, ... in their places.
    QString Numbered = FCommandText;
    const QList<qsizetype> Positions = PlaceholderPositions(FCommandText);
    for (qsizetype Index = Positions.size() - 1; Index >= 0; --Index)
        Numbered.replace(Positions[Index], 1, u'$' + QString::number(Index + 1));
    ReadingStatement(Database, Numbered);
    return FCommandText;
}

bool TSqlDataSet::Run(const QString &Statement)
{
    if (FBoundValues.isEmpty())
        return FQuery->exec(Statement);
    if (!FQuery->prepare(Statement))
        return false;
    for (const QVariant &Value : FBoundValues)
        FQuery->addBindValue(Value);
    return FQuery->exec();
}

void TSqlDataSet::InternalClose()
{
    FRows.clear();
    FFieldIndex.clear();
    FColumnOfField.clear();
    if (FQuery && FConnection) // rows left unread
        AbandonResult(FConnection->Database());
    if (FQuery)
        FQuery->finish();
    if (FConnection)
        EndReadOnlyTransaction(FConnection->Database());
    FQuery.reset(); // before the connection, which must have no query left when it goes
    FConnection.reset();
}

void TSqlDataSet::MatchPersistentFields()
{
    const QSqlRecord Record = FQuery->record();
    for (int Index = 0; Index < Fields().Count(); ++Index) {
        const TField *Field = Fields().Fields(Index);
        int Column = 0;
        while (Column < Record.count()
               && Record.fieldName(Column).compare(Field->FieldName(), Qt::CaseInsensitive) != 0)
            ++Column;
        if (Column == Record.count())
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(Field->FieldName()));
        FColumnOfField.push_back(Column);
        FFieldIndex.insert(Field, Index);
    }
}

void TSqlDataSet::CreateFieldsFromColumns()
{
    const std::vector<TSqlColumn> Columns = ResultColumns(*FQuery);
    for (int Column = 0; Column < static_cast<int>(Columns.size()); ++Column) {
        const TColumnType &Type = Columns[Column].Type;
        TField *Field = CreateField(Columns[Column].Name, Type.DataType);
        if (Type.Size > 0)
            Field->SetDisplayWidth(Type.Size);
        FColumnOfField.push_back(Column);
        FFieldIndex.insert(Field, Column);
    }
}
