/*
 * Ties a field's life to its dataset: the constructor enters the field with an owner that is a
 * dataset, and the destructor takes it out again. The width a field starts with and the test
 * whether it is stored both come from DefaultDisplayWidth, so the two cannot drift apart. The
 * subclasses only fix the data type.
 */
#include "gleaner/platform/data/field.h"

#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/objectmodel/componentregistry.h"

namespace Gleaner {

GLEANER_REGISTER_COMPONENT(TStringField);
GLEANER_REGISTER_COMPONENT(TWideStringField);
GLEANER_REGISTER_COMPONENT(TIntegerField);
GLEANER_REGISTER_COMPONENT(TDateTimeField);

TField::TField(QObject *Owner, TFieldType DataType)
    : TComponent(Owner)
    , FDataType(DataType)
    , FDisplayWidth(DefaultDisplayWidth(DataType))
{
    // Runs before a subclass constructor such as TStringField's, so AddField sees a plain TField
    // whose name is still empty.
    if (auto *OwnerDataSet = qobject_cast<TDataSet *>(Owner))
        OwnerDataSet->AddField(this);
}

TField::~TField()
{
    if (FDataSet != nullptr)
        FDataSet->RemoveField(this);
}

QString TField::DisplayLabel() const
{
    return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
}

bool TField::IsDisplayWidthStored() const
{
    // A width set by hand to the type's default, such as 20 for ftString, counts as not stored.
    return FDisplayWidth != DefaultDisplayWidth(FDataType);
}

int DefaultDisplayWidth(TFieldType DataType)
{
    switch (DataType) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
        return 20;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return 19;
    default:
        return 10;
    }
}

TStringField::TStringField(QObject *Owner)
    : TField(Owner, ftString)
{
}

TWideStringField::TWideStringField(QObject *Owner)
    : TField(Owner, ftWideString)
{
}

TIntegerField::TIntegerField(QObject *Owner)
    : TField(Owner, ftInteger)
{
}

TDateTimeField::TDateTimeField(QObject *Owner)
    : TField(Owner, ftDateTime)
{
}

} // namespace Gleaner
