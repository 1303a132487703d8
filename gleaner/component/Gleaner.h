// The search component a host creates (in code or from its form file) and calls when its user
// wants to search: it runs the condition dialog over the searchable fields and hands back the
// condition text, or the host's statement with the condition spliced in.
#pragma once

#include "gleaner/export.h"

#include "gleaner/component/glClass.h"
#include "gleaner/component/glConditionResult.h"
#include "gleaner/component/glSearchState.h"
#include "gleaner/component/glSplice.h"
#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/objectmodel/component.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;
class QSqlQueryModel;
class QSqlTableModel;

namespace Gleaner {

class TfSearchDlg;
class TQueryItemList;
struct TConditionInput;
struct TSqlColumn;
struct TTableFilter;

/// The search component. Everything runs on the user-interface thread; each Execute creates and
/// destroys its own dialog, so the component holds no window between runs.
class GLEANER_EXPORT TGleaner : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TDataSet *DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(Gleaner::DatabaseTypes::TDatabaseType DatabaseType READ DatabaseType WRITE SetDatabaseType)
    Q_PROPERTY(bool MultiCondition READ MultiCondition WRITE SetMultiCondition)
    Q_PROPERTY(bool SaveCondition READ SaveCondition WRITE SetSaveCondition)
    Q_PROPERTY(TDataFields *DataFields READ DataFields WRITE SetDataFields)
public:
    /// Caption starts as the owner's window title (when the owner is a window) followed by
    /// "快速查询---Brannock"; DatabaseType SQLServer; single mode; state saved between runs.
    explicit TGleaner(QObject *Owner = nullptr);
    /// Releases the saved conditions and the field definitions; the dataset is left alone. When
    /// its dialog is running (the owner went during a run), the run is cancelled first.
    ~TGleaner() override;

    /// Title of the dialog.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value) { FCaption = Value; }

