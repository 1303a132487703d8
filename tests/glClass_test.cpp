/*
 * Checks the field definitions of a search and the collection that holds them, then the
 * enumerations they are stored with. Definitions are made by a collection's Add, filled through
 * their setters and copied with Assign. Copying doesn't carry AutoCheckType over, neither for one
 * definition nor for a whole collection. The enumeration tests hold names and ordinals fixed,
 * because form files refer to the values by name, and check which SQL dialect belongs to a Qt
 * driver.
 */
#include "gleaner/component/glClass.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/throwsmessage.h"

#include <QMetaEnum>
#include <QPointer>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Sets all five values of a definition. The texts are plain UTF-8 literals because some labels are
// Chinese.
void FillField(TDataField &Field, const char *Table, const char *Name, const char *Label, TFieldType Type,
               bool AutoCheck)
{
    Field.SetTableName(QString::fromUtf8(Table));
    Field.SetFieldName(QString::fromUtf8(Name));
    Field.SetDisplayLabel(QString::fromUtf8(Label));
    Field.SetDataType(Type);
    Field.SetAutoCheckType(AutoCheck);
}

TEST(data_field, add_gives_creation_values)
{
    TDataFields Fields(nullptr);
    TDataField *Field = Fields.Add();
    EXPECT_EQ(Fields.Count(), 1);
    EXPECT_EQ(Fields.Items(0), Field);
    EXPECT_TRUE(Field->TableName().isEmpty());
    EXPECT_TRUE(Field->FieldName().isEmpty());
    EXPECT_TRUE(Field->DisplayLabel().isEmpty());
    EXPECT_EQ(Field->DataType(), ftUnknown);
    EXPECT_TRUE(Field->AutoCheckType());
    EXPECT_TRUE(Field->GetDisplayName().isEmpty());
}

TEST(data_field, display_name_is_the_field_name_and_cannot_be_set)
{
    TDataFields Fields(nullptr);
    TDataField *Field = Fields.Add();
    Field->SetFieldName(QStringLiteral("CompanyID"));
    EXPECT_EQ(Field->GetDisplayName(), QStringLiteral("CompanyID"));
    // Setting the display name is accepted but has no effect; it must not change the field name
    // through the back door.
    Field->SetDisplayName(QStringLiteral("Other"));
    EXPECT_EQ(Field->FieldName(), QStringLiteral("CompanyID"));
    EXPECT_EQ(Field->GetDisplayName(), QStringLiteral("CompanyID"));
}

// The source has AutoCheckType false and the new target true. The target is still true after
// Assign, so the flag isn't among the values copied.
TEST(data_field, assign_copies_four_values_and_keeps_auto_check_type)
{
    TDataFields Fields(nullptr);
    TDataField *Source = Fields.Add();
    FillField(*Source, "CompanyInfo", "CompanyID", "公司ID", ftWideString, false);
    TDataField *Target = Fields.Add();
    Target->Assign(Source);
    EXPECT_EQ(Target->TableName(), QStringLiteral("CompanyInfo"));
    EXPECT_EQ(Target->FieldName(), QStringLiteral("CompanyID"));
    EXPECT_EQ(Target->DisplayLabel(), QStringLiteral("公司ID"));
    EXPECT_EQ(Target->DataType(), ftWideString);
    EXPECT_TRUE(Target->AutoCheckType());
}

// The message names the class of the source, or "nil" for a null pointer. The target is filled
// beforehand, so that a partial copy before the exception would show in its values.
TEST(data_field, assign_from_anything_else_raises_and_changes_nothing)
{
    TDataFields Fields(nullptr);
    TDataField *Target = Fields.Add();
    FillField(*Target, "T", "Name", "Label", ftString, false);
    const struct {
        const TPersistent *Source;
        const char *Message;
    } Cases[] = {
        {nullptr, "Cannot assign a nil to a TDataField"},
        {&Fields, "Cannot assign a TDataFields to a TDataField"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Message);
        EXPECT_THROW_MSG(Target->Assign(Case.Source), EConvertError, Case.Message);
        EXPECT_EQ(Target->TableName(), QStringLiteral("T"));
        EXPECT_EQ(Target->FieldName(), QStringLiteral("Name"));
        EXPECT_EQ(Target->DataType(), ftString);
        EXPECT_FALSE(Target->AutoCheckType());
    }
}

