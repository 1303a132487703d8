/*
 * Keeps a table view's row height and column widths in step with its font and model. The
 * constructor and a font change go through ApplyFont, a model reset straight to ApplyColumnWidths,
 * which asks the model for widths in the current font.
 */
#include "platform/dbgrid.h"

#include <QEvent>
#include <QHeaderView>

TDBGrid::TDBGrid(QWidget *Parent)
    : QTableView(Parent)
    , FModel(new TDataGridModel(this))
{
    setModel(FModel);
    setWordWrap(false);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TDBGrid::ApplyColumnWidths);
    ApplyFont();
}

void TDBGrid::changeEvent(QEvent *Event)
{
    QTableView::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        ApplyFont();
}

void TDBGrid::ApplyFont()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ApplyColumnWidths();
}

void TDBGrid::ApplyColumnWidths()
{
    const int AverageCharWidth = fontMetrics().averageCharWidth();
    for (int Column = 0; Column < FModel->columnCount(); ++Column)
        setColumnWidth(Column, FModel->ColumnWidth(Column, AverageCharWidth));
}
