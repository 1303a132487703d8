#include "formprobes.h"

#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"

using namespace Gleaner;

GLEANER_REGISTER_COMPONENT(TProbe);
GLEANER_REGISTER_COMPONENT(TProbeDataSet);
GLEANER_REGISTER_COMPONENT(TDateProbe);

QStringList &ProbeLog()
{
    static QStringList Log;
    return Log;
}

TProbe::TProbe(QObject *Owner)
    : TComponent(Owner)
    , FCaption(FormCaption(Owner))
{
}

void TProbe::SetCaption(const QString &Value)
{
    Note("Caption");
    FCaption = Value;
}

void TProbe::SetDataSet(TDataSet *Value)
{
    ProbeLog() << QStringLiteral("%1.DataSet with %2 definitions").arg(Name()).arg(FDataFields.Count());
    FDataSet = Value;
}

void TProbe::SetDatabaseType(TDatabaseType Value)
{
    Note("DatabaseType");
    FDatabaseType = Value;
}

void TProbe::SetMultiCondition(bool Value)
{
    Note("MultiCondition");
    FMultiCondition = Value;
}

void TProbe::SetSaveCondition(bool Value)
{
    Note("SaveCondition");
    FSaveCondition = Value;
}

void TProbe::SetRatio(double Value)
{
    Note("Ratio");
    FRatio = Value;
}

void TProbe::SetPartner(TProbe *Value)
{
    Note("Partner");
    FPartner = Value;
}

void TProbe::SetLimit(int Value)
{
    // The check stands before the log and the store: -1 leaves no line and keeps the old limit,
    // while 0 passes.
    if (Value < 0)
        throw EConvertError(QStringLiteral("Limit must not be negative"));
    Note("Limit");
    FLimit = Value;
}

void TProbe::Loaded()
{
    TComponent::Loaded();
    // Logged before the throw, so a failing Loaded still leaves its line.
    Note("Loaded");
    if (FCaption == QStringLiteral("raise in Loaded"))
        throw EDatabaseError(QStringLiteral("Loaded failed"));
}

void TProbe::Note(const char *What)
{
    ProbeLog() << Name() + u'.' + QLatin1String(What);
}

void TProbeDataSet::InternalOpen()
{
    ProbeLog() << QStringLiteral("%1 opens with %2 fields").arg(Name()).arg(Fields().Count());
}
