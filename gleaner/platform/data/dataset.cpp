/*
 * Runs the open and close cycle of a dataset and keeps its field list. FFields lists the fields
 * for look-up, while FCreatedFields marks those the dataset made and must delete itself. Opening
 * lets InternalOpen add such fields, and closing, a failed opening or destruction deletes them.
 * The row functions are defaults that report no data.
 */
#include "gleaner/platform/data/dataset.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <QPointer>

#include <algorithm>

namespace Gleaner {

TField *TFields::Fields(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FFields[static_cast<std::size_t>(Index)];
}

TDataSet::TDataSet(QObject *Owner)
    : TComponent(Owner)
{
}

// InternalClose is not called: during this destructor a virtual call no longer reaches a
// subclass's override.
TDataSet::~TDataSet()
{
    DestroyCreatedFields();
    // The persistent fields are destroyed after this body, with the children; by then there is
    // no field list left to leave.
    for (TField *Field : FFields.FFields)
        Field->FDataSet = nullptr;
}

TField *TDataSet::FindField(const QString &FieldName) const
{
    const auto &Fields = FFields.FFields;
    const auto Found = std::find_if(Fields.begin(), Fields.end(), [&](const TField *Field) {
        return Field->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0;
    });
    return Found != Fields.end() ? *Found : nullptr;
}

TField *TDataSet::FieldByName(const QString &FieldName) const
{
    TField *Field = FindField(FieldName);
    if (Field == nullptr)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FieldName));
    return Field;
}

void TDataSet::SetActive(bool Value)
{
    // FActive is left alone while loading, so Active() does not show the waiting value.
    if (IsLoading())
        FStreamedActive = Value;
    else if (Value)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (FActive)
        return;
    // InternalOpen may wait for its data while the program's events go on, and the dataset can
    // be destroyed meanwhile.
    const QPointer<TDataSet> Alive(this);
    try {
        // An InternalOpen whose dataset was destroyed while it waited has to leave by throwing:
        // only the catch path checks Alive before it touches members.
        InternalOpen();
    } catch (...) {
        if (Alive)
            DestroyCreatedFields();
        throw;
    }
    FActive = true;
    Q_EMIT AfterOpen();
}

void TDataSet::Close()
{
    if (!FActive)
        return;
    Q_EMIT BeforeClose();
    InternalClose();
    DestroyCreatedFields();
    // Cleared before AfterClose, so a handler of that signal sees a closed dataset and can open it
    // again.
    FActive = false;
    Q_EMIT AfterClose();
}

int TDataSet::FetchedRowCount() const
{
    return 0;
}

bool TDataSet::CanFetchMore() const
{
    return false;
}

int TDataSet::FetchMore(int)
{
    return 0;
}

QVariant TDataSet::Value(int, const TField *) const
{
    return {};
}

void TDataSet::InternalOpen()
{
}

void TDataSet::InternalClose()
{
}

TField *TDataSet::CreateField(const QString &FieldName, TFieldType DataType)
{
    auto *Field = new TField(nullptr, DataType);
    Field->SetFieldName(FieldName);
    AddField(Field);
    FCreatedFields.push_back(Field);
    return Field;
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    if (FStreamedActive) {
        // Cleared before Open, so the request is used up even when Open raises.
        FStreamedActive = false;
        Open();
    }
}

void TDataSet::AddField(TField *Field)
{
    FFields.FFields.push_back(Field);
    Field->FDataSet = this;
}

// Field must be in the list: erasing at the end position that find returns otherwise is undefined.
void TDataSet::RemoveField(TField *Field)
{
    auto &Fields = FFields.FFields;
    Fields.erase(std::find(Fields.begin(), Fields.end(), Field));
    Field->FDataSet = nullptr;
}

void TDataSet::DestroyCreatedFields()
{
    // Each field leaves the field list as it is destroyed.
    for (TField *Field : FCreatedFields)
        delete Field;
    // Drops the dangling pointers, so a second call, as when the destructor follows Close, deletes
    // nothing twice.
    FCreatedFields.clear();
}

} // namespace Gleaner
