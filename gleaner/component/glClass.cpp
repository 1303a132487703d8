#include "gleaner/component/glClass.h"

#include "gleaner/platform/data/driversettings_p.h"

namespace Gleaner {

std::optional<TDatabaseType> DatabaseTypeOfDriver(const QString &DriverName)
{
    switch (EngineOfDriver(DriverName)) {
    case TSqlEngine::SQLite:
        return SQLite;
    case TSqlEngine::PostgreSQL:
        return PostgreSQL;
    case TSqlEngine::MySql:
        return MySQL;
    case TSqlEngine::Other:
        break;
    }
    if (DriverName == u"QODBC")
        return SQLServer;
    if (DriverName == u"QOCI")
        return Oracle;
    return std::nullopt;
}

TDataField::TDataField(TCollection *Collection)
    : TCollectionItem(Collection)
{
}

void TDataField::Assign(const TPersistent *Source)
{
    const auto *Field = qobject_cast<const TDataField *>(Source);
    if (Field == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    FTableName = Field->FTableName;
    FFieldName = Field->FFieldName;
    FNamedByDatabase = Field->FNamedByDatabase;
    FDisplayLabel = Field->FDisplayLabel;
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
