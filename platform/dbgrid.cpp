#include "platform/dbgrid.h"

TDBGrid::TDBGrid(QWidget *Parent)
    : QTableView(Parent)
    , FModel(new TDataGridModel(this))
{
    setModel(FModel);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TDBGrid::ApplyColumnWidths);
    ApplyColumnWidths();
}

void TDBGrid::ApplyColumnWidths()
{
    const int AverageCharWidth = fontMetrics().averageCharWidth();
    for (int Column = 0; Column < FModel->columnCount(); ++Column)
        setColumnWidth(Column, FModel->ColumnWidth(Column, AverageCharWidth));
}