    /// The dataset the field definitions are loaded from and their types refreshed from; none by
    /// default. Not owned; it reads as none once the dataset is destroyed. Setting a dataset other
    /// than the current one (or any while DataFields is empty) replaces every definition by the
    /// dataset's data fields; none empties DataFields.
    TDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet *Value);

    /// The dialect the condition is written in (see TDatabaseType): "#" around dates and times for
    /// Access, "'" otherwise; how text, patterns, dates and names are written. SQLServer by default.
    TDatabaseType DatabaseType() const { return FDatabaseType; }
    void SetDatabaseType(TDatabaseType Value);

    /// The dialog opens collecting several conditions; false by default. After a confirmed run
    /// with SaveCondition it follows the user's choice in the dialog.
    bool MultiCondition() const { return FSavedState.MultiCondition; }
    void SetMultiCondition(bool Value) { FSavedState.MultiCondition = Value; }

    /// The dialog reopens where the last confirmed run ended; true by default.
    bool SaveCondition() const { return FSaveCondition; }
    void SetSaveCondition(bool Value) { FSaveCondition = Value; }

    /// The searchable fields, owned by the component. Assigning another collection makes these
    /// definitions copies of its definitions; the other collection stays the caller's.
    TDataFields *DataFields() const { return FDataFields.get(); }
    void SetDataFields(TDataFields *Value);

    /// The condition text of the last confirmed run; empty until the first one.
    QString QueryCondition() const { return FQueryCondition; }
    /// QueryCondition in the bound form: a "?" for each typed value and the values to bind to
    /// them, in statement order, in the form each driver compares right (see TBoundCondition).
    /// Empty until the first confirmed run.
    TBoundCondition BoundCondition() const { return FBoundCondition; }
    /// The display texts of the conditions of the last confirmed run, in order, as its dialog
    /// listed them (a single-mode run has one); empty until the first one.
    QList<TDispCondition> ConfirmedConditions() const;
    /// BoundCondition spliced into Statement as GetSQL splices QueryCondition. StatementValues
    /// are the values of Statement's own "?" placeholders (those outside texts, quoted names and
    /// comments, read in DatabaseType as the splice reads them), in their order; the result's
    /// Values hold them and the condition's in the order of the result's placeholders: the
    /// statement's in front of the condition, the condition's, the statement's behind it.
    /// Statement, with StatementValues, before the first confirmed run. For PostgreSQL, whose Qt
    /// driver numbers every "?" outside quotes itself, comments come without the "?" and quotes
    /// that it would misread (blanks instead). ESpliceError as
    /// for GetSQL; EDatabaseError for PostgreSQL when a text holds what its driver misreads (a "?"
    /// or quote inside $$...$$, a quote escaped with a backslash inside E'...').
    TBoundCondition BoundSQL(const QString &Statement, const QVariantList &StatementValues = {}) const;

    /// Shows in Model the rows of BaseStatement with the last confirmed search in it, run on
    /// Database with the typed values bound (BoundSQL; StatementValues are BaseStatement's own);
    /// BaseStatement's rows before the first confirmed run. EDatabaseError with the driver's
    /// message when the statement fails, and before anything runs when the values would not reach
    /// the engine as values (PostgreSQL: a session whose standard_conforming_strings is no longer
    /// the one Qt's driver found when it connected, by which it writes them into the statement);
    /// Model then shows what it showed before. ESpliceError and EDatabaseError as for BoundSQL.
    void ApplySearch(QSqlQueryModel &Model, const QString &BaseStatement, const QSqlDatabase &Database,
                     const QVariantList &StatementValues = {}) const;
    /// Filters Model by the last confirmed search together with the host's own filter, and
    /// selects: a table model's filter takes text only, so the condition is written with its
    /// literals, in the dialect of Model's driver (DatabaseTypeOfDriver; DatabaseType for a driver
    /// it does not know), built again from the confirmed conditions when that is not DatabaseType.
    /// The host's own filter is the one Model has when it is first given to this component, and
    /// after that any filter that differs from the one this component last set on it (the host
    /// set a new one); both hold, "(<host's filter>) and (<search>)", and an empty search leaves the
    /// host's filter alone (before the first confirmed run, say). EDatabaseError when a condition
    /// cannot be built in that dialect (its field gone, a value that fails there) or the select
    /// fails with the driver's message; Model's filter is then as before.
    void ApplySearch(QSqlTableModel &Model);

    /// The delimiter of date and time values that the dialect gives.
    QString DateQuote() const { return FDateQuote; }

    /// Runs the condition dialog modally. True when the user confirmed: QueryCondition then holds
    /// the new condition and the dialog's state is kept for the next run. False when the user
    /// cancelled, or the component was destroyed during the run: nothing changes. Errors of refreshing the field types (EDatabaseError for a
    /// field the dataset lacks) pass to the caller; the dialog is gone on every way out.
    bool Execute();
    /// Execute, then the base statement with the confirmed condition spliced in as DatabaseType
    /// reads it; empty when the user cancelled. ESpliceError (after the run) for a statement whose
    /// last query cannot take a WHERE.
    QString GetSQL(const QString &BaseStatement);

    /// The statement with Condition spliced in front of its first clause that must follow WHERE
    /// (see glSplice.h); the statement unchanged for an empty condition. ESpliceError for a
    /// statement whose last query cannot take a WHERE.
    static QString MergeCondition(const QString &Statement, const QString &Condition);
    /// The same, reading the statement as Dialect's database does.
    static QString MergeCondition(const QString &Statement, const QString &Condition, TDatabaseType Dialect);
    /// The 1-based position of the N-th non-overlapping occurrence of Sought in Text (from the end
    /// for N < 0); 0 when there is none, for an empty Sought or Text, and for N = 0.
    static int FindOccurrence(const QString &Sought, const QString &Text, int N);

    /// Fills DataFields from the dataset's data fields (fkData only; empty TableName), after
    /// emptying it when ClearFirst. Adds nothing without a dataset.
    void LoadFromDataSet(bool ClearFirst);
    /// Reads DataType again for every definition with AutoCheckType: from the dataset when one is
    /// set, else from the columns that AddFieldsFrom added definitions from (as they were then).
    /// Raises EDatabaseError "Field '<name>' not found" for a name the dataset (or those columns)
    /// lacks, without regard to letter case; the definitions in front of it already carry their
    /// new types.
    void RefreshDataTypes();

    /// Appends a definition per column of Query's result, in order: FieldName the column's name
    /// (NamedByDatabase), TableName empty, DataType mapped as the SQL dataset maps it (SQLite's
    /// declared types included), AutoCheckType true, and DisplayLabel the entry of Labels at the
    /// column's position, or the column's name where Labels has none or an empty one. The columns
    /// are kept for RefreshDataTypes. Adds nothing for a query without a result. With ClearFirst,
    /// DataFields (and the columns kept) are emptied first, as LoadFromDataSet does; without, a
    /// second call appends every column again.
    void AddFieldsFrom(const QSqlQuery &Query, const QStringList &Labels = {}, bool ClearFirst = false);
    /// The same for the columns of Model's query; for a QSqlTableModel, of its table. Without
    /// Labels, the model's horizontal header texts are the labels (its column names unless the
    /// host set headers with setHeaderData).
    void AddFieldsFrom(const QSqlQueryModel &Model, const QStringList &Labels = {}, bool ClearFirst = false);
    /// The same for the columns of Table on Database (named as QSqlTableModel names a table).
    /// EDatabaseError with the driver's message when the table cannot be read; nothing is added.
    void AddFieldsFrom(const QSqlDatabase &Database, const QString &Table, const QStringList &Labels = {},
                       bool ClearFirst = false);

    /// The saved state, what the next run's dialog opens with (the last choices, MultiCondition
    /// and the saved conditions), as a kept-search document: UTF-8 JSON naming fields, operator
    /// rows and the values as typed, never SQL (docs/kept-searches.md). With SaveCondition false
    /// runs save nothing, and the document holds the state as it was before them.
    QByteArray WriteSearch() const;
    /// Makes the state of a document of WriteSearch the saved state, each condition built again
    /// from its field, operator row and values under the current definitions, dialect and
    /// regional settings; QueryCondition and BoundCondition become the conditions' (empty for
    /// none), as after the run that was kept. EReadError naming the place and the problem, and nothing changed,
    /// when the document is broken or was made for other field definitions (a field missing, or
    /// of another value kind), or when a value fails its test now.
    void ReadSearch(const QByteArray &Document);

    /// Hands the saved state (and, in multi mode with saving, copies of the saved conditions) to
    /// a dialog before its run.
    void AssignToDialog(TfSearchDlg &Dialog) const;
    /// Takes the state of a confirmed run back (the conditions only when the dialog saved them).
    void AssignFromDialog(const TfSearchDlg &Dialog);

    // Stored-conditions: form files hold DataSet when set, MultiCondition only when true and
    // SaveCondition only when false.
    Q_INVOKABLE bool IsDataSetStored() const { return FDataSet != nullptr; }
    Q_INVOKABLE bool IsMultiConditionStored() const { return FSavedState.MultiCondition; }
    Q_INVOKABLE bool IsSaveConditionStored() const { return !FSaveCondition; }

