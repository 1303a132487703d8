/*
 * Keeps the shown columns and a count of shown rows in step with a dataset, and reads cell values
 * from the dataset on demand instead of storing them. The source's DataChanging leads to Clear and
 * its DataChanged to Rebuild; in between, the view asks for more rows through canFetchMore and
 * fetchMore. FRowCount is what the views have been told and may lag behind what the dataset has
 * fetched, so it changes only inside a reset or an insert notification.
 */
#include "gleaner/platform/views/datagridmodel.h"

#include "gleaner/platform/application/guard.h"
#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/data/fieldvalue_p.h"

namespace Gleaner {

namespace {

bool IsNumberType(TFieldType DataType)
{
    switch (DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

} // namespace

TDataGridModel::TDataGridModel(QObject *Parent)
    : QAbstractTableModel(Parent)
{
}

void TDataGridModel::SetDataSource(TDataSource *Value)
{
    if (Value == FDataSource)
        return;
    // Without this, the source set before would go on resetting the model.
    for (const QMetaObject::Connection &Connection : FConnections)
        disconnect(Connection);
    FConnections.clear();
    FDataSource = Value;
    if (Value != nullptr) {
        // When destroyed arrives, the QPointer to the source already reads null, so Rebuild finds
        // no dataset and leaves the model without rows.
        FConnections << connect(Value, &TDataSource::DataChanging, this, &TDataGridModel::Clear)
                     << connect(Value, &TDataSource::DataChanged, this, &TDataGridModel::Rebuild)
                     << connect(Value, &QObject::destroyed, this, &TDataGridModel::Rebuild);
    }
    Rebuild();
}

void TDataGridModel::SetColumns(const QList<TGridColumn> &Value)
{
    FColumns = Value;
    Rebuild();
}

int TDataGridModel::ColumnWidth(int Column, int AverageCharWidth) const
{
    if (Column < 0 || Column >= columnCount())
        return 0;
    const TShownColumn &Shown = FShown[static_cast<std::size_t>(Column)];
    // A width of 120 designed for characters of 6 pixels becomes 160 for characters of 8; with no
    // designed width it stays 120.
    if (Shown.Width)
        return FDesignedCharWidth > 0 ? qRound(double(*Shown.Width) * AverageCharWidth / FDesignedCharWidth)
                                      : *Shown.Width;
    return (Shown.Field ? Shown.Field->DisplayWidth() : 10) * AverageCharWidth;
}

int TDataGridModel::rowCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : FRowCount;
}

int TDataGridModel::columnCount(const QModelIndex &Parent) const
{
    return Parent.isValid() ? 0 : static_cast<int>(FShown.size());
}

QVariant TDataGridModel::data(const QModelIndex &Index, int Role) const
{
    if (!Index.isValid() || Index.row() >= FRowCount || Index.column() >= columnCount())
        return {};
    const TField *Field = FShown[static_cast<std::size_t>(Index.column())].Field;
    const TDataSet *Rows = DataSet();
    // The field pointer is null for a column the dataset lacks, and turns null when the field is
    // destroyed after Rebuild.
    if (Field == nullptr || Rows == nullptr)
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        return FieldDisplayText(Rows->Value(Index.row(), Field), FSettings);
    case Qt::TextAlignmentRole:
        return IsNumberType(Field->DataType()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TDataGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    // The base class numbers the rows from 1.
    if (Orientation == Qt::Vertical || Section < 0 || Section >= columnCount())
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    const TShownColumn &Shown = FShown[static_cast<std::size_t>(Section)];
    switch (Role) {
    case Qt::DisplayRole:
        return Shown.Field ? Shown.Field->DisplayLabel() : Shown.FieldName;
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

bool TDataGridModel::canFetchMore(const QModelIndex &Parent) const
{
    const TDataSet *Rows = DataSet();
    // Rows the dataset has fetched but the views have not been told of count as more, even when
    // the dataset itself has reached its end.
    return !Parent.isValid() && Rows != nullptr && (Rows->CanFetchMore() || Rows->FetchedRowCount() > FRowCount);
}

void TDataGridModel::fetchMore(const QModelIndex &Parent)
{
    if (Parent.isValid())
        return;
    // The read comes before beginInsertRows because events run during it and may reset the model;
    // FRowCount is therefore compared only afterwards. With 100 rows shown and 200 available, rows
    // 100 to 199 are inserted.
    const int Available = FetchBatch();
    if (Available <= FRowCount)
        return;
    beginInsertRows({}, FRowCount, Available - 1);
    FRowCount = Available;
    endInsertRows();
}

TDataSet *TDataGridModel::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

// Only the rows go, so that no cell is read while the dataset closes; the columns stay until
// Rebuild replaces them.
void TDataGridModel::Clear()
{
    beginResetModel();
    FRowCount = 0;
    endResetModel();
}

void TDataGridModel::Rebuild()
{
    // The first rows are read before the reset begins: an error shown on the way must not find
    // the views in the middle of one.
    const TDataSet *Rows = DataSet();
    // Only a dataset with nothing fetched is read here, so setting columns on a filled grid does
    // not pull in another batch.
    if (Rows != nullptr && Rows->Active() && Rows->FetchedRowCount() == 0)
        FetchBatch();
    beginResetModel();
    // The regional forms of the dates shown are those in force when the rows come.
    FSettings = FormatSettings();
    FShown.clear();
    FRowCount = 0;
    if (FColumns.isEmpty() && Rows != nullptr) {
        for (int Index = 0; Index < Rows->Fields().Count(); ++Index) {
            TField *Field = Rows->Fields().Fields(Index);
            // Without a set width, ColumnWidth falls back on the field's DisplayWidth.
            FShown.push_back({Field->FieldName(), Field, std::nullopt});
        }
    }
    for (const TGridColumn &Column : FColumns) {
        TField *Field = Rows != nullptr ? Rows->FindField(Column.FieldName) : nullptr;
        // A column is added even when its field is not found, so positions keep matching the
        // configured list.
        FShown.push_back({Column.FieldName, Field, Column.Width});
    }
    FRowCount = Rows != nullptr ? Rows->FetchedRowCount() : 0;
    endResetModel();
}

// Returns the total number of rows fetched so far, not the size of the batch, so fetchMore can
// compare it with FRowCount.
int TDataGridModel::FetchBatch()
{
    TDataSet *Rows = DataSet();
    if (Rows == nullptr)
        return 0;
    // Called from Qt's views and from the dataset's signals: no error may leave here. The read
    // waits for the engine while events go on, so the dataset may be gone after it.
    RunGuarded([&] { Rows->FetchMore(FBatchSize); });
    Rows = DataSet();
    return Rows != nullptr ? Rows->FetchedRowCount() : 0;
}

} // namespace Gleaner
