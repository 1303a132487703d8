// The condition list: appending, the joined condition text, removal with the first-item rule,
// copies between lists, and its index errors.
#include "gleaner/component/glCondition_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "support/conditionfixture.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// The three conditions of the worked examples.
const TConditionChoice A{QStringLiteral("公司名称"), QStringLiteral("包含"), QStringLiteral("abc"), {}, {}};
// A numeric condition: its 100 appears in the clause without quotes, whereas the text value of the
// condition before it becomes '%abc%'.
const TConditionChoice B{QStringLiteral("员工人数"), QStringLiteral("大于"), QStringLiteral("100"), {}, {}};
// A range fills the last two fields and leaves the single value empty. It becomes two comparisons,
// >= 10 and <= 50, so its clause holds an "and" of its own.
const TConditionChoice C{
    QStringLiteral("员工人数"), QStringLiteral("范围"), {}, QStringLiteral("10"), QStringLiteral("50")};

// The blanks count. The join starts with one blank and puts one behind each item, so the item's
// own two in front and one behind become three and two.
const char *const JoinedA = "   (CompanyName like '%abc%')  ";
// Three blanks stand before "and": the one ending the first item, the one the join adds, and the
// one the second item begins with.
const char *const JoinedAB = "   (CompanyName like '%abc%')   and (EmployeeCount > 100) ";
const char *const JoinedABC = "   (CompanyName like '%abc%')   and (EmployeeCount > 100)  or  "
                              "(EmployeeCount >= 10) and (EmployeeCount <= 50) ";

// A fixture whose list holds A, then B added with "and", then C added with "or".
void AddABC(TConditionFixture &Fixture)
{
    // A failed ASSERT leaves only this function, not the test that called it; googletest also
    // requires the function to return void.
    ASSERT_TRUE(Fixture.Add(A, true).Added);
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    ASSERT_TRUE(Fixture.Add(C, false).Added);
}

// Builds an expected item from its clause and four display texts. The last two members stay empty,
// so an item made here is only fit for comparing SQLText and Disp.
TQueryItem Item(const char *SQLText, const char *Logic, const char *CompItem, const char *Relation,
                const char *CompValue)
{
    return {QString::fromUtf8(SQLText),
            {QString::fromUtf8(Logic), QString::fromUtf8(CompItem), QString::fromUtf8(Relation),
             QString::fromUtf8(CompValue)},
            {},
            {}};
}

// As first item it has two blanks where a connector would stand, and an empty logic text. The
// blank at the end comes with this text condition; the numeric ones have none.
const TQueryItem ItemA = Item("  (CompanyName like '%abc%') ", "", "公司名称", "包含", "abc");
const TQueryItem ItemB = Item(" and (EmployeeCount > 100)", "并且", "员工人数", "大于", "100");
// Two blanks follow "or" but one follows "and", and the display text spells out both bounds.
const TQueryItem ItemC = Item(" or  (EmployeeCount >= 10) and (EmployeeCount <= 50)", "或者", "员工人数", "范围",
                              "在 10 与 50 之间");

void ExpectItems(const TQueryItemList &List, const std::vector<TQueryItem> &Expected)
{
    // Must be fatal: with unequal counts the loop would index past the end of Expected.
    ASSERT_EQ(List.Count(), static_cast<int>(Expected.size()));
    for (int Index = 0; Index < List.Count(); ++Index) {
        SCOPED_TRACE(Expected[Index].SQLText.toStdString());
        EXPECT_EQ(List.Items(Index).SQLText, Expected[Index].SQLText);
        EXPECT_EQ(List.Items(Index).Disp, Expected[Index].Disp);
    }
}

