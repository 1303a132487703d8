/*
 * Lets a user build a search condition in a dialog and puts it into SQL statements or Qt models.
 * The field definitions come from a dataset, query, model or table, and Execute lends them to the
 * dialog. A confirmed run is stored in three forms that belong together: plain text, text with
 * bound values, and the items from which the text can be built again. GetSQL runs the dialog
 * itself, while BoundSQL and ApplySearch use the stored forms, so a confirmed run or ReadSearch
 * must come first for them to add a condition. The conditions offered again in the next dialog are
 * a separate list.
 */
#include "gleaner/component/Gleaner.h"

#include "gleaner/component/glSearchDocument_p.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/component/glSplice.h"
#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/data/boundvalues_p.h"
#include "gleaner/platform/data/placeholders_p.h"
#include "gleaner/platform/data/sqlcolumntypes_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>

#include <algorithm>

namespace Gleaner {

GLEANER_REGISTER_COMPONENT(TGleaner);

// A table model's own filter and the filter ApplySearch last set on it.
struct TTableFilter {
    // Turns null when the model is destroyed, which is how ApplySearch finds the entries to drop.
    QPointer<QSqlTableModel> Model;
    QString Host;
    // Compared with the model's current filter: if they are equal, the host has not changed the
    // filter since the last search and Host still holds.
    QString Set;
};

namespace {

QString DateQuoteOf(TDatabaseType Dialect)
{
    return QString(QChar(DialectOf(Dialect).Literals.DateQuote));
}

} // namespace

TGleaner::TGleaner(QObject *Owner)
    : TComponent(Owner)
    , FCaption(FormCaption(Owner) + tr("快速查询---Brannock"))
    , FDataFields(std::make_unique<TDataFields>(this))
    , FSavedItems(std::make_unique<TQueryItemList>())
    , FQueryItems(std::make_unique<TQueryItemList>())
{
    SetDatabaseType(SQLServer);
}

// The saved conditions go before the field definitions (members are destroyed in reverse order).
// A running dialog borrows the definitions: it is closed as cancelled while they still exist.
TGleaner::~TGleaner()
{
    // Rejecting makes the exec() in Execute return. The dialog itself belongs to Execute's local
    // pointer, so it is not deleted here.
    if (FRunningDialog)
        FRunningDialog->reject();
}

void TGleaner::SetDataSet(TDataSet *Value)
{
    // Setting null over null counts as a change while FDataSetAssigned is still true; the
    // definitions are then cleared and none are loaded. Setting the current dataset again keeps
    // existing definitions, and with them what was changed in them by hand, but loads them if the
    // list is empty.
    const bool SameDataSet = Value == FDataSet && (Value != nullptr || !FDataSetAssigned);
    if (FDataFields->Count() > 0 && SameDataSet)
        return;
    FDataSet = Value;
    FDataSetAssigned = Value != nullptr;
    LoadFromDataSet(true);
}

void TGleaner::SetDatabaseType(TDatabaseType Value)
{
    // The date quote follows the dialect, so both change together. A confirmed run can replace the
    // quote afterwards with the one the dialog holds.
    FDatabaseType = Value;
    FDateQuote = DateQuoteOf(Value);
}

void TGleaner::SetDataFields(TDataFields *Value)
{
    FDataFields->Assign(Value);
}

bool TGleaner::Execute()
{
    const auto Dialog = std::make_unique<TfSearchDlg>();
    // Existing definitions are kept and only have their types brought up to date, which can throw
    // if a field is gone. Only an empty list is filled from the dataset, so nothing is added
    // twice.
    if (FDataFields->Count() > 0)
        RefreshDataTypes();
    else
        LoadFromDataSet(false);
    Dialog->SetDataFields(FDataFields.get());
    Dialog->setWindowTitle(FCaption);
    Dialog->SetDateQuote(FDateQuote);
    Dialog->SetDatabaseType(FDatabaseType);
    AssignToDialog(*Dialog);
    FRunningDialog = Dialog.get();
    // exec() runs its own event loop, in which this object may be destroyed. The pointer lives on
    // the stack so that it can be asked afterwards; if it is null, no member may be touched any
    // more.
    const QPointer<TGleaner> Alive(this);
    Dialog->exec();
    if (!Alive)
        return false;
    FRunningDialog = nullptr;
    // The dialog's flag tells a confirmed run from a cancelled one; exec()'s result does not.
    if (!Dialog->Accepted())
        return false;
    // A cancelled run has returned by now, so the results of the last confirmed one stay in place.
    // The items are copied because the dialog and its list end with this method.
    FQueryCondition = Dialog->ResultText();
    FBoundCondition = Dialog->ResultBound();
    FQueryItems->AssignCopies(Dialog->Items());
    AssignFromDialog(*Dialog);
    return true;
}

QString TGleaner::GetSQL(const QString &BaseStatement)
{
    // A cancelled run gives a null string, not the base statement, so the caller can tell the two
    // apart.
    return Execute() ? MergeCondition(BaseStatement, FQueryCondition, FDatabaseType) : QString();
}

TBoundCondition TGleaner::BoundSQL(const QString &Statement, const QVariantList &StatementValues) const
{
    const TSqlDialect &Dialect = DialectOf(FDatabaseType);
    if (FBoundCondition.SQLText.isEmpty())
        return {BindableStatement(Statement, Dialect), StatementValues};
    // Where the condition goes: splice a mark that the statement does not hold, count the
    // statement's placeholders in front of it, read as the splice reads the statement, and put
    // the condition in its place.
    QString Mark(1, QChar(0xE000));
    // Lengthening the mark ends because the statement is finite: if it already holds one U+E000
    // but no two in a row, the mark becomes two of them.
    while (Statement.contains(Mark))
        Mark += QChar(0xE000);
    QString Merged = MergeCondition(Statement, Mark, FDatabaseType);
    const qsizetype At = Merged.indexOf(Mark);
    const QList<qsizetype> Placeholders = PlaceholderPositions(Merged, Dialect.Lexis);
    // Values are bound by position, so the condition's values must stand where its placeholders
    // stand. With placeholders at 10 and 60 and the mark at 40, Before is 1, and the values x, y
    // with a condition value v become x, v, y.
    const qsizetype Before = std::count_if(Placeholders.begin(), Placeholders.end(),
                                           [At](qsizetype Position) { return Position < At; });
    QVariantList Values = StatementValues.mid(0, Before);
    Values += FBoundCondition.Values;
    Values += StatementValues.mid(Before);
    return {BindableStatement(Merged.replace(At, Mark.size(), FBoundCondition.SQLText), Dialect), Values};
}

QList<TDispCondition> TGleaner::ConfirmedConditions() const
{
    QList<TDispCondition> Texts;
    for (int Index = 0; Index < FQueryItems->Count(); ++Index)
        Texts.append(FQueryItems->Items(Index).Disp);
    return Texts;
}

QString TGleaner::MergeCondition(const QString &Statement, const QString &Condition)
{
    // The namespace must be written out: the bare name would find this class's own method, which
    // would call itself without end.
    return Gleaner::MergeCondition(Statement, Condition);
}

QString TGleaner::MergeCondition(const QString &Statement, const QString &Condition, TDatabaseType Dialect)
{
    return Gleaner::MergeCondition(Statement, Condition, Dialect);
}

int TGleaner::FindOccurrence(const QString &Sought, const QString &Text, int N)
{
    return Gleaner::FindOccurrence(Sought, Text, N);
}

void TGleaner::LoadFromDataSet(bool ClearFirst)
{
    if (ClearFirst) {
        // The recorded columns describe definitions taken from queries and tables, so they go
        // together with the definitions.
        FDataFields->Clear();
        FRecordColumns.clear();
    }
    if (FDataSet == nullptr)
        return;
    const TFields &Fields = FDataSet->Fields();
    const int Count = Fields.Count();
    for (int Index = 0; Index < Count; ++Index) {
        const TField *Field = Fields.Fields(Index);
        // Calculated, lookup and other fields that are not plain data are left out.
        if (Field->FieldKind() != fkData)
            continue;
        TDataField *Definition = FDataFields->Add();
        Definition->SetTableName(QString());
        Definition->SetFieldName(Field->FieldName());
        Definition->SetNamedByDatabase(true);
        Definition->SetDisplayLabel(Field->DisplayLabel());
        Definition->SetDataType(Field->DataType());
    }
}

void TGleaner::RefreshDataTypes()
{
    // With neither a dataset nor recorded columns there is nothing to look types up in, and the
    // definitions keep the types they have.
    if (FDataSet == nullptr && FRecordColumns.empty())
        return;
    // Looked up as the dataset's FieldByName looks a field up: the first of that name in any case.
    const auto TypeOf = [this](const QString &FieldName) {
        // A dataset takes precedence: the recorded columns are searched only when there is none.
        if (FDataSet != nullptr)
            return FDataSet->FieldByName(FieldName)->DataType();
        for (const TSqlColumn &Column : FRecordColumns)
            if (Column.Name.compare(FieldName, Qt::CaseInsensitive) == 0)
                return Column.Type.DataType;
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FieldName));
    };
    for (int Index = 0; Index < FDataFields->Count(); ++Index) {
        TDataField *Definition = FDataFields->Items(Index);
        if (Definition->AutoCheckType())
            Definition->SetDataType(TypeOf(Definition->FieldName()));
    }
}

