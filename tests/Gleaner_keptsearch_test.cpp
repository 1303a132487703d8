// Kept searches on the search component: a search confirmed in the dialog, written, read by
// another component over the same fields, reopens the dialog where it ended and confirms to the
// same condition; on every engine the condition read selects the rows the user asked for; a
// document that cannot be read changes nothing.
#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/dialogdriver.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Gleaner;

namespace {

// Tests that open the dialog first queue a handler with OnNextModal or SearchOnNextDialog, then
// call Execute, because the handler must be waiting when the modal dialog appears. One component
// writes its search, a second one from StaffSearch reads it, and the two are compared by condition
// text, bound condition and written document. The engine tests use no dialog: they read a literal
// document, run its condition against a staff table and compare the names with those a C++
// predicate picks from StaffRows.
void AddDefinition(TGleaner &Gleaner, const QString &Name, const QString &Label, TFieldType Type)
{
    TDataField *Field = Gleaner.DataFields()->Add();
    Field->SetFieldName(Name);
    Field->SetDisplayLabel(Label);
    Field->SetDataType(Type);
    // With the automatic check off, a refresh of the types passes this definition over, so the
    // type set above stays.
    Field->SetAutoCheckType(false);
}

// Writer and reader both come from here, so a kept document finds the same names and types when it
// is read. The order matters too: a later test reaches Age as item 1.
std::unique_ptr<TGleaner> StaffSearch()
{
    auto Gleaner = std::make_unique<TGleaner>();
    AddDefinition(*Gleaner, QStringLiteral("Name"), QStringLiteral("姓名"), ftString);
    AddDefinition(*Gleaner, QStringLiteral("Age"), QStringLiteral("年龄"), ftInteger);
    AddDefinition(*Gleaner, QStringLiteral("Joined"), QStringLiteral("入职日期"), ftDateTime);
    return Gleaner;
}

class kept_search_in_the_dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pins the date format and separators, so that 2015-1-1 is understood alike under any
        // locale. The settings outlive the fixture object, which is why TearDown resets them.
        SetFormatSettings({QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});
    }
    void TearDown() override { ResetFormatSettings(); }
};

