// The condition list: appending, the joined condition text, removal with the first-item rule,
// copies between lists, and its index errors.
#include "gleaner/component/glCondition.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "support/conditionbench.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

QString Text(const char *Utf8)
{
    return QString::fromUtf8(Utf8);
}

// The three conditions of the worked examples.
const TConditionChoice A{Text("公司名称"), Text("包含"), Text("abc"), {}, {}};
const TConditionChoice B{Text("员工人数"), Text("大于"), Text("100"), {}, {}};
const TConditionChoice C{Text("员工人数"), Text("范围"), {}, Text("10"), Text("50")};

const char *const JoinedA = "   (CompanyName like '%abc%')  ";
const char *const JoinedAB = "   (CompanyName like '%abc%')   and (EmployeeCount > 100) ";
const char *const JoinedABC = "   (CompanyName like '%abc%')   and (EmployeeCount > 100)  or  "
                              "(EmployeeCount >= 10) and (EmployeeCount <= 50) ";

// A bench whose list holds A, then B added with "and", then C added with "or".
void AddABC(TConditionBench &Bench)
{
    ASSERT_TRUE(Bench.Add(A, true).Added);
    ASSERT_TRUE(Bench.Add(B, true).Added);
    ASSERT_TRUE(Bench.Add(C, false).Added);
}

TQueryItem Item(const char *SQLText, const char *Logic, const char *CompItem, const char *Relation,
                const char *CompValue)
{
    return {Text(SQLText), {Text(Logic), Text(CompItem), Text(Relation), Text(CompValue)}, {}};
}

const TQueryItem ItemA = Item("  (CompanyName like '%abc%') ", "", "公司名称", "包含", "abc");
const TQueryItem ItemB = Item(" and (EmployeeCount > 100)", "并且", "员工人数", "大于", "100");
const TQueryItem ItemC = Item(" or  (EmployeeCount >= 10) and (EmployeeCount <= 50)", "或者", "员工人数",
                              "范围", "在 10 与 50 之间");

void ExpectItems(const TQueryItemList &List, const std::vector<TQueryItem> &Expected)
{
    ASSERT_EQ(List.Count(), static_cast<int>(Expected.size()));
    for (int Index = 0; Index < List.Count(); ++Index) {
        SCOPED_TRACE(Index);
        EXPECT_EQ(List.Items(Index).SQLText, Expected[Index].SQLText);
        EXPECT_EQ(List.Items(Index).Disp, Expected[Index].Disp);
    }
}

TEST(query_item_list, items_and_joined_text_as_conditions_are_added)
{
    TConditionBench Bench;
    EXPECT_EQ(Bench.Items.JoinedText(), Text(" "));
    ASSERT_TRUE(Bench.Add(A, true).Added);
    ExpectItems(Bench.Items, {ItemA});
    EXPECT_EQ(Bench.Items.JoinedText(), Text(JoinedA));
    ASSERT_TRUE(Bench.Add(B, true).Added);
    ExpectItems(Bench.Items, {ItemA, ItemB});
    EXPECT_EQ(Bench.Items.JoinedText(), Text(JoinedAB));
    ASSERT_TRUE(Bench.Add(C, false).Added);
    ExpectItems(Bench.Items, {ItemA, ItemB, ItemC});
    EXPECT_EQ(Bench.Items.JoinedText(), Text(JoinedABC));
}

TEST(query_item_list, a_single_numeric_condition_joins_with_one_blank_behind)
{
    TConditionBench Bench;
    ASSERT_TRUE(Bench.Add(B, true).Added);
    EXPECT_EQ(Bench.Items.JoinedText(), Text("   (EmployeeCount > 100) "));
}

TEST(query_item_list, removal_and_the_first_item_rule)
{
    const struct {
        int Index;
        std::vector<TQueryItem> Remaining;
        const char *Joined;
    } Cases[] = {
        {0,
         {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemC},
         "   (EmployeeCount > 100)  or  (EmployeeCount >= 10) and (EmployeeCount <= 50) "},
        {1, {ItemA, ItemC},
         "   (CompanyName like '%abc%')   or  (EmployeeCount >= 10) and (EmployeeCount <= 50) "},
        {2, {ItemA, ItemB}, JoinedAB},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Index);
        TConditionBench Bench;
        AddABC(Bench);
        Bench.Items.RemoveAt(Case.Index);
        ExpectItems(Bench.Items, Case.Remaining);
        EXPECT_EQ(Bench.Items.JoinedText(), Text(Case.Joined));
    }
}

