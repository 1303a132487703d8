/*
 * Tests of datasets and their fields without a database: what fields start with, how they are
 * found by index or name, and who destroys them. A small dataset makes fields from a list of
 * columns, can be told to fail its open, and logs its opens and closes. Most of the tests turn on
 * the difference between persistent fields, which a caller creates with the dataset as owner and
 * which survive a close, and fields made during an open, which go at the close.
 */
#include "gleaner/platform/data/dataset.h"
#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Gleaner;

namespace {

// A dataset whose data has the columns it is told; it records the order of what happens.
class TColumnsDataSet : public TDataSet {
public:
    using TDataSet::TDataSet;
    // Closes here and not in the base class, because by the time a base destructor runs, virtual
    // calls no longer reach this class's InternalClose.
    ~TColumnsDataSet() override { Close(); }

    // Used only by an open that finds no fields; persistent fields take precedence over it.
    std::vector<std::pair<QString, TFieldType>> Columns;
    bool FailOpen = false;
    QStringList Log;

protected:
    // The failure is thrown after the fields have been made, so a failed open has something to
    // clean up.
    void InternalOpen() override
    {
        Log << QStringLiteral("open");
        if (Fields().Count() == 0) {
            for (const auto &[Name, Type] : Columns)
                CreateField(Name, Type);
        }
        if (FailOpen)
            throw EDatabaseError(QStringLiteral("cannot open"));
    }
    // The logged field count shows whether the fields still exist when the data is let go.
    void InternalClose() override { Log << QStringLiteral("close with %1 fields").arg(Fields().Count()); }
};

QStringList FieldNames(const TDataSet &DataSet)
{
    QStringList Names;
    for (int I = 0; I < DataSet.Fields().Count(); ++I)
        Names << DataSet.Fields().Fields(I)->FieldName();
    return Names;
}

// Each class brings its own data type and default width, while a plain TField has to be given its
// type.
TEST(field, creation_values_follow_the_class)
{
    const struct {
        const char *Name;
        std::function<TField *(QObject *)> Create;
        TFieldType DataType;
        int DisplayWidth;
    } Cases[] = {
        {"TStringField", [](QObject *O) { return new TStringField(O); }, ftString, 20},
        {"TWideStringField", [](QObject *O) { return new TWideStringField(O); }, ftWideString, 20},
        {"TIntegerField", [](QObject *O) { return new TIntegerField(O); }, ftInteger, 10},
        {"TDateTimeField", [](QObject *O) { return new TDateTimeField(O); }, ftDateTime, 19},
        {"TField of ftFloat", [](QObject *O) { return new TField(O, ftFloat); }, ftFloat, 10},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case gets a dataset of its own, which owns the field and destroys it at the end of
        // the round.
        TDataSet DataSet;
        TField *Field = Case.Create(&DataSet);
        EXPECT_EQ(Field->DataType(), Case.DataType);
        EXPECT_EQ(Field->DisplayWidth(), Case.DisplayWidth);
        EXPECT_EQ(Field->FieldKind(), fkData);
        EXPECT_TRUE(Field->FieldName().isEmpty());
        EXPECT_EQ(Field->DataSet(), &DataSet);
        // The default width does not count as stored; a width one larger than the default does.
        EXPECT_FALSE(Field->IsDisplayWidthStored());
        Field->SetDisplayWidth(Case.DisplayWidth + 1);
        EXPECT_TRUE(Field->IsDisplayWidthStored());
    }
}

TEST(field, display_label_falls_back_to_the_field_name)
{
    TStringField Field;
    Field.SetFieldName(QStringLiteral("CompanyID"));
    EXPECT_EQ(Field.DisplayLabel(), QStringLiteral("CompanyID"));
    EXPECT_FALSE(Field.IsDisplayLabelStored());

    Field.SetDisplayLabel(QStringLiteral("公司编号"));
    EXPECT_EQ(Field.DisplayLabel(), QStringLiteral("公司编号"));
    EXPECT_TRUE(Field.IsDisplayLabelStored());

    // An empty label removes the one set before, so the field name shows through again.
    Field.SetDisplayLabel(QString());
    EXPECT_EQ(Field.DisplayLabel(), QStringLiteral("CompanyID"));
}

// Ownership alone does not tie a field to a dataset: the owner here is an ordinary component, so
// DataSet() gives null.
TEST(field, a_field_not_owned_by_a_dataset_belongs_to_none)
{
    TComponent Form;
    TStringField Field(&Form);
    EXPECT_EQ(Field.DataSet(), nullptr);
}

TEST(field, the_field_classes_register_themselves)
{
    for (const char *Name : {"TStringField", "TWideStringField", "TIntegerField", "TDateTimeField"}) {
        SCOPED_TRACE(Name);
        const TComponentClass *Class = FindComponentClass(QString::fromLatin1(Name));
        // A fatal check, because the next line dereferences the class found.
        ASSERT_NE(Class, nullptr);
        EXPECT_EQ(ClassNameOf(*Class->MetaObject), QLatin1String(Name));
    }
    EXPECT_EQ(FindComponentClass(QStringLiteral("TField")), nullptr); // needs a data type
}

TEST(dataset, persistent_fields_in_creation_order_and_leave_when_destroyed)
{
    TDataSet DataSet;
    auto *Id = new TStringField(&DataSet);
    Id->SetFieldName(QStringLiteral("CompanyID"));
    auto *Count = new TIntegerField(&DataSet);
    Count->SetFieldName(QStringLiteral("EmployeeCount"));
    auto *Created = new TDateTimeField(&DataSet);
    Created->SetFieldName(QStringLiteral("CreateTime"));
    EXPECT_EQ(FieldNames(DataSet), (QStringList{QStringLiteral("CompanyID"), QStringLiteral("EmployeeCount"),
                                                QStringLiteral("CreateTime")}));
    EXPECT_EQ(DataSet.Fields().Fields(1), Count);

    // A field deleted on its own leaves the list, so the dataset keeps no pointer to it, and the
    // others keep their order.
    delete Count;
    EXPECT_EQ(FieldNames(DataSet), (QStringList{QStringLiteral("CompanyID"), QStringLiteral("CreateTime")}));
}

TEST(dataset, field_index_out_of_range_raises_list_error)
{
    TDataSet DataSet;
    new TStringField(&DataSet);
    // With one field the only valid index is 0, so these are its nearest neighbours on either
    // side.
    for (int Index : {-1, 1}) {
        SCOPED_TRACE(Index);
        EXPECT_THROW_MSG(DataSet.Fields().Fields(Index), EListError,
                         QStringLiteral("List index out of bounds (%1)").arg(Index));
    }
}

TEST(dataset, field_by_name_takes_the_first_match_without_regard_to_case)
{
    TDataSet DataSet;
    auto *First = new TStringField(&DataSet);
    First->SetFieldName(QStringLiteral("CompanyID"));
    auto *Second = new TWideStringField(&DataSet);
    Second->SetFieldName(QStringLiteral("COMPANYID"));
    auto *Other = new TIntegerField(&DataSet);
    Other->SetFieldName(QStringLiteral("EmployeeCount"));

    // Two of the fields differ only in case. Even "COMPANYID", the exact spelling of the second,
    // gives the first, since the order of creation decides and not the closer match.
    const struct {
        const char *Asked;
        TField *Found;
    } Cases[] = {
        {"CompanyID", First},
        {"companyid", First},
        {"COMPANYID", First},
        {"employeeCOUNT", Other},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Asked);
        EXPECT_EQ(DataSet.FieldByName(QString::fromUtf8(Case.Asked)), Case.Found);
        EXPECT_EQ(DataSet.FindField(QString::fromUtf8(Case.Asked)), Case.Found);
    }
}

