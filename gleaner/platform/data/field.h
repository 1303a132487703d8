// The fields of a dataset: name, label, data type, kind and display width of one column.
// A field owned by a dataset is one of its persistent fields; a dataset also makes fields of
// its own from the columns of what it opened (see TDataSet).
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/fieldtypes.h"
#include "gleaner/platform/objectmodel/component.h"

namespace Gleaner {

class TDataSet;

/// One field of a dataset. Subclasses fix the data type, so that form files can create
/// persistent fields by class name.
class GLEANER_EXPORT TField : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(Gleaner::FieldTypes::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
public:
    /// A field of type DataType. When Owner is a dataset the field is appended to the dataset's
    /// fields and stays in them until it is destroyed.
    TField(QObject *Owner, TFieldType DataType);
    /// Leaves the dataset's fields.
    ~TField() override;

    /// The dataset whose fields hold this one; none for a field owned by anything else.
    TDataSet *DataSet() const { return FDataSet; }
    /// The data type, fixed at creation.
    TFieldType DataType() const { return FDataType; }

    /// The column the field stands for; empty by default.
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &Value) { FFieldName = Value; }
    /// The label a grid or a search shows: the field's own label, or FieldName when it has none.
    QString DisplayLabel() const;
    /// Sets the field's own label; an empty one goes back to FieldName.
    void SetDisplayLabel(const QString &Value) { FDisplayLabel = Value; }
    /// Width in characters a grid gives the field; by default DefaultDisplayWidth of its type.
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int Value) { FDisplayWidth = Value; }
    /// How the field gets its value; fkData, read from the data, by default.
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind Value) { FFieldKind = Value; }

    // Stored-conditions: form files hold what differs from the defaults above.
    Q_INVOKABLE bool IsDisplayLabelStored() const { return !FDisplayLabel.isEmpty(); }
    Q_INVOKABLE bool IsDisplayWidthStored() const;
    Q_INVOKABLE bool IsFieldKindStored() const { return FFieldKind != fkData; }

private:
    friend class TDataSet;
    TDataSet *FDataSet = nullptr;
    TFieldType FDataType;
    QString FFieldName;
    QString FDisplayLabel;
    int FDisplayWidth;
    TFieldKind FFieldKind = fkData;
};

/// The display width a field of DataType starts with: 20 for texts, 19 for dates and times
/// (room for "yyyy-MM-dd hh:mm:ss"), 10 for the rest.
GLEANER_EXPORT int DefaultDisplayWidth(TFieldType DataType);

/// A field of 8-bit text (ftString).
class GLEANER_EXPORT TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(QObject *Owner = nullptr);
};

/// A field of wide text (ftWideString).
class GLEANER_EXPORT TWideStringField : public TField {
    Q_OBJECT
public:
    explicit TWideStringField(QObject *Owner = nullptr);
};

/// A field of 32-bit integers (ftInteger).
class GLEANER_EXPORT TIntegerField : public TField {
    Q_OBJECT
public:
    explicit TIntegerField(QObject *Owner = nullptr);
};

/// A field of dates with times (ftDateTime).
class GLEANER_EXPORT TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(QObject *Owner = nullptr);
};

} // namespace Gleaner
