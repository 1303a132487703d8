/*
 * Keeps the list of items and each item's pointer to its collection in step. Items enter and leave
 * the list through their own constructor and destructor, which call InsertItem and RemoveItem, so
 * creating or deleting an item is all that is needed. Changes end in Update, held back while
 * FUpdateCount is above zero.
 */
#include "gleaner/platform/objectmodel/collection.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <algorithm>
#include <iterator>

namespace Gleaner {

TCollectionItem::TCollectionItem(TCollection *Collection)
{
    if (Collection != nullptr)
        Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection != nullptr)
        FCollection->RemoveItem(this);
}

int TCollectionItem::Index() const
{
    if (FCollection == nullptr)
        return -1;
    const auto &Items = FCollection->FItems;
    // A linear search, so calling it for every item of a long collection costs quadratic time.
    return static_cast<int>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

QString TCollectionItem::GetDisplayName() const
{
    return ClassName();
}

void TCollectionItem::SetDisplayName(const QString &)
{
    Changed(false);
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection != nullptr && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TItemClass ItemClass)
    : FItemClass(std::move(ItemClass))
{
}

TCollection::~TCollection()
{
    // Items are destroyed without reporting to a collection that is going away.
    FUpdateCount = 1;
    // Clear raises the count from 1 to 2 and back to 1, so it never reaches 0 and Update is not
    // called.
    Clear();
}

TCollectionItem *TCollection::Add()
{
    // Nothing is appended here: the item's constructor does it, given this collection.
    return FItemClass.Create(this);
}

TCollectionItem *TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    // The item's destructor takes it out of FItems, which is what ends the loop.
    while (!FItems.empty())
        delete FItems.back();
    EndUpdate();
}

void TCollection::Assign(const TPersistent *Source)
{
    const auto *SourceCollection = qobject_cast<const TCollection *>(Source);
    if (SourceCollection == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (SourceCollection == this)
        return; // emptying first would lose the items to be copied
    BeginUpdate();
    try {
        Clear();
        for (const TCollectionItem *SourceItem : SourceCollection->FItems)
            Add()->Assign(SourceItem);
    } catch (...) {
        // Without this, a failed copy would leave the count raised and silence later reports. The
        // items copied so far stay.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    --FUpdateCount;
    Changed();
}

void TCollection::Update(TCollectionItem *)
{
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem *Item)
{
    // Runs inside the item's base constructor, so an Update called from here must not rely on the
    // derived part of the new item.
    FItems.push_back(Item);
    Item->FCollection = this;
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    // Clearing and destroying delete from the back: searched from there, each item is found at
    // once and emptying a collection stays linear.
    const auto Found = std::find(FItems.rbegin(), FItems.rend(), Item);
    // Item must be in the list. The base of a reverse iterator lies one place behind its element,
    // hence the step: for the last item this gives end() - 1.
    FItems.erase(std::next(Found).base());
    Item->FCollection = nullptr;
    Changed();
}

} // namespace Gleaner