TEST(dataset, field_by_name_of_a_missing_field_raises_database_error)
{
    TDataSet DataSet;
    (new TStringField(&DataSet))->SetFieldName(QStringLiteral("CompanyID"));
    // The name has to match in full: the trailing space of "CompanyID " is not trimmed, and an
    // empty name finds nothing. FindField answers null where FieldByName throws with the name as
    // it was asked.
    for (const char *Asked : {"CompanyName", "", "CompanyID ", "公司"}) {
        SCOPED_TRACE(Asked);
        EXPECT_EQ(DataSet.FindField(QString::fromUtf8(Asked)), nullptr);
        EXPECT_THROW_MSG(DataSet.FieldByName(QString::fromUtf8(Asked)), EDatabaseError,
                         QStringLiteral("Field '%1' not found").arg(QString::fromUtf8(Asked)));
    }
}

TEST(dataset, opening_without_persistent_fields_makes_fields_that_closing_destroys)
{
    TColumnsDataSet DataSet;
    DataSet.Columns = {{QStringLiteral("CompanyID"), ftString}, {QStringLiteral("CreateTime"), ftDateTime}};
    QSignalSpy Opened(&DataSet, &TDataSet::AfterOpen);
    QSignalSpy Closing(&DataSet, &TDataSet::BeforeClose);
    QSignalSpy Closed(&DataSet, &TDataSet::AfterClose);

    DataSet.Open();
    EXPECT_TRUE(DataSet.Active());
    EXPECT_EQ(Opened.count(), 1);
    ASSERT_EQ(DataSet.Fields().Count(), 2);
    // A QPointer turns null when its object is destroyed, so it can show below that the close
    // really deleted the field and did not just take it off the list.
    QPointer<TField> Made = DataSet.Fields().Fields(1);
    EXPECT_EQ(Made->DataType(), ftDateTime);
    EXPECT_EQ(Made->DataSet(), &DataSet);
    EXPECT_EQ(Made->Owner(), nullptr); // not owned: never written to a form file
    EXPECT_TRUE(DataSet.Components().isEmpty());

    DataSet.Open(); // already open: nothing happens
    EXPECT_EQ(Opened.count(), 1);

    // SetActive(false) closes just as Close does, with both closing signals sent once.
    DataSet.SetActive(false);
    EXPECT_FALSE(DataSet.Active());
    EXPECT_EQ(Closing.count(), 1);
    EXPECT_EQ(Closed.count(), 1);
    EXPECT_EQ(DataSet.Fields().Count(), 0);
    EXPECT_TRUE(Made.isNull());
    // the data is let go of while the fields are still there
    EXPECT_EQ(DataSet.Log, (QStringList{QStringLiteral("open"), QStringLiteral("close with 2 fields")}));
}

