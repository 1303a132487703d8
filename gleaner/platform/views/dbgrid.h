// The data grid: a table view over a data source, with columns configured by field name and
// widths in pixels (or from the fields' display widths in the grid font's average characters).
// Like a database grid, it shows every row on one line of its font; longer texts are cut short.
#pragma once

#include "gleaner/platform/views/datagridmodel.h"

#include <QTableView>

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *Parent = nullptr);

    /// The source whose dataset the grid shows; none by default. Not owned.
    TDataSource *DataSource() const { return FModel->DataSource(); }
    void SetDataSource(TDataSource *Value) { FModel->SetDataSource(Value); }

    /// The configured columns (see TDataGridModel::SetColumns); none by default.
    void SetColumns(const QList<TGridColumn> &Value) { FModel->SetColumns(Value); }

    /// The model behind the grid, owned by it.
    TDataGridModel *GridModel() const { return FModel; }

protected:
    /// Follows a new font with the row height and the widths that come from display widths.
    void changeEvent(QEvent *Event) override;

private:
    void ApplyFont();
    void ApplyColumnWidths();

    TDataGridModel *FModel;
};