TEST_F(kept_search_in_the_dialog, a_multi_search_reopens_where_it_ended_and_confirms_to_the_same_condition)
{
    const auto Kept = StaffSearch();
    Kept->SetMultiCondition(true);
    OnNextModal([](QWidget *Dialog) {
        PickField(Dialog, QStringLiteral("姓名"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("O'"));
        ClickControl(Dialog, "SpeedButton2");
        PickField(Dialog, QStringLiteral("年龄"));
        PickOperator(Dialog, QStringLiteral("范围"));
        TypeInto(Dialog, "dtRange1", QStringLiteral("30"));
        TypeInto(Dialog, "dtRange2", QStringLiteral("40"));
        // The join belongs to the condition being added: this button puts "or" before the Age
        // range, and SpeedButton2 below puts "and" before Joined. The first condition was added
        // with SpeedButton2 too, but has nothing to join and shows none.
        ClickControl(Dialog, "SpeedButton1");
        PickField(Dialog, QStringLiteral("入职日期"));
        PickOperator(Dialog, QStringLiteral("大于"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("2015-1-1"));
        ClickControl(Dialog, "SpeedButton2");
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Kept->Execute());
    const QString Condition = Kept->QueryCondition();
    // The quote typed in O' is doubled inside the literal, and the range 30 to 40 becomes two
    // comparisons behind a single join. Blanks count, as the text is compared exactly.
    EXPECT_EQ(Condition, QStringLiteral("   (Name like '%O''%')   or  (Age >= 30) and (Age <= 40)  and "
                                        "(Joined > '2015-1-1') "));
    const QByteArray Document = Kept->WriteSearch();

    const auto Opened = StaffSearch();
    Opened->ReadSearch(Document);
    EXPECT_EQ(Opened->QueryCondition(), Condition);
    EXPECT_EQ(Opened->BoundCondition(), Kept->BoundCondition());
    EXPECT_TRUE(Opened->MultiCondition());
    // The document also carries the dialog's last choice, so equal bytes show that this survived
    // the reading along with the conditions.
    EXPECT_EQ(Opened->WriteSearch(), Document);

    TDialogShown Shown;
    OnNextModal([&Shown](QWidget *Dialog) {
        // The state is copied before the click on bbOk, while the dialog is still open; Shown
        // lives outside the handler so that it can be checked after Execute returns.
        Shown = ShownIn(Dialog);
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Opened->Execute());
    // The dialog reopens on the last condition entered, not the first, with one row for each of
    // the three conditions.
    EXPECT_EQ(Shown.Field, QStringLiteral("入职日期"));
    EXPECT_EQ(Shown.Operator, QStringLiteral("大于"));
    EXPECT_EQ(Shown.Compare, QStringLiteral("2015-1-1"));
    EXPECT_TRUE(Shown.Multi);
    EXPECT_EQ(Shown.Rows, 3);
    // Confirming the reopened dialog untouched must not add the shown choice as a fourth
    // condition.
    EXPECT_EQ(Opened->QueryCondition(), Condition);
}

TEST_F(kept_search_in_the_dialog, a_single_search_reopens_on_its_field_operator_and_value)
{
    const auto Kept = StaffSearch();
    OnNextModal([](QWidget *Dialog) {
        PickField(Dialog, QStringLiteral("年龄"));
        PickOperator(Dialog, QStringLiteral("大于等于"));
        // A hexadecimal integer: $1E is 1 * 16 + 14 = 30. The condition holds 30, while the
        // reopened dialog shows the text as it was typed.
        TypeInto(Dialog, "dtCompare", QStringLiteral("$1E"));
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Kept->Execute());

    const auto Opened = StaffSearch();
    Opened->ReadSearch(Kept->WriteSearch());
    EXPECT_EQ(Opened->QueryCondition(), QStringLiteral("   (Age >= 30) "));
    TDialogShown Shown;
    OnNextModal([&Shown](QWidget *Dialog) {
        Shown = ShownIn(Dialog);
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Opened->Execute());
    EXPECT_EQ(Shown.Field, QStringLiteral("年龄"));
    EXPECT_EQ(Shown.Operator, QStringLiteral("大于等于"));
    EXPECT_EQ(Shown.Compare, QStringLiteral("$1E"));
    EXPECT_FALSE(Shown.Multi);
    EXPECT_EQ(Opened->QueryCondition(), Kept->QueryCondition());
}

TEST_F(kept_search_in_the_dialog, a_document_that_cannot_be_read_changes_nothing)
{
    const auto Kept = StaffSearch();
    SearchOnNextDialog(QStringLiteral("姓名"), QStringLiteral("x"));
    ASSERT_TRUE(Kept->Execute());
    const QByteArray Before = Kept->WriteSearch();
    const QString Condition = Kept->QueryCondition();

    // Made for definitions where Age is a text, the second condition is the one that fails.
    const auto Other = StaffSearch();
    // Only this component's Age becomes a text, so its document names a type that Kept's integer
    // Age does not match. The Name condition before it fits, so a reader that stored conditions as
    // it went would leave Kept half changed.
    Other->DataFields()->Items(1)->SetDataType(ftWideString);
    Other->SetMultiCondition(true);
    OnNextModal([](QWidget *Dialog) {
        PickField(Dialog, QStringLiteral("姓名"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("y"));
        ClickControl(Dialog, "SpeedButton2");
        PickField(Dialog, QStringLiteral("年龄"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("3"));
        ClickControl(Dialog, "SpeedButton2");
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Other->Execute());

    // The second document is JSON cut off before its closing brace, so it fails in parsing rather
    // than in matching fields. Both are read by the same Kept, so the second pass also starts from
    // what the first failure left.
    for (const QByteArray &Unreadable : {Other->WriteSearch(), QByteArray("{\"format\": \"gleaner-search\"")}) {
        SCOPED_TRACE(Unreadable.toStdString());
        EXPECT_THROW(Kept->ReadSearch(Unreadable), EReadError);
        EXPECT_EQ(Kept->WriteSearch(), Before);
        EXPECT_EQ(Kept->QueryCondition(), Condition);
    }
}

TEST_F(kept_search_in_the_dialog, a_new_component_writes_a_document_of_no_condition_that_reads_back_as_none)
{
    const auto Fresh = StaffSearch();
    const auto Opened = StaffSearch();
    Opened->ReadSearch(Fresh->WriteSearch());
    EXPECT_EQ(Opened->QueryCondition(), QString());
    // Equal to a default-constructed bound condition: reading an empty search leaves neither text
    // nor values behind.
    EXPECT_EQ(Opened->BoundCondition(), TBoundCondition());
    EXPECT_EQ(Opened->WriteSearch(), Fresh->WriteSearch());
}

struct TStaffRow {
    const char *Name;
    int Age;
};

// Each row tests one side of the search: O'Brien (34) and O'Neil (41) match by name alone, Obi
// (35) has no quote but sits on the lower age bound, 张伟 (38) is in the range but excluded, and
// Smith (29) and 王芳 (45) match nothing. Three names are expected.
constexpr TStaffRow StaffRows[] = {
    {"O'Brien", 34}, {"O'Neil", 41}, {"Smith", 29}, {"Obi", 35}, {"张伟", 38}, {"王芳", 45},
};

class kept_search_on_engines : public ::testing::TestWithParam<TDatabaseType> {
protected:
    kept_search_on_engines()
        : Database(GetParam())
    {
        Database.Exec(QStringLiteral("create table staff (name varchar(40), age integer)"));
        QSqlQuery Insert(Database.Database());
        // Bound values let names with an apostrophe go in without escaping, so the test data does
        // not depend on the quoting that is under test.
        Insert.prepare(QStringLiteral("insert into staff (name, age) values (?, ?)"));
        for (const TStaffRow &Row : StaffRows) {
            Insert.bindValue(0, QString::fromUtf8(Row.Name));
            Insert.bindValue(1, Row.Age);
            // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a
            // way a constructor does not allow.
            EXPECT_TRUE(Insert.exec());
        }
    }

    QStringList Selected(const QString &Condition) const
    {
        QSqlQuery Query(Database.Database());
        EXPECT_TRUE(Query.exec(TGleaner::MergeCondition(QStringLiteral("select name from staff"), Condition)));
        QStringList Names;
        while (Query.next())
            Names << Query.value(0).toString();
        // The select has no "order by", so engines may return rows in any order; the expected
        // names are sorted the same way.
        Names.sort();
        return Names;
    }

    TTestDatabase Database;
};

TEST_P(kept_search_on_engines, a_kept_search_read_over_the_tables_fields_selects_what_was_asked_for)
{
    // Names holding "O'", or ages from 35 to 40 that are not 38.
    const QByteArray Document = R"({"format": "gleaner-search", "version": 1, "multiCondition": true,
        "choice": {"field": null, "operator": 0, "compare": "", "range1": "", "range2": ""},
        "conditions": [
          {"field": {"table": "", "name": "name", "type": "ftString"}, "operator": 0, "values": ["O'"]},
          {"join": "or", "field": {"table": "", "name": "age", "type": "ftInteger"}, "operator": 2, "values": ["35", "40"]},
          {"join": "and", "field": {"table": "", "name": "age", "type": "ftInteger"}, "operator": 3, "values": ["38"]}
        ]})";
    // The predicate groups as the SQL does, since "and" binds tighter than "or" in both: the
    // exclusion of 38 applies to the age range and not to the names.
    QStringList Expected;
    for (const TStaffRow &Row : StaffRows)
        if (QString::fromUtf8(Row.Name).contains(QStringLiteral("O'"))
            || (Row.Age >= 35 && Row.Age <= 40 && Row.Age != 38))
            Expected << QString::fromUtf8(Row.Name);
    Expected.sort();

    TGleaner FromTable;
    FromTable.AddFieldsFrom(Database.Database(), QStringLiteral("staff"));
    // The document calls name an ftString, while the servers' drivers make a varchar an
    // ftWideString; the two kinds of text must match for this to read on every engine.
    FromTable.ReadSearch(Document);
    EXPECT_EQ(Selected(FromTable.QueryCondition()), Expected);

    // Kept again and read by a component whose fields came from a model over the same table.
    QSqlQueryModel Model;
    // The query is set before the fields are added, because the definitions come from the columns
    // of its result.
    Model.setQuery(QStringLiteral("select * from staff"), Database.Database());
    TGleaner FromModel;
    FromModel.AddFieldsFrom(Model);
    FromModel.ReadSearch(FromTable.WriteSearch());
    EXPECT_EQ(FromModel.QueryCondition(), FromTable.QueryCondition());
    EXPECT_EQ(Selected(FromModel.QueryCondition()), Expected);
}

INSTANTIATE_TEST_SUITE_P(engines, kept_search_on_engines, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