void TGleaner::AddFieldsFrom(const QSqlQuery &Query, const QStringList &Labels, bool ClearFirst)
{
    AddFieldsFromColumns(ResultColumns(Query), Labels, ClearFirst);
}

void TGleaner::AddFieldsFrom(const QSqlQueryModel &Model, const QStringList &Labels, bool ClearFirst)
{
    // Labels from the caller win; only an empty list is replaced by the model's column headers.
    QStringList Headers = Labels;
    if (Headers.isEmpty()) {
        for (int Column = 0; Column < Model.columnCount(); ++Column)
            Headers << Model.headerData(Column, Qt::Horizontal).toString();
    }
    // A table model's query is there only once it has selected; its table is there from the start.
    const auto *TableModel = qobject_cast<const QSqlTableModel *>(&Model);
    if (TableModel != nullptr && !TableModel->tableName().isEmpty())
        AddFieldsFrom(TableModel->database(), TableModel->tableName(), Headers, ClearFirst);
    else
        AddFieldsFrom(Model.query(), Headers, ClearFirst);
}

void TGleaner::AddFieldsFrom(const QSqlDatabase &Database, const QString &Table, const QStringList &Labels,
                             bool ClearFirst)
{
    AddFieldsFromColumns(TableColumns(Database, Table), Labels, ClearFirst);
}