private:
    TConditionInput SearchContext() const;
    QString ConditionIn(TDatabaseType Dialect) const;
    void AddFieldsFromColumns(const std::vector<TSqlColumn> &Columns, const QStringList &Labels, bool ClearFirst);

    QString FCaption;
    QPointer<TDataSet> FDataSet;
    // A dataset was set and not replaced by none: once it is destroyed FDataSet reads as none,
    // yet none is then another dataset than the one set.
    bool FDataSetAssigned = false;
    TDatabaseType FDatabaseType = SQLServer;
    QString FDateQuote;
    bool FSaveCondition = true;
    std::unique_ptr<TDataFields> FDataFields;
    // The saved state, MultiCondition among it: what the next run's dialog opens with.
    TSearchState FSavedState;
    // The saved conditions, owned.
    std::unique_ptr<TQueryItemList> FSavedItems;
    // The conditions of the last confirmed run, whatever SaveCondition says.
    std::unique_ptr<TQueryItemList> FQueryItems;
    QString FQueryCondition;
    TBoundCondition FBoundCondition;
    // The dialog of the run in progress, if any.
    QPointer<TfSearchDlg> FRunningDialog;
    // The table models ApplySearch filtered: each one's own filter and the one set on it.
    std::vector<TTableFilter> FTableFilters;
    // The columns AddFieldsFrom read, for RefreshDataTypes without a dataset.
    std::vector<TSqlColumn> FRecordColumns;
};

} // namespace Gleaner
