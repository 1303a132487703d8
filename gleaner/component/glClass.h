// The field definitions a search offers, and the SQL dialect a condition is built for
// (platform/sql/databasetype.h, included here for the hosts that name it through this header).
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/fieldtypes.h"
#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/platform/sql/databasetype.h"

#include <QString>

namespace Gleaner {

/// One searchable field: the column of the condition, the label the user sees, its data type.
/// Every property is stored in form files, in this order; setting one stores it and nothing else.
class GLEANER_EXPORT TDataField : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(Gleaner::FieldTypes::TFieldType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(bool AutoCheckType READ AutoCheckType WRITE SetAutoCheckType)
public:
    /// Appends the definition to Collection with empty texts, ftUnknown and AutoCheckType true.
    explicit TDataField(TCollection *Collection);

    /// Table that qualifies the column ("T.Name"); empty by default: the column stands alone.
    QString TableName() const { return FTableName; }
    void SetTableName(const QString &Value) { FTableName = Value; }
    /// Column name in the condition, name looked up in the dataset, and the display name.
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &Value) { FFieldName = Value; }
    /// FieldName is the name the database gave (LoadFromDataSet), not one the host wrote; such a
    /// name is written with the letter case the database keeps. False by default; not stored.
    bool NamedByDatabase() const { return FNamedByDatabase; }
    void SetNamedByDatabase(bool Value) { FNamedByDatabase = Value; }
    /// How the dialog lists the field.
    QString DisplayLabel() const { return FDisplayLabel; }
    void SetDisplayLabel(const QString &Value) { FDisplayLabel = Value; }
    /// Decides the operators offered and how values are tested and written; ftUnknown by default.
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType Value) { FDataType = Value; }
    /// DataType is read again from the component's dataset before each search; true by default.
    bool AutoCheckType() const { return FAutoCheckType; }
    void SetAutoCheckType(bool Value) { FAutoCheckType = Value; }

    /// From another definition: TableName, FieldName (with NamedByDatabase), DisplayLabel and
    /// DataType; AutoCheckType stays. From anything else: EConvertError, and this definition is unchanged.
    void Assign(const TPersistent *Source) override;
    /// FieldName, also when it is empty.
    QString GetDisplayName() const override;
    /// Stores nothing: the display name stays FieldName; only a change is reported.
    void SetDisplayName(const QString &Value) override;

private:
    QString FTableName;
    QString FFieldName;
    QString FDisplayLabel;
    TFieldType FDataType = ftUnknown;
    bool FAutoCheckType = true;
    bool FNamedByDatabase = false;
};

/// The ordered, owned field definitions of a search component. The order is the order in which
/// the dialog lists them.
class GLEANER_EXPORT TDataFields : public TCollection {
    Q_OBJECT
public:
    /// An empty collection; Owner (not owned) is what GetOwner answers.
    explicit TDataFields(TPersistent *Owner);

    /// A new definition at the end, with the creation values.
    TDataField *Add();
    /// The definition at Index, from 0; EListError when out of range.
    TDataField *Items(int Index) const;
    /// The Owner given at creation (the search component).
    TPersistent *GetOwner() const override;
    /// Does nothing: a changed definition needs no reaction.
    void Update(TCollectionItem *Item) override;

private:
    TPersistent *FOwner;
};

} // namespace Gleaner