void TGleaner::AddFieldsFromColumns(const std::vector<TSqlColumn> &Columns, const QStringList &Labels, bool ClearFirst)
{
    if (ClearFirst) {
        FDataFields->Clear();
        FRecordColumns.clear();
    }
    for (std::size_t Index = 0; Index < Columns.size(); ++Index) {
        const TSqlColumn &Column = Columns[Index];
        // value() gives an empty string past the end of the list, so Labels may be shorter than
        // Columns. Columns id and name with the single label "No." are shown as "No." and "name".
        const QString Label = Labels.value(static_cast<qsizetype>(Index));
        TDataField *Definition = FDataFields->Add();
        Definition->SetFieldName(Column.Name);
        Definition->SetNamedByDatabase(true);
        Definition->SetDisplayLabel(Label.isEmpty() ? Column.Name : Label);
        Definition->SetDataType(Column.Type.DataType);
        // Kept so that RefreshDataTypes can find the type again later without the query or table.
        FRecordColumns.push_back(Column);
    }
}

void TGleaner::AssignToDialog(TfSearchDlg &Dialog) const
{
    Dialog.SetState(FSavedState);
    Dialog.SetSaveCondition(FSaveCondition);
    // Earlier conditions are handed over only if the saved state allows several conditions and
    // saving is switched on.
    if (FSavedState.MultiCondition && FSaveCondition)
        Dialog.Items().AssignCopies(*FSavedItems);
}

void TGleaner::AssignFromDialog(const TfSearchDlg &Dialog)
{
    FDateQuote = Dialog.DateQuote();
    FSavedState = Dialog.State();
    FSaveCondition = Dialog.SaveCondition();
    // With saving switched off the list keeps its older content; the confirmed conditions are in
    // FQueryItems either way.
    if (FSaveCondition)
        FSavedItems->AssignCopies(Dialog.Items());
}

// What a condition is built with besides its field, operator and values, as a run's dialog has it.
TConditionInput TGleaner::SearchContext() const
{
    TConditionInput Context;
    Context.DateQuote = FDateQuote;
    Context.DatabaseType = FDatabaseType;
    Context.Settings = FormatSettings();
    Context.CurrentYear = CurrentYear();
    return Context;
}

QByteArray TGleaner::WriteSearch() const
{
    // The typed dates are read as the run read them, to be kept as the values they named.
    return WriteSearchDocument(FSavedState, *FSavedItems, *FDataFields, SearchContext());
}

void TGleaner::ReadSearch(const QByteArray &Document)
{
    // The conditions are built as the dialog of a run would build them.
    TQueryItemList Items;
    // Reading goes into a local list, so if the document is refused with an exception, the saved
    // state, the saved items and the current condition stay as they were.
    FSavedState = ReadSearchDocument(Document, *FDataFields, SearchContext(), Items);
    FSavedItems->AssignCopies(Items);
    FQueryCondition = Items.Count() > 0 ? Items.JoinedText() : QString();
    FBoundCondition = Items.Count() > 0 ? Items.JoinedBound() : TBoundCondition();
    FQueryItems->AssignCopies(Items);
}

