#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// An item that records every Update its collection receives.
class TRecordingCollection : public TCollection {
public:
    TRecordingCollection()
        : TCollection(ItemClassOf<TCollectionItem>())
    {
    }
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
    for (int Index : {-1, 1, 5}) {
        SCOPED_TRACE(Index);
        try {
            Collection.Items(Index);
            FAIL() << "no error";
        } catch (const EListError &Error) {
            EXPECT_EQ(Error.Message(), QStringLiteral("List index out of bounds (%1)").arg(Index));
        }
    }
}

TEST(collection, destroying_an_item_takes_it_out)
{
    TRecordingCollection Collection;
    TCollectionItem *First = Collection.Add();
    TCollectionItem *Second = Collection.Add();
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
    Collection.Updates.clear();
    Collection.Clear();
    EXPECT_EQ(Collection.Count(), 0);
    EXPECT_TRUE(Item.isNull());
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
    Collection.Assign(&Collection);
    EXPECT_EQ(Collection.Count(), 1);
}

TEST(persistent, default_assign_raises_convert_error_naming_both_classes)
{
    TRecordingCollection Collection;
    TCollectionItem *Item = Collection.Add();
    const struct {
        const TPersistent *Source;
        QString Message;
    } Cases[] = {
        {nullptr, QStringLiteral("Cannot assign a nil to a TCollectionItem")},
        {&Collection, QStringLiteral("Cannot assign a TCollection to a TCollectionItem")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Message.toStdString());
        try {
            Item->Assign(Case.Source);
            FAIL() << "no error";
        } catch (const EConvertError &Error) {
            EXPECT_EQ(Error.Message(), Case.Message);
        }
    }
}

} // namespace
