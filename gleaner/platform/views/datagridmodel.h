// The table model behind a data grid: the open dataset of a data source as rows and columns
// for a QTableView. Columns are configured by field name (or are the dataset's fields when none
// are); headings are the fields' display labels, centred. Rows are read from the dataset in
// batches as the view asks for them, so a large result is read only as far as it is shown.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/data/field.h"
#include "gleaner/platform/views/datasource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace Gleaner {

/// One configured grid column.
struct GLEANER_EXPORT TGridColumn {
    /// The field the column shows, found in the dataset without regard to letter case.
    QString FieldName;
    /// Width in pixels for the font the grid was designed with (see DesignedCharWidth); when
    /// not set, the field's DisplayWidth in average characters.
    std::optional<int> Width;
};

class GLEANER_EXPORT TDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataGridModel(QObject *Parent = nullptr);

    /// The source whose dataset is shown; none by default. Not owned.
    TDataSource *DataSource() const { return FDataSource.data(); }
    void SetDataSource(TDataSource *Value);

    /// The configured columns, in order; empty by default, which shows one column per field of
    /// the dataset. A column whose field the dataset lacks shows its FieldName and no values.
    const QList<TGridColumn> &Columns() const { return FColumns; }
    void SetColumns(const QList<TGridColumn> &Value);

    /// How many rows are read at a time: after the dataset opens, and at each fetchMore; 100 by
    /// default. Values below 1 count as 1.
    int BatchSize() const { return FBatchSize; }
    void SetBatchSize(int Value) { FBatchSize = qMax(1, Value); }

    /// The average character width in pixels of the font the configured widths were chosen for;
    /// 0 by default: the widths are the grid's pixels whatever its font.
    int DesignedCharWidth() const { return FDesignedCharWidth; }
    void SetDesignedCharWidth(int Value) { FDesignedCharWidth = qMax(0, Value); }

    /// The width in pixels of Column for a font of AverageCharWidth: the configured width, scaled
    /// from DesignedCharWidth to AverageCharWidth when that is set; else the field's DisplayWidth
    /// times AverageCharWidth; a column without field counts 10 characters.
    int ColumnWidth(int Column, int AverageCharWidth) const;

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    /// Display texts as FieldDisplayText gives them; numbers aligned to the right.
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    /// Horizontal headings: the field's display label (the FieldName without field), centred.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &Parent = {}) const override;
    /// Reads the next batch of rows. A database error is shown in a message box (through the
    /// platform guard) and ends the reading.
    void fetchMore(const QModelIndex &Parent = {}) override;

private:
    struct TShownColumn {
        QString FieldName;
        QPointer<TField> Field;
        std::optional<int> Width;
    };
    TDataSet *DataSet() const;
    void Clear();
    void Rebuild();
    int FetchBatch();

    QPointer<TDataSource> FDataSource;
    QList<QMetaObject::Connection> FConnections;
    QList<TGridColumn> FColumns;
    int FBatchSize = 100;
    int FDesignedCharWidth = 0;
    std::vector<TShownColumn> FShown;
    int FRowCount = 0;
    TFormatSettings FSettings;
};

} // namespace Gleaner