void TGleaner::ApplySearch(QSqlQueryModel &Model, const QString &BaseStatement, const QSqlDatabase &Database,
                           const QVariantList &StatementValues) const
{
    const TBoundCondition Bound = BoundSQL(BaseStatement, StatementValues);
    // Without values there is nothing to bind, and the connection need not meet this requirement.
    if (!Bound.Values.isEmpty())
        RequireBoundValuesKeptApart(Database);
    QSqlQuery Query(Database);
    bool Ran = Query.prepare(Bound.SQLText);
    for (const QVariant &Value : Bound.Values)
        Query.addBindValue(Value);
    // After a failed prepare the query is not executed, so lastError() still tells why preparing
    // failed.
    Ran = Ran && Query.exec();
    if (!Ran)
        throw EDatabaseError(DriverMessage(Query.lastError()));
    // The model gets the query only once it has run, so a failed search leaves the model's earlier
    // result alone.
    Model.setQuery(std::move(Query));
}

namespace {

// Rows that pass the host's filter and the search.
QString CombinedFilter(const QString &Host, const QString &Search)
{
    if (Host.trimmed().isEmpty())
        return Search;
    if (Search.trimmed().isEmpty())
        return Host;
    // Both sides need parentheses because "and" binds tighter than "or": the host's "a = 1 or b =
    // 2" with the search "c = 3" becomes "(a = 1 or b = 2) and (c = 3)".
    return u'(' + Host + QStringLiteral(") and (") + Search + u')';
}

} // namespace

void TGleaner::ApplySearch(QSqlTableModel &Model)
{
    const TDatabaseType Dialect = DatabaseTypeOfDriver(Model.database().driverName()).value_or(FDatabaseType);
    // The stored text is written for FDatabaseType; if the model's driver speaks another dialect,
    // the condition is built anew for it.
    const QString Search = Dialect == FDatabaseType ? FQueryCondition : ConditionIn(Dialect);
    // Must come before the search below, since erasing would invalidate the iterator it finds.
    std::erase_if(FTableFilters, [](const TTableFilter &Filter) { return Filter.Model.isNull(); });
    auto Known = std::find_if(FTableFilters.begin(), FTableFilters.end(),
                              [&Model](const TTableFilter &Filter) { return Filter.Model == &Model; });
    const QString Before = Model.filter();
    // A filter other than the one set here is the host's own.
    const QString Host = Known != FTableFilters.end() && Before == Known->Set ? Known->Host : Before;
    const QString Filter = CombinedFilter(Host, Search);
    Model.setFilter(Filter);
    if (!Model.select()) {
        // The message is read before the filter is put back, because setFilter may select again
        // and replace the last error.
        const QString Message = DriverMessage(Model.lastError());
        Model.setFilter(Before);
        throw EDatabaseError(Message);
    }
    // The entry is written only after a successful select, so a failure leaves the remembered
    // filters unchanged.
    if (Known == FTableFilters.end())
        Known = FTableFilters.insert(FTableFilters.end(), {&Model, {}, {}});
    Known->Host = Host;
    Known->Set = Filter;
}

// The confirmed conditions as the dialog would have written them in Dialect.
QString TGleaner::ConditionIn(TDatabaseType Dialect) const
{
    TConditionTable Conditions;
    InitConditionTable(Conditions);
    TConditionInput Context = SearchContext();
    // SearchContext gives the quote and dialect of the component; both must be replaced, or dates
    // would be written in the wrong form for Dialect.
    Context.DateQuote = DateQuoteOf(Dialect);
    Context.DatabaseType = Dialect;
    TQueryItemList Items;
    for (int Index = 0; Index < FQueryItems->Count(); ++Index) {
        const TConditionSource &Source = FQueryItems->Items(Index).Source;
        const TDataField *Field = nullptr;
        for (int Definition = 0; Definition < FDataFields->Count() && Field == nullptr; ++Definition) {
            const TDataField *Candidate = FDataFields->Items(Definition);
            // Table and field name must both match exactly, including case, and the first match is
            // used.
            if (Candidate->TableName() == Source.TableName && Candidate->FieldName() == Source.FieldName)
                Field = Candidate;
        }
        if (Field == nullptr)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(Source.FieldName));
        const TAddConditionResult Result = AddConditionAgain(Conditions, Source, *Field, Context, Items);
        // One condition that cannot be built stops the whole search, since leaving it out would
        // silently change which rows are found.
        if (!Result.Added)
            throw EDatabaseError(
                QStringLiteral("%1: %2").arg(Field->DisplayLabel(), Result.Message ? Result.Message->Text : QString()));
    }
    return Items.Count() > 0 ? Items.JoinedText() : QString();
}

} // namespace Gleaner