TEST(query_item_list, items_and_joined_text_as_conditions_are_added)
{
    TConditionFixture Fixture;
    // An empty list joins to a single blank, not to an empty string.
    EXPECT_EQ(Fixture.Items.JoinedText(), QStringLiteral(" "));
    ASSERT_TRUE(Fixture.Add(A, true).Added);
    ExpectItems(Fixture.Items, {ItemA});
    EXPECT_EQ(Fixture.Items.JoinedText(), QString::fromUtf8(JoinedA));
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    ExpectItems(Fixture.Items, {ItemA, ItemB});
    EXPECT_EQ(Fixture.Items.JoinedText(), QString::fromUtf8(JoinedAB));
    ASSERT_TRUE(Fixture.Add(C, false).Added);
    ExpectItems(Fixture.Items, {ItemA, ItemB, ItemC});
    EXPECT_EQ(Fixture.Items.JoinedText(), QString::fromUtf8(JoinedABC));
}

TEST(query_item_list, a_single_numeric_condition_joins_with_one_blank_behind)
{
    TConditionFixture Fixture;
    // Added with "and", but as the first item it shows no connector.
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    EXPECT_EQ(Fixture.Items.JoinedText(), QStringLiteral("   (EmployeeCount > 100) "));
}

TEST(query_item_list, removal_and_the_first_item_rule)
{
    // Removing index 0 makes the second item the first, so its " and" becomes two blanks and its
    // logic text is emptied. Removing index 1 or 2 leaves the first item in place, and the others
    // keep their connectors.
    const struct {
        int Index;
        std::vector<TQueryItem> Remaining;
        const char *Joined;
    } Cases[] = {
        {0,
         {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemC},
         "   (EmployeeCount > 100)  or  (EmployeeCount >= 10) and (EmployeeCount <= 50) "},
        {1, {ItemA, ItemC}, "   (CompanyName like '%abc%')   or  (EmployeeCount >= 10) and (EmployeeCount <= 50) "},
        {2, {ItemA, ItemB}, JoinedAB},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Index);
        // A new list for each case, since the removal changes it.
        TConditionFixture Fixture;
        AddABC(Fixture);
        Fixture.Items.RemoveAt(Case.Index);
        ExpectItems(Fixture.Items, Case.Remaining);
        EXPECT_EQ(Fixture.Items.JoinedText(), QString::fromUtf8(Case.Joined));
    }
}

TEST(query_item_list, new_first_item_reads_as_if_added_to_an_empty_list)
{
    // Whether it was joined by "and" or by "or", and whatever its clause begins with.
    for (const TConditionChoice &Second : {B, C}) {
        for (const bool AndJoin : {true, false}) {
            SCOPED_TRACE(Second.Operator.toStdString() + (AndJoin ? " and" : " or"));
            TConditionFixture Fixture;
            ASSERT_TRUE(Fixture.Add(A).Added);
            ASSERT_TRUE(Fixture.Add(Second, AndJoin).Added);
            Fixture.Items.RemoveAt(0);

            TConditionFixture Alone;
            // The expected item comes from the adding code itself, so the promoted item has to
            // match it exactly, blanks included.
            ASSERT_TRUE(Alone.Add(Second, AndJoin).Added);
            ExpectItems(Fixture.Items, {Alone.Items.Items(0)});
            // ExpectItems does not compare Source, so it is checked here.
            EXPECT_EQ(Fixture.Items.Items(0).Source, Alone.Items.Items(0).Source);
            // No leading "and" or "or" may remain. The "and" inside the range clause has to
            // survive, which the comparison with the lone item covers.
            EXPECT_TRUE(Fixture.Items.JoinedText().trimmed().startsWith(u'('));
        }
    }
}

TEST(query_item_list, removing_the_only_item_leaves_an_empty_list)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(Fixture.Add(A).Added);
    Fixture.Items.RemoveAt(0);
    EXPECT_EQ(Fixture.Items.Count(), 0);
    EXPECT_EQ(Fixture.Items.JoinedText(), QStringLiteral(" "));
    // The next condition is the first again.
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    ExpectItems(Fixture.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100")});
}

TEST(query_item_list, the_same_condition_twice_gives_two_items)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    // Duplicates are not merged; the second differs from the first only by its connector and logic
    // text.
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    ExpectItems(Fixture.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemB});
    EXPECT_EQ(Fixture.Items.JoinedText(), QStringLiteral("   (EmployeeCount > 100)  and (EmployeeCount > 100) "));
}

