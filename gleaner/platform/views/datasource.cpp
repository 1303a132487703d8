/*
 * Turns the opening, closing, replacement and destruction of a dataset into two signals for
 * whatever shows it. Closing and replacement send DataChanging first and DataChanged after;
 * opening and destruction send DataChanged alone.
 */
#include "gleaner/platform/views/datasource.h"

#include "gleaner/platform/objectmodel/componentregistry.h"

namespace Gleaner {

GLEANER_REGISTER_COMPONENT(TDataSource);

TDataSource::TDataSource(QObject *Owner)
    : TComponent(Owner)
{
}

void TDataSource::SetDataSet(TDataSet *Value)
{
    if (Value == FDataSet)
        return;
    // Sent while DataSet still returns the old dataset, so listeners let go of its rows before the
    // switch.
    Q_EMIT DataChanging();
    Watch(Value);
    Q_EMIT DataChanged();
}

void TDataSource::Watch(TDataSet *Value)
{
    for (const QMetaObject::Connection &Connection : FConnections)
        disconnect(Connection);
    FConnections.clear();
    FDataSet = Value;
    if (Value == nullptr)
        return;
    FConnections << connect(Value, &TDataSet::AfterOpen, this, &TDataSource::DataChanged)
                 << connect(Value, &TDataSet::BeforeClose, this, &TDataSource::DataChanging)
                 << connect(Value, &TDataSet::AfterClose, this, &TDataSource::DataChanged)
                 << connect(Value, &QObject::destroyed, this, [this] {
                        FConnections.clear(); // Qt drops a destroyed sender's connections itself
                        Q_EMIT DataChanged();
                    });
}

} // namespace Gleaner
