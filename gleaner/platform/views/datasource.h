// The link between a dataset and the controls that show it: a grid is given a data source, and
// the data source tells it when its dataset opens, closes or is replaced, so that it can follow.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/objectmodel/component.h"

#include <QMetaObject>
#include <QPointer>

namespace Gleaner {

class GLEANER_EXPORT TDataSource : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ DataSet WRITE SetDataSet)
public:
    explicit TDataSource(QObject *Owner = nullptr);

    /// The dataset shown through this source; none by default. Not owned: it reads as none
    /// once the dataset is destroyed.
    TDataSet *DataSet() const { return FDataSet.data(); }
    void SetDataSet(TDataSet *Value);

    Q_INVOKABLE bool IsDataSetStored() const { return !FDataSet.isNull(); }

Q_SIGNALS:
    /// The dataset is about to let go of its rows and of the fields it made: it is closing.
    void DataChanging();
    /// What the dataset shows has changed: it opened or closed, another dataset or none was
    /// set, or it was destroyed.
    void DataChanged();

private:
    void Watch(TDataSet *Value);

    QPointer<TDataSet> FDataSet;
    QList<QMetaObject::Connection> FConnections;
};

} // namespace Gleaner