// The old item goes away and the copies arrive in the order of the source. All source flags are
// false and all copies have true, since the copies are new items and Assign leaves that flag
// alone.
TEST(data_fields, assign_replaces_items_in_order_with_auto_check_type_true)
{
    TDataFields Source(nullptr);
    FillField(*Source.Add(), "A", "One", "一", ftInteger, false);
    FillField(*Source.Add(), "", "Two", "二", ftDateTime, false);
    TDataFields Target(nullptr);
    FillField(*Target.Add(), "X", "Old", "旧", ftString, false);

    Target.Assign(&Source);

    ASSERT_EQ(Target.Count(), 2);
    const struct {
        const char *Table, *Name, *Label;
        TFieldType Type;
    } Expected[] = {{"A", "One", "一", ftInteger}, {"", "Two", "二", ftDateTime}};
    for (int I = 0; I < 2; ++I) {
        SCOPED_TRACE(Expected[I].Name);
        const TDataField *Field = Target.Items(I);
        EXPECT_EQ(Field->TableName(), QString::fromUtf8(Expected[I].Table));
        EXPECT_EQ(Field->FieldName(), QString::fromUtf8(Expected[I].Name));
        EXPECT_EQ(Field->DisplayLabel(), QString::fromUtf8(Expected[I].Label));
        EXPECT_EQ(Field->DataType(), Expected[I].Type);
        EXPECT_TRUE(Field->AutoCheckType());
        // The copies must be objects of their own; sharing them would tie both collections to the
        // same items.
        EXPECT_NE(Field, Source.Items(I));
    }
    EXPECT_EQ(Source.Count(), 2);
}

TEST(data_fields, owner_is_the_one_given)
{
    TDataFields Owner(nullptr);
    TDataFields Fields(&Owner);
    EXPECT_EQ(Fields.GetOwner(), &Owner);
}

TEST(data_fields, clear_destroys_definitions)
{
    TDataFields Fields(nullptr);
    // QPointer turns null when its object is destroyed, so it can tell destroyed items from items
    // merely taken off the list.
    QPointer<TDataField> Field = Fields.Add();
    Fields.Add();
    Fields.Clear();
    EXPECT_EQ(Fields.Count(), 0);
    EXPECT_TRUE(Field.isNull());
}

// keyToValue gives -1 for an unknown name, so a renamed identifier fails here just as a moved one
// does. A new value in the middle would shift the ordinals after it.
TEST(enumerations, identifiers_and_ordinals_are_the_stored_ones)
{
    const QMetaEnum FieldType = QMetaEnum::fromType<TFieldType>();
    ASSERT_EQ(FieldType.keyCount(), 38);
    const struct {
        const char *Name;
        int Ordinal;
    } FieldTypes[] = {{"ftUnknown", 0},     {"ftString", 1}, {"ftBoolean", 5}, {"ftDateTime", 11},  {"ftAutoInc", 14},
                      {"ftWideString", 24}, {"ftArray", 27}, {"ftGuid", 35},   {"ftTimeStamp", 36}, {"ftFMTBcd", 37}};
    for (const auto &Case : FieldTypes) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FieldType.keyToValue(Case.Name), Case.Ordinal);
    }
    // Covers the names not listed above: the ordinals must run from 0 to 37 without a gap.
    for (int I = 0; I < FieldType.keyCount(); ++I)
        EXPECT_EQ(FieldType.value(I), I) << FieldType.key(I);

    const QMetaEnum DatabaseType = QMetaEnum::fromType<TDatabaseType>();
    // The three stored first keep their ordinals; the engines' own dialects follow them.
    ASSERT_EQ(DatabaseType.keyCount(), 6);
    EXPECT_EQ(DatabaseType.keyToValue("SQLServer"), 0);
    EXPECT_EQ(DatabaseType.keyToValue("Access"), 1);
    EXPECT_EQ(DatabaseType.keyToValue("Oracle"), 2);
    EXPECT_EQ(DatabaseType.keyToValue("SQLite"), 3);
    EXPECT_EQ(DatabaseType.keyToValue("PostgreSQL"), 4);
    EXPECT_EQ(DatabaseType.keyToValue("MySQL"), 5);
    // Both enumerations must keep a one-byte underlying type.
    EXPECT_EQ(sizeof(TDatabaseType), 1u);
    EXPECT_EQ(sizeof(TFieldType), 1u);
}

// The driver name is matched with its case, so "qsqlite" has no dialect. QMARIADB shares the MySQL
// dialect, and QODBC counts as SQLServer.
TEST(enumerations, dialect_of_each_qt_sql_driver)
{
    const struct {
        const char *Driver;
        std::optional<TDatabaseType> Dialect;
    } Cases[] = {
        {"QSQLITE", SQLite},       {"QPSQL", PostgreSQL},    {"QMYSQL", MySQL},
        {"QMARIADB", MySQL},       {"QODBC", SQLServer},     {"QOCI", Oracle},
        {"qsqlite", std::nullopt}, {"QIBASE", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Driver);
        EXPECT_EQ(DatabaseTypeOfDriver(QString::fromLatin1(Case.Driver)), Case.Dialect);
    }
}

} // namespace
