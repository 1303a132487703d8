// Small components for the form file tests: they have properties of every kind a form file
// stores and record, in one shared log, the order in which the reader sets and loads them.
#pragma once

#include "gleaner/component/glClass.h"
#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/objectmodel/component.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

using namespace Gleaner;

/// What the probes did, in order ("Probe1.Caption", "Probe1.Loaded", ...). Tests clear it.
QStringList &ProbeLog();

/// Shaped like the search component, plus a number, a reference to its own class, a value a
/// setter refuses and a read-only property. Loaded raises EDatabaseError "Loaded failed" when
/// the caption is "raise in Loaded". Its caption starts as the caption of the form that owns it.
class TProbe : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TDataSet *DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(Gleaner::DatabaseTypes::TDatabaseType DatabaseType READ DatabaseType WRITE SetDatabaseType)
    Q_PROPERTY(bool MultiCondition READ MultiCondition WRITE SetMultiCondition)
    Q_PROPERTY(bool SaveCondition READ SaveCondition WRITE SetSaveCondition)
    Q_PROPERTY(TDataFields *DataFields READ DataFields)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(TProbe *Partner READ Partner WRITE SetPartner)
    Q_PROPERTY(int Limit READ Limit WRITE SetLimit)
    Q_PROPERTY(QString Summary READ Summary)
public:
    explicit TProbe(QObject *Owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    TDataSet *DataSet() const { return FDataSet; }
    /// Logs how many definitions DataFields holds when it runs.
    void SetDataSet(TDataSet *Value);
    TDatabaseType DatabaseType() const { return FDatabaseType; }
    void SetDatabaseType(TDatabaseType Value);
    bool MultiCondition() const { return FMultiCondition; }
    void SetMultiCondition(bool Value);
    bool SaveCondition() const { return FSaveCondition; }
    void SetSaveCondition(bool Value);
    TDataFields *DataFields() { return &FDataFields; }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value);
    TProbe *Partner() const { return FPartner; }
    void SetPartner(TProbe *Value);
    int Limit() const { return FLimit; }
    /// Raises EConvertError "Limit must not be negative" for a negative value.
    void SetLimit(int Value);
    QString Summary() const { return FCaption; }

    Q_INVOKABLE bool IsMultiConditionStored() const { return FMultiCondition; }
    Q_INVOKABLE bool IsSaveConditionStored() const { return !FSaveCondition; }
    Q_INVOKABLE bool IsRatioStored() const { return FRatio != 0.0; }
    Q_INVOKABLE bool IsLimitStored() const { return FLimit != 0; }

protected:
    void Loaded() override;

private:
    void Note(const char *What);

    QString FCaption;
    TDataSet *FDataSet = nullptr;
    TDatabaseType FDatabaseType = SQLServer;
    bool FMultiCondition = false;
    bool FSaveCondition = true;
    TDataFields FDataFields{this};
    double FRatio = 0.0;
    TProbe *FPartner = nullptr;
    int FLimit = 0;
};

/// A component with a property of a type form files cannot hold.
class TDateProbe : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QDate When READ When WRITE SetWhen)
public:
    using TComponent::TComponent;
    QDate When() const { return FWhen; }
    void SetWhen(const QDate &Value) { FWhen = Value; }

private:
    QDate FWhen;
};

/// A dataset that logs when it opens and how many fields it has then.
class TProbeDataSet : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

protected:
    void InternalOpen() override;
};

/// A window that reads its own form file, as the demo's main window does.
class TProbeForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