TEST(dataset, opening_with_persistent_fields_keeps_them)
{
    TColumnsDataSet DataSet;
    // The data has a column the persistent field does not name. No field may be made for it, since
    // a dataset with persistent fields keeps to those.
    DataSet.Columns = {{QStringLiteral("CompanyID"), ftString}};
    auto *Persistent = new TWideStringField(&DataSet);
    Persistent->SetFieldName(QStringLiteral("CreateName"));
    // Opened, closed and opened again, because a close that also destroyed persistent fields would
    // show only afterwards.
    DataSet.SetActive(true);
    DataSet.Close();
    DataSet.Open();
    ASSERT_EQ(DataSet.Fields().Count(), 1);
    EXPECT_EQ(DataSet.Fields().Fields(0), Persistent);
}

TEST(dataset, a_failed_open_leaves_it_closed_without_made_fields)
{
    TColumnsDataSet DataSet;
    DataSet.Columns = {{QStringLiteral("CompanyID"), ftString}};
    DataSet.FailOpen = true;
    QSignalSpy Opened(&DataSet, &TDataSet::AfterOpen);
    // The field for CompanyID already exists when the exception is thrown, so the count of 0 below
    // proves that it was removed again.
    EXPECT_THROW_MSG(DataSet.Open(), EDatabaseError, "cannot open");
    EXPECT_FALSE(DataSet.Active());
    EXPECT_EQ(DataSet.Fields().Count(), 0);
    // The signal is sent for a successful open only.
    EXPECT_EQ(Opened.count(), 0);
}

TEST(dataset, destroying_it_destroys_made_and_persistent_fields)
{
    auto DataSet = std::make_unique<TColumnsDataSet>();
    DataSet->Columns = {{QStringLiteral("CompanyID"), ftString}};
    DataSet->Open();
    QPointer<TField> Made = DataSet->Fields().Fields(0);
    // The close destroys the made field, which leaves the dataset without fields, so the
    // persistent one added next is the only one at the second open.
    DataSet->Close();
    QPointer<TField> Persistent = new TStringField(DataSet.get());
    DataSet->Open();
    DataSet.reset();
    EXPECT_TRUE(Made.isNull());
    EXPECT_TRUE(Persistent.isNull());
}

TEST(dataset, made_fields_go_with_the_dataset_even_when_open)
{
    auto DataSet = std::make_unique<TColumnsDataSet>();
    DataSet->Columns = {{QStringLiteral("CompanyID"), ftString}};
    DataSet->Open();
    QPointer<TField> Made = DataSet->Fields().Fields(0);
    // Destroyed while still open, so the made field has to go without an explicit Close by the
    // caller.
    DataSet.reset();
    EXPECT_TRUE(Made.isNull());
}

} // namespace