TEST(query_item_list, new_first_item_reads_as_if_added_to_an_empty_list)
{
    // Whether it was joined by "and" or by "or", and whatever its clause begins with.
    for (const TConditionChoice &Second : {B, C}) {
        for (const bool AndJoin : {true, false}) {
            SCOPED_TRACE(Second.Operator.toStdString() + (AndJoin ? " and" : " or"));
            TConditionBench Bench;
            ASSERT_TRUE(Bench.Add(A).Added);
            ASSERT_TRUE(Bench.Add(Second, AndJoin).Added);
            Bench.Items.RemoveAt(0);

            TConditionBench Alone;
            ASSERT_TRUE(Alone.Add(Second, AndJoin).Added);
            ExpectItems(Bench.Items, {Alone.Items.Items(0)});
            EXPECT_TRUE(Bench.Items.JoinedText().trimmed().startsWith(u'('));
        }
    }
}

TEST(query_item_list, removing_the_only_item_leaves_an_empty_list)
{
    TConditionBench Bench;
    ASSERT_TRUE(Bench.Add(A).Added);
    Bench.Items.RemoveAt(0);
    EXPECT_EQ(Bench.Items.Count(), 0);
    EXPECT_EQ(Bench.Items.JoinedText(), Text(" "));
    // The next condition is the first again.
    ASSERT_TRUE(Bench.Add(B, true).Added);
    ExpectItems(Bench.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100")});
}

TEST(query_item_list, the_same_condition_twice_gives_two_items)
{
    TConditionBench Bench;
    ASSERT_TRUE(Bench.Add(B, true).Added);
    ASSERT_TRUE(Bench.Add(B, true).Added);
    ExpectItems(Bench.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemB});
    EXPECT_EQ(Bench.Items.JoinedText(),
              Text("   (EmployeeCount > 100)  and (EmployeeCount > 100) "));
}

TEST(query_item_list, copies_are_independent_of_their_source)
{
    TConditionBench Saved;
    ASSERT_TRUE(Saved.Add(A).Added);
    ASSERT_TRUE(Saved.Add(B, true).Added);

    TConditionBench Dialog;
    ASSERT_TRUE(Dialog.Add(C).Added); // replaced by the copies
    Dialog.Items.AssignCopies(Saved.Items);
    ExpectItems(Dialog.Items, {ItemA, ItemB});

    Dialog.Items.RemoveAt(0);
    ASSERT_TRUE(Dialog.Add(C, false).Added);
    ExpectItems(Saved.Items, {ItemA, ItemB});

    ASSERT_TRUE(Saved.Add(C, false).Added);
    Saved.Items.RemoveAt(1);
    ExpectItems(Dialog.Items, {Item("  (EmployeeCount > 100)", "", "员工人数", "大于", "100"), ItemC});

    Dialog.Items.AssignCopies(TQueryItemList());
    EXPECT_EQ(Dialog.Items.Count(), 0);
    Dialog.Items.AssignCopies(Dialog.Items);
    EXPECT_EQ(Dialog.Items.Count(), 0);
}

TEST(query_item_list, indexes_out_of_range_raise_the_list_index_error)
{
    TConditionBench Bench;
    AddABC(Bench);
    const struct {
        int Index;
        const char *Message;
    } Cases[] = {
        {3, "List index out of bounds (3)"},
        {-1, "List index out of bounds (-1)"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Index);
        for (const bool Removing : {false, true}) {
            try {
                if (Removing)
                    Bench.Items.RemoveAt(Case.Index);
                else
                    Bench.Items.Items(Case.Index);
                ADD_FAILURE() << "no error raised";
            } catch (const EListError &Error) {
                EXPECT_EQ(Error.Message(), Text(Case.Message));
            }
        }
    }
    ExpectItems(Bench.Items, {ItemA, ItemB, ItemC});
}

} // namespace
