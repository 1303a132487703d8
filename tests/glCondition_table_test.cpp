// The operator table: its rows, the value kinds of field types, the rows offered per kind, and
// the lookup of a row and its operator parts from the operator box's text.
#include "gleaner/component/glCondition_p.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Checks how a field type and an operator caption lead to the parts of a condition. ValueKindOf
// turns the type into a value kind, EnableConditionsFor flags the rows for that kind and returns
// their captions, and a caption then leads back to its row and its SQL parts. The tests start from
// a freshly initialized table of their own, so flags set in one do not reach another. The two
// caption lists below are shared expectations.
QStringList Texts(std::initializer_list<const char *> Utf8)
{
    QStringList List;
    for (const char *Item : Utf8)
        List.append(QString::fromUtf8(Item));
    return List;
}

// Returned by value, with the Enabled flags still false, as the first test confirms.
TConditionTable InitializedTable()
{
    TConditionTable Conditions;
    InitConditionTable(Conditions);
    return Conditions;
}

// The order is that of the table rows, because tests use a caption's position here as its row
// number.
const QStringList TextCaptions = Texts(
    {"包含", "等于", "范围", "不等于", "不包含", "大于", "大于等于", "小于", "小于等于", "左边包含", "右边包含"});
// The captions above without the four rows that use like or not like, which are offered for text
// only.
const QStringList ComparisonCaptions = Texts({"等于", "范围", "不等于", "大于", "大于等于", "小于", "小于等于"});

TEST(condition_table, rows_in_table_order)
{
    // Row 2, the range, has no operator of its own. Rows 0, 9 and 10 share the same one and differ
    // only in where the wildcard goes. The blanks on both sides are part of each operator.
    const char *Operators[] = {" like ", " = ", "",     " <> ",   " not like ", " > ",
                               " >= ",   " < ", " <= ", " like ", " like "};
    const TConditionTable Conditions = InitializedTable();
    for (int Row = 0; Row < ConditionCount; ++Row) {
        SCOPED_TRACE(TextCaptions[Row].toStdString());
        EXPECT_EQ(Conditions[Row].Caption, TextCaptions[Row]);
        EXPECT_EQ(Conditions[Row].SQLOperator, QString::fromUtf8(Operators[Row]));
        EXPECT_FALSE(Conditions[Row].Enabled);
    }
}

TEST(condition_table, init_leaves_enabled_flags_alone)
{
    TConditionTable Conditions;
    // Set before the table is filled, to show that filling it writes captions and operators but
    // not flags.
    Conditions[3].Enabled = true;
    InitConditionTable(Conditions);
    EXPECT_TRUE(Conditions[3].Enabled);
    EXPECT_FALSE(Conditions[4].Enabled);
}

TEST(value_kind, of_every_field_type)
{
    // A type's position in this list is its enum value, so the order must follow TFieldType
    // exactly.
    const TValueKind Expected[] = {
        vkNone,     vkText,     vkInteger, vkInteger, vkInteger, vkNone,    vkFloat, vkFloat,   vkFloat, vkDateTime,
        vkDateTime, vkDateTime, vkNone,    vkNone,    vkInteger, vkNone,    vkText,  vkNone,    vkText,  vkNone,
        vkNone,     vkNone,     vkNone,    vkText,    vkText,    vkInteger, vkNone,  vkInteger, vkNone,  vkNone,
        vkNone,     vkNone,     vkNone,    vkNone,    vkNone,    vkNone,    vkNone,  vkNone,
    };
    // Without an entry for each type up to ftFMTBcd, the loop below would read past the end of the
    // list.
    static_assert(std::size(Expected) == ftFMTBcd + 1);
    for (int Ordinal = ftUnknown; Ordinal <= ftFMTBcd; ++Ordinal) {
        SCOPED_TRACE(KeyOf(static_cast<TFieldType>(Ordinal)));
        EXPECT_EQ(ValueKindOf(static_cast<TFieldType>(Ordinal)), Expected[Ordinal]);
    }
}

TEST(value_kind, types_that_differ_from_their_neighbours)
{
    // These name the types directly, where the list above relies on counting positions.
    EXPECT_EQ(ValueKindOf(ftArray), vkInteger);
    EXPECT_EQ(ValueKindOf(ftADT), vkNone);
    EXPECT_EQ(ValueKindOf(ftReference), vkNone);
    EXPECT_EQ(ValueKindOf(ftTimeStamp), vkNone);
    EXPECT_EQ(ValueKindOf(ftFMTBcd), vkNone);
    EXPECT_EQ(ValueKindOf(ftBoolean), vkNone);
    EXPECT_EQ(ValueKindOf(ftGuid), vkNone);
}

