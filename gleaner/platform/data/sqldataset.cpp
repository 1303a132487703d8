/*
 * Runs a statement on an engine thread while the interface thread waits modally, and serves the
 * rows it brings back. InternalOpen starts the engine, reads the first rows into FAhead and sets
 * up the fields; FetchMore moves rows from FAhead to FRows, where Value finds them, and calls
 * ReadAhead when FAhead is empty. Both reads wait in RunOnEngine, during which the dataset may be
 * closed or destroyed, so a caller must not touch members once it has returned false. ShutEngine
 * ends the thread or gives it up to end by itself.
 */
#include "gleaner/platform/data/sqldataset.h"

#include "gleaner/platform/application/modalwait_p.h"
#include "gleaner/platform/data/abandonedengines_p.h"
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/data/driversettings_p.h"
#include "gleaner/platform/data/enginethread_p.h"
#include "gleaner/platform/data/fieldvalue_p.h"
#include "gleaner/platform/data/sqlcolumntypes_p.h"
#include "gleaner/platform/data/sqlreader_p.h"
#include "gleaner/platform/data/statementcancel_p.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QPointer>

namespace Gleaner {

GLEANER_REGISTER_COMPONENT(TSqlDataSet);

namespace {

// What Open reads ahead: a grid's first screen, so that the wait for the statement's first rows
// (a search that matches little scans the whole table for them) is part of Open.
constexpr int FirstRows = 100;

// Shared by the engine's work and the waiting call, so it lasts as long as either needs it: an
// engine given up can still write its rows here.
struct TReadBatch {
    std::vector<TSqlColumn> Columns;
    std::vector<TSqlRow> Rows;
    bool More = false;
};

} // namespace

TSqlDataSet::TSqlDataSet(QObject *Owner)
    : TDataSet(Owner)
{
}

TSqlDataSet::~TSqlDataSet()
{
    // Close has to run here, while this class's overrides can still be called. ShutEngine then
    // ends an engine that is still there and returns at once if there is none.
    Close();
    ShutEngine(CancelAnswerTime);
}

void TSqlDataSet::SetConnectionString(const QString &Value)
{
    if (!Value.isEmpty())
        CheckDriverSettings(ParseConnectionString(Value));
    FConnectionString = Value;
}

int TSqlDataSet::FetchMore(int MaxRows)
{
    if (FWaiting) // a view asking again while the engine reads for it
        return 0;
    int Read = 0;
    while (Read < MaxRows) {
        if (FAhead.empty()) {
            if (!FEngineHasMore)
                break;
            // Only the missing rows are asked for: with 100 rows ahead, FetchMore(150) takes those
            // and then requests 50. On false the dataset may be gone, so nothing but the throw
            // follows.
            if (!ReadAhead(MaxRows - Read))
                throw EDatabaseError(CancelledMessage());
            continue;
        }
        AppendRow(FAhead.front());
        FAhead.pop_front();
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
    // The engine is already set while Open waits modally, so a second Open made during that wait
    // is refused.
    if (FEngine)
        throw EDatabaseError(QStringLiteral("The dataset is still opening"));
    // Before the connection string is read, as ever: no thread is started for nothing to run.
    if (FCommandText.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("CommandText is empty"));
    const TConnectionSettings Settings = ParseConnectionString(FConnectionString);
    if (AbandonedEnginesRunning() >= MaxAbandonedEngines)
        throw EDatabaseError(QStringLiteral("%1 cancelled searches are still waiting for their database to answer; "
                                            "a new search can start once one of them has ended")
                                 .arg(MaxAbandonedEngines));
    FEngine = std::make_unique<TEngineThread>();
    // The outer pointer is shared with the engine's work; the inner one is filled and emptied on
    // the engine thread, so the reader lives and dies there.
    FReader = std::make_shared<std::unique_ptr<TSqlReader>>();
    const auto Opened = std::make_shared<TReadBatch>();
    bool Alive = false;
    try {
        Alive = RunOnEngine([Reader = FReader, Settings, Text = FCommandText, Values = FBoundValues,
                             &Cancel = FEngine->Cancel(), Opened] {
            *Reader = std::make_unique<TSqlReader>(Settings, Text, Values, Cancel);
            Opened->Columns = (*Reader)->Columns();
            Opened->Rows = (*Reader)->Read(FirstRows);
            Opened->More = !(*Reader)->AtEnd();
        });
        if (Alive) {
            if (Fields().Count() == 0)
                CreateFieldsFromColumns(Opened->Columns);
            else
                MatchPersistentFields(Opened->Columns);
            FAhead.assign(std::make_move_iterator(Opened->Rows.begin()), std::make_move_iterator(Opened->Rows.end()));
            FEngineHasMore = Opened->More;
        }
    } catch (...) {
        InternalClose();
        throw;
    }
    // This stands outside the try block because the dataset may be destroyed by now, and the
    // handler's InternalClose would touch it.
    if (!Alive)
        throw EDatabaseError(CancelledMessage());
}

bool TSqlDataSet::RunOnEngine(std::function<void()> Work)
{
    const QPointer<TSqlDataSet> Alive(this);
    const quint64 Closes = FCloses;
    const std::shared_ptr<TEngineCall> Call = FEngine->Post(std::move(Work));
    FWaiting = true;
    const bool Done = WaitModally(*Call);
    // Alive is tested first because FCloses belongs to an object that may be gone. The counter
    // also reveals a close followed by a new Open, whose FWaiting must then be left alone.
    if (!Alive || FCloses != Closes)
        return false;
    FWaiting = false;
    if (!Done) {
        ShutEngine(0);
        throw EDatabaseError(CancelledMessage());
    }
    Call->RethrowError();
    return true;
}

bool TSqlDataSet::ReadAhead(int MaxRows)
{
    const auto Batch = std::make_shared<TReadBatch>();
    try {
        if (!RunOnEngine([Reader = FReader, Batch, MaxRows] {
                Batch->Rows = (*Reader)->Read(MaxRows);
                Batch->More = !(*Reader)->AtEnd();
            }))
            return false;
    } catch (...) {
        // A cancel may also have removed FEngine; with the flag false, FetchMore stops before it
        // would use it.
        FEngineHasMore = false; // a reader that failed reads no more
        throw;
    }
    for (TSqlRow &Row : Batch->Rows)
        FAhead.push_back(std::move(Row));
    FEngineHasMore = Batch->More;
    return true;
}

void TSqlDataSet::InternalClose()
{
    ++FCloses;
    FRows.clear();
    FAhead.clear();
    FEngineHasMore = false;
    FFieldIndex.clear();
    FColumnOfField.clear();
    ShutEngine(CancelAnswerTime);
}

void TSqlDataSet::ShutEngine(int Milliseconds)
{
    if (!FEngine)
        return;
    if (FWaiting) // closed or destroyed while a call waits for its statement
        FEngine->Cancel().Request();
    FWaiting = false;
    // A Qt SQL connection may be used only from the thread that created it, so the reader is
    // destroyed there. The work holds its own share, which lets FReader be reset below.
    FEngine->Post([Reader = FReader] { Reader->reset(); });
    if (!FEngine->End(Milliseconds)) {
        FEngine->GiveUp();
        KeepUntilEnded(std::move(FEngine));
    }
    FEngine.reset();
    FReader.reset();
}

void TSqlDataSet::AppendRow(const QVariantList &Values)
{
    QList<QVariant> Row;
    Row.reserve(static_cast<qsizetype>(FColumnOfField.size()));
    for (std::size_t Index = 0; Index < FColumnOfField.size(); ++Index) {
        const TField *Field = Fields().Fields(static_cast<int>(Index));
        // Values is in column order, the stored row in field order: with FColumnOfField {2, 0} it
        // holds column 2, then column 0.
        Row << FieldValue(Field->DataType(), Values[FColumnOfField[Index]]);
    }
    FRows.push_back(std::move(Row));
}

void TSqlDataSet::MatchPersistentFields(const std::vector<TSqlColumn> &Columns)
{
    for (int Index = 0; Index < Fields().Count(); ++Index) {
        const TField *Field = Fields().Fields(Index);
        const auto Column = std::find_if(Columns.begin(), Columns.end(), [&](const TSqlColumn &Candidate) {
            return Candidate.Name.compare(Field->FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (Column == Columns.end())
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(Field->FieldName()));
        FColumnOfField.push_back(static_cast<int>(Column - Columns.begin()));
        FFieldIndex.insert(Field, Index);
    }
}

void TSqlDataSet::CreateFieldsFromColumns(const std::vector<TSqlColumn> &Columns)
{
    for (int Column = 0; Column < static_cast<int>(Columns.size()); ++Column) {
        const TColumnType &Type = Columns[Column].Type;
        TField *Field = CreateField(Columns[Column].Name, Type.DataType);
        if (Type.Size > 0)
            Field->SetDisplayWidth(Type.Size);
        FColumnOfField.push_back(Column);
        // Field and column numbers agree because InternalOpen calls this only when there are no
        // fields yet.
        FFieldIndex.insert(Field, Column);
    }
}

} // namespace Gleaner
