/*
 * Checks that a collection and its items stay in step through adding, indexing, deleting, clearing
 * and assigning, and that changes reach the collection's Update. All tests but the last use a
 * small recording subclass; where Update calls matter, the record is emptied after the setup and
 * then compared. An item pointer in the record means that one item changed, a null pointer that
 * the change is not tied to a single item. Items belong to their collection, so a QPointer is held
 * where a test must see that one is gone.
 */
#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/component/glClass.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/throwsmessage.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

// An item that records every Update its collection receives.
class TRecordingCollection : public TCollection {
public:
    // Add makes items of the class passed here, and the display name and Assign tests expect it to
    // be plain TCollectionItem.
    TRecordingCollection()
        : TCollection(ItemClassOf<TCollectionItem>())
    {
    }
    // Stores the pointer without following it, so an entry may outlive its item.
    void Update(TCollectionItem *Item) override { Updates.push_back(Item); }
    std::vector<TCollectionItem *> Updates;
};

TEST(collection, add_keeps_order_and_index)
{
    TRecordingCollection Collection;
    TCollectionItem *First = Collection.Add();
    TCollectionItem *Second = Collection.Add();
    ASSERT_EQ(Collection.Count(), 2);
    EXPECT_EQ(Collection.Items(0), First);
    EXPECT_EQ(Collection.Items(1), Second);
    EXPECT_EQ(Second->Index(), 1);
    EXPECT_EQ(Second->Collection(), &Collection);
}

TEST(collection, index_out_of_range_raises_list_error)
{
    TRecordingCollection Collection;
    Collection.Add();
    // With one item only index 0 is valid: -1 lies below it, 1 equals the count, and 5 is well
    // past the end.
    for (int Index : {-1, 1, 5}) {
        SCOPED_TRACE(Index);
        EXPECT_THROW_MSG(Collection.Items(Index), EListError,
                         QStringLiteral("List index out of bounds (%1)").arg(Index));
    }
}

TEST(collection, destroying_an_item_takes_it_out)
{
    TRecordingCollection Collection;
    TCollectionItem *First = Collection.Add();
    TCollectionItem *Second = Collection.Add();
    // Deleted directly, not through the collection, the item must still leave the list, and Second
    // moves from index 1 to 0.
    delete First;
    ASSERT_EQ(Collection.Count(), 1);
    EXPECT_EQ(Collection.Items(0), Second);
    EXPECT_EQ(Second->Index(), 0);
}

TEST(collection, clear_destroys_items_and_reports_once)
{
    TRecordingCollection Collection;
    QPointer<TCollectionItem> Item = Collection.Add();
    Collection.Add();
    // Drops whatever the two Add calls reported, so that the comparison below sees Clear alone.
    Collection.Updates.clear();
    Collection.Clear();
    EXPECT_EQ(Collection.Count(), 0);
    EXPECT_TRUE(Item.isNull());
    // Two items went but there is one entry: a report for each deleted item would fail here.
    EXPECT_EQ(Collection.Updates, std::vector<TCollectionItem *>{nullptr});
}

TEST(collection, item_change_reaches_update_unless_updating)
{
    TRecordingCollection Collection;
    TCollectionItem *Item = Collection.Add();
    Collection.Updates.clear();
    Item->SetDisplayName(QStringLiteral("ignored"));
    EXPECT_EQ(Collection.Updates, std::vector<TCollectionItem *>{Item});

    Collection.Updates.clear();
    // Changes made until EndUpdate are held back, then reported once with null, so the changed
    // item is no longer named.
    Collection.BeginUpdate();
    Item->SetDisplayName(QStringLiteral("ignored"));
    EXPECT_TRUE(Collection.Updates.empty());
    Collection.EndUpdate();
    EXPECT_EQ(Collection.Updates, std::vector<TCollectionItem *>{nullptr});
}

TEST(collection, default_display_name_is_the_class_name)
{
    TRecordingCollection Collection;
    EXPECT_EQ(Collection.Add()->GetDisplayName(), QStringLiteral("TCollectionItem"));
}

TEST(collection, assign_from_itself_keeps_the_items)
{
    TRecordingCollection Collection;
    Collection.Add();
    // An Assign that emptied the target before reading the source would lose the item, as both are
    // the same object.
    Collection.Assign(&Collection);
    EXPECT_EQ(Collection.Count(), 1);
}

TEST(persistent, default_assign_raises_convert_error_naming_both_classes)
{
    TRecordingCollection Collection;
    TCollectionItem *Item = Collection.Add();
    // TRecordingCollection has no Q_OBJECT macro, so Qt's meta-object names it TCollection, as the
    // second message expects.
    const struct {
        const TPersistent *Source;
        QString Message;
    } Cases[] = {
        {nullptr, QStringLiteral("Cannot assign a nil to a TCollectionItem")},
        {&Collection, QStringLiteral("Cannot assign a TCollection to a TCollectionItem")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Message.toStdString());
        EXPECT_THROW_MSG(Item->Assign(Case.Source), EConvertError, Case.Message);
    }
}

// Clearing and destroying large collections of field definitions: each item deleted once, the
// collection empty after, and (by its size) an end in reasonable time only if the work is linear.
TEST(collection, two_hundred_thousand_definitions_are_cleared_and_destroyed)
{
    // Taking items one by one from the front of an array would shift about 20 billion entries
    // (200,000 squared, halved).
    constexpr int Count = 200'000;
    TDataFields Fields(nullptr);
    for (int I = 0; I < Count; ++I)
        Fields.Add()->SetFieldName(QStringLiteral("F%1").arg(I));
    ASSERT_EQ(Fields.Count(), Count);
    EXPECT_EQ(Fields.Items(Count - 1)->FieldName(), QStringLiteral("F199999"));
    const QPointer<TDataField> Last = Fields.Items(Count - 1);
    Fields.Clear();
    EXPECT_EQ(Fields.Count(), 0);
    EXPECT_TRUE(Last.isNull());

    auto Destroyed = std::make_unique<TDataFields>(nullptr);
    for (int I = 0; I < Count; ++I)
        Destroyed->Add();
    const QPointer<TDataField> First = Destroyed->Items(0);
    // Destroyed while still full, with no Clear before it, so the destructor has to delete the
    // items itself.
    Destroyed.reset();
    EXPECT_TRUE(First.isNull());

    // One item taken out of the middle leaves the others in order.
    TDataFields Few(nullptr);
    for (int I = 0; I < 5; ++I)
        Few.Add()->SetFieldName(QStringLiteral("F%1").arg(I));
    // F0, F1, F3 and F4 remain, so index 2 now holds F3 and F4 reports index 3 instead of 4.
    delete Few.Items(2);
    ASSERT_EQ(Few.Count(), 4);
    EXPECT_EQ(Few.Items(2)->FieldName(), QStringLiteral("F3"));
    EXPECT_EQ(Few.Items(3)->Index(), 3);
}

} // namespace
