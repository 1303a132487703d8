// The data grid: a table view over a data source, with columns configured by field name and
// widths in pixels (or from the fields' display widths in the grid font's average characters).
// Like a database grid, it shows every row on one line of its font; a text longer than its cell
// ends with "…" and shows whole as the cell's tooltip. New rows (the dataset opened again, say)
// are shown from the first. The arrow keys move between cells; Tab and Shift+Tab, with or
// without Ctrl, move the focus on to the window's next or previous control.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/views/datagridmodel.h"

#include <QTableView>

namespace Gleaner {

class GLEANER_EXPORT TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *Parent = nullptr);

    /// The source whose dataset the grid shows; none by default. Not owned.
    TDataSource *DataSource() const { return FModel->DataSource(); }
    void SetDataSource(TDataSource *Value) { FModel->SetDataSource(Value); }

    /// The configured columns (see TDataGridModel::SetColumns); none by default.
    void SetColumns(const QList<TGridColumn> &Value) { FModel->SetColumns(Value); }

    /// The average character width of the font the configured column widths were chosen for
    /// (see TDataGridModel::SetDesignedCharWidth); the grid scales them to its own font.
    void SetDesignedCharWidth(int Value);

    /// The text that the cell at Index shows: its display text, or as much of it as fits followed
    /// by "…".
    QString ShownText(const QModelIndex &Index) const;

    /// The model behind the grid, owned by it.
    TDataGridModel *GridModel() const { return FModel; }

protected:
    /// Follows a new font with the row height and the widths that come from display widths.
    void changeEvent(QEvent *Event) override;
    /// Ctrl+Tab and Ctrl+Shift+Tab leave the grid as Tab and Shift+Tab do.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void ApplyFont();
    void ApplyColumnWidths();

    TDataGridModel *FModel;
};

} // namespace Gleaner