TEST(enable_conditions, captions_and_flags_per_kind)
{
    const struct {
        TValueKind Kind;
        QStringList Captions;
    } Cases[] = {
        {vkText, TextCaptions},
        {vkInteger, ComparisonCaptions},
        {vkFloat, ComparisonCaptions},
        {vkDateTime, ComparisonCaptions},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Kind);
        TConditionTable Conditions = InitializedTable();
        EXPECT_EQ(EnableConditionsFor(Conditions, Case.Kind), Case.Captions);
        // Goes through all rows and not just the offered ones, so a flag wrongly left on fails as
        // well.
        for (int Row = 0; Row < ConditionCount; ++Row)
            EXPECT_EQ(Conditions[Row].Enabled, Case.Captions.contains(Conditions[Row].Caption))
                << Conditions[Row].Caption.toStdString();
    }
}

TEST(enable_conditions, none_kind_offers_nothing_and_keeps_the_flags)
{
    TConditionTable Conditions = InitializedTable();
    // Turns some flags on first; with all of them off, clearing them by mistake would go
    // unnoticed.
    EnableConditionsFor(Conditions, vkInteger);
    const TConditionTable Before = Conditions;
    EXPECT_TRUE(EnableConditionsFor(Conditions, vkNone).isEmpty());
    for (int Row = 0; Row < ConditionCount; ++Row)
        EXPECT_EQ(Conditions[Row].Enabled, Before[Row].Enabled) << Conditions[Row].Caption.toStdString();
}

TEST(enable_conditions, changing_between_text_and_integer_fields)
{
    TConditionTable Conditions = InitializedTable();
    EXPECT_EQ(EnableConditionsFor(Conditions, vkText).size(), 11);
    EXPECT_EQ(EnableConditionsFor(Conditions, ValueKindOf(ftArray)), ComparisonCaptions);
    // The contains row was on for the text field and has to be switched off again, not just left
    // out of the returned captions.
    EXPECT_FALSE(Conditions[0].Enabled);
    EXPECT_EQ(EnableConditionsFor(Conditions, vkText), TextCaptions);
    EXPECT_TRUE(Conditions[0].Enabled);
}

TEST(selected_condition, whole_caption_or_none)
{
    TConditionTable Conditions = InitializedTable();
    for (int Row = 0; Row < ConditionCount; ++Row)
        EXPECT_EQ(SelectedConditionIndex(Conditions, TextCaptions[Row]), Row) << TextCaptions[Row].toStdString();

    // The caption must match exactly: an added blank, a part of a caption, a doubled caption or
    // the SQL operator itself finds no row and gives -1.
    const char *NoCaption[] = {"", "范围 ", " 范围", "包", "like", "LIKE", "等于等于"};
    for (const char *Operator : NoCaption)
        EXPECT_EQ(SelectedConditionIndex(Conditions, QString::fromUtf8(Operator)), -1) << Operator;
}

TEST(selected_condition, enabled_flags_play_no_part)
{
    TConditionTable Conditions = InitializedTable();
    EnableConditionsFor(Conditions, vkInteger);
    // Integer fields do not offer this caption, yet it is still found at row 9.
    EXPECT_EQ(SelectedConditionIndex(Conditions, QStringLiteral("左边包含")), 9);
}

TEST(operator_parts, of_every_row_and_of_no_row)
{
    // The wildcards surround the typed value: 左边包含 puts % after it, so the text must begin with
    // the value, and 右边包含 puts % before it. The range row and an unknown caption both have three
    // empty parts, so only IsRangeSelected tells them apart.
    const struct {
        const char *Operator;
        const char *Prefix;
        const char *Suffix;
        const char *SQLOperator;
        bool Range;
    } Cases[] = {
        {"包含", "%", "%", " like ", false},
        {"等于", "", "", " = ", false},
        {"范围", "", "", "", true},
        {"不等于", "", "", " <> ", false},
        {"不包含", "%", "%", " not like ", false},
        {"大于", "", "", " > ", false},
        {"大于等于", "", "", " >= ", false},
        {"小于", "", "", " < ", false},
        {"小于等于", "", "", " <= ", false},
        {"左边包含", "", "%", " like ", false},
        {"右边包含", "%", "", " like ", false},
        {"", "", "", "", false},
        {"范围 ", "", "", "", false},
        {"左边包含 ", "", "", "", false},
    };
    const TConditionTable Conditions = InitializedTable();
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Operator);
        const TOperatorParts Parts = GetOperatorParts(Conditions, QString::fromUtf8(Case.Operator));
        EXPECT_EQ(Parts.Prefix, QString::fromUtf8(Case.Prefix));
        EXPECT_EQ(Parts.Suffix, QString::fromUtf8(Case.Suffix));
        EXPECT_EQ(Parts.SQLOperator, QString::fromUtf8(Case.SQLOperator));
        EXPECT_EQ(IsRangeSelected(Conditions, QString::fromUtf8(Case.Operator)), Case.Range);
    }
}

} // namespace
