// Ordered collections of owned items, as component form files store them (e.g. a list of field
// definitions). Items report their changes to the collection's Update.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/objectmodel/persistent.h"

#include <functional>
#include <vector>

namespace Gleaner {

class TCollection;

/// One item of a collection; the collection owns it and destroys it with itself.
class GLEANER_EXPORT TCollectionItem : public TPersistent {
    Q_OBJECT
public:
    /// Creates the item at the end of Collection, which owns it from then on.
    explicit TCollectionItem(TCollection *Collection);
    /// Takes the item out of its collection.
    ~TCollectionItem() override;

    /// The collection that owns the item, or none.
    TCollection *Collection() const { return FCollection; }
    /// Position in the collection, from 0; -1 when the item belongs to none.
    int Index() const;

    /// The name under which the item is listed; the class name by default.
    virtual QString GetDisplayName() const;
    /// Stores nothing by default; it only reports a change of this item to the collection.
    virtual void SetDisplayName(const QString &Value);

protected:
    /// Reports a change to the collection: of this item, or of all items when AllItems is true.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection *FCollection = nullptr;
};

/// An ordered list of owned items of one class, stored in form files as an array.
class GLEANER_EXPORT TCollection : public TPersistent {
    Q_OBJECT
public:
    /// The class of a collection's items: its meta-object (form files read the item
    /// properties from it) and how to create one at the end of a given collection.
    struct TItemClass {
        const QMetaObject *MetaObject;
        std::function<TCollectionItem *(TCollection *)> Create;
    };

    /// The item class of Item, a TCollectionItem with a constructor taking the collection.
    template <class Item>
    static TItemClass ItemClassOf()
    {
        return {&Item::staticMetaObject, [](TCollection *Collection) { return new Item(Collection); }};
    }

    /// An empty collection whose Add creates items of ItemClass.
    explicit TCollection(TItemClass ItemClass);
    /// Destroys every item, without reporting to Update.
    ~TCollection() override;

    /// The meta-object of the items that Add creates.
    const QMetaObject *ItemMetaObject() const { return FItemClass.MetaObject; }

    /// Creates an item of the item class at the end and returns it.
    TCollectionItem *Add();
    /// The number of items; 0 for a new collection.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The item at Index, from 0; EListError when out of range.
    TCollectionItem *Items(int Index) const;
    /// Destroys every item.
    void Clear();
    /// With a collection as Source: empties this one, then adds one item per source item, in
    /// order, and assigns the source item to it. Anything else: the default assignment.
    void Assign(const TPersistent *Source) override;

    /// Between BeginUpdate and the matching EndUpdate (they nest) changes are not reported; the
    /// last EndUpdate reports one change of the whole collection.
    void BeginUpdate();
    void EndUpdate();

    /// Called when Item (or, with none, the whole collection) has changed; does nothing by default.
    virtual void Update(TCollectionItem *Item);

protected:
    /// Reports a change of the whole collection to Update, unless an update is under way.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *Item);
    void RemoveItem(TCollectionItem *Item);

    TItemClass FItemClass;
    std::vector<TCollectionItem *> FItems;
    int FUpdateCount = 0;
};

} // namespace Gleaner