TEST(query_item_list, copies_are_independent_of_their_source)
{
    TConditionFixture Saved;
    ASSERT_TRUE(Saved.Add(A).Added);
    ASSERT_TRUE(Saved.Add(B, true).Added);

    TConditionFixture Dialog;
    ASSERT_TRUE(Dialog.Add(C).Added); // replaced by the copies
    Dialog.Items.AssignCopies(Saved.Items);
    ExpectItems(Dialog.Items, {ItemA, ItemB});

    // This removal rewrites the item that becomes first. If the two lists shared items, the saved
    // one would lose its "and" as well.
    Dialog.Items.RemoveAt(0);
    ASSERT_TRUE(Dialog.Add(C, false).Added);
    ExpectItems(Saved.Items, {ItemA, ItemB});

    ASSERT_TRUE(Saved.Add(C, false).Added);
    // The opposite direction: changes to the source must not reach the copy, which by now holds
    // the second and third conditions.
    Saved.Items.RemoveAt(1);
    ExpectItems(Dialog.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemC});

    Dialog.Items.AssignCopies(TQueryItemList());
    EXPECT_EQ(Dialog.Items.Count(), 0);
    // Assigning a list to itself, here while it is empty, keeps the count at 0.
    Dialog.Items.AssignCopies(Dialog.Items);
    EXPECT_EQ(Dialog.Items.Count(), 0);
}

TEST(query_item_list, indexes_out_of_range_raise_the_list_index_error)
{
    TConditionFixture Fixture;
    AddABC(Fixture);
    // With three items the valid indexes are 0 to 2, so these are the nearest values outside on
    // either side. The message carries the index as given.
    const struct {
        int Index;
        const char *Message;
    } Cases[] = {
        {3, "List index out of bounds (3)"},
        {-1, "List index out of bounds (-1)"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Index);
        EXPECT_THROW_MSG(Fixture.Items.Items(Case.Index), EListError, Case.Message);
        EXPECT_THROW_MSG(Fixture.Items.RemoveAt(Case.Index), EListError, Case.Message);
    }
    // The failed calls must leave the list as it was.
    ExpectItems(Fixture.Items, {ItemA, ItemB, ItemC});
}

} // namespace

// The bound form carries a ? for each value and the values in a separate list. Connectors and
// blanks are the same as in the joined text.
TEST(query_item_list, the_bound_form_joins_alike_and_keeps_the_first_item_rule)
{
    TConditionFixture Fixture;
    ASSERT_TRUE(Fixture.Add(A, true).Added);
    ASSERT_TRUE(Fixture.Add(B, true).Added);
    ASSERT_TRUE(Fixture.Add(C, false).Added);
    const TBoundCondition Joined = Fixture.Items.JoinedBound();
    EXPECT_EQ(Joined.SQLText,
              QStringLiteral("   (CompanyName like ?)   and (EmployeeCount > ?)  or  (EmployeeCount >= ?) "
                             "and (EmployeeCount <= ?) "));
    // Values follow the order of the question marks. The percent signs belong to the bound text,
    // not to the SQL, and numbers are bound as qint64.
    EXPECT_EQ(Joined.Values, (QVariantList{QStringLiteral("%abc%"), qint64(100), qint64(10), qint64(50)}));
    Fixture.Items.RemoveAt(0);
    // Removal has to rewrite the bound clause as well as SQLText, or the joined bound text would
    // begin with "and".
    EXPECT_EQ(Fixture.Items.Items(0).Bound.SQLText, QStringLiteral("  (EmployeeCount > ?)"));
    // The removed item takes its value along: three marks remain for 100, 10 and 50.
    EXPECT_EQ(Fixture.Items.JoinedBound().Values, (QVariantList{qint64(100), qint64(10), qint64(50)}));
    EXPECT_EQ(TQueryItemList().JoinedBound(), (TBoundCondition{QStringLiteral(" "), {}}));
}
