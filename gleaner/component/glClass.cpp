/*
 * Gives the field definition and its ordered collection their typed faces, while creating, storing
 * and looking up items stays with the general collection classes.
 */
#include "gleaner/component/glClass.h"

namespace Gleaner {

TDataField::TDataField(TCollection *Collection)
    : TCollectionItem(Collection)
{
}

void TDataField::Assign(const TPersistent *Source)
{
    const auto *Field = qobject_cast<const TDataField *>(Source);
    // A null Source fails the cast too and goes to the base class.
    if (Field == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    FTableName = Field->FTableName;
    FFieldName = Field->FFieldName;
    FNamedByDatabase = Field->FNamedByDatabase;
    FDisplayLabel = Field->FDisplayLabel;
    // FAutoCheckType is not copied, so a new definition filled from one with false keeps its
    // initial true.
    FDataType = Field->FDataType;
}

QString TDataField::GetDisplayName() const
{
    return FFieldName;
}

void TDataField::SetDisplayName(const QString &Value)
{
    TCollectionItem::SetDisplayName(Value);
}

TDataFields::TDataFields(TPersistent *Owner)
    : TCollection(ItemClassOf<TDataField>())
    , FOwner(Owner)
{
}

TDataField *TDataFields::Add()
{
    // The unchecked cast relies on the constructor naming TDataField as the item class.
    return static_cast<TDataField *>(TCollection::Add());
}

TDataField *TDataFields::Items(int Index) const
{
    return static_cast<TDataField *>(TCollection::Items(Index));
}

TPersistent *TDataFields::GetOwner() const
{
    return FOwner;
}

void TDataFields::Update(TCollectionItem *)
{
}

} // namespace Gleaner
