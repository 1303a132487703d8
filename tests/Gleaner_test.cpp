// The search component: its properties and setters, the field definitions it loads from a
// dataset, its form-file storage, and Execute/GetSQL driven through the real dialog offscreen.
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A host form that owns datasets and search components in form files.
class THostForm : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
};

} // namespace

// The form texts further down name their classes as strings, such as "class": "THostForm". Reading
// a form has to get from that string to a C++ type, so the classes declared for this purpose are
// registered here, before any form is read.
GLEANER_REGISTER_COMPONENT(THostForm);
GLEANER_REGISTER_COMPONENT(TDataSet);

namespace {

// One row of a dataset's field list. The defaults let a row give just a name and a type, which
// makes a stored data field with no label of its own.
struct TFieldDecl {
    const char *Name;
    TFieldType Type;
    TFieldKind Kind = fkData;
    const char *Label = "";
};

// A dataset with persistent fields only: enough for loading definitions and their types.
std::unique_ptr<TDataSet> MakeDataSet(std::initializer_list<TFieldDecl> Decls)
{
    auto DataSet = std::make_unique<TDataSet>();
    for (const TFieldDecl &Decl : Decls) {
        // The field gets the dataset as its owner and is not deleted here, so it goes when the
        // caller lets go of the returned dataset.
        auto *Field = new TField(DataSet.get(), Decl.Type);
        Field->SetFieldName(QString::fromUtf8(Decl.Name));
        Field->SetFieldKind(Decl.Kind);
        Field->SetDisplayLabel(QString::fromUtf8(Decl.Label));
    }
    return DataSet;
}

// Lists one definition by hand, behind those already there. The collection makes the item; the
// pointer returned is for changing or checking it in place. Tests that also set a dataset call
// this after SetDataSet, because the setter may replace whatever was listed before.
TDataField *AddDefinition(TGleaner &Gleaner, const char *Name, const char *Label, TFieldType Type, bool AutoCheck,
                          const char *Table = "")
{
    TDataField *Field = Gleaner.DataFields()->Add();
    Field->SetTableName(QString::fromUtf8(Table));
    Field->SetFieldName(QString::fromUtf8(Name));
    Field->SetDisplayLabel(QString::fromUtf8(Label));
    Field->SetDataType(Type);
    // The flag decides whether RefreshDataTypes may overwrite the type given here. With false the
    // type stays as passed, even when a dataset has a field of the same name.
    Field->SetAutoCheckType(AutoCheck);
    return Field;
}

// Keeps the order and any duplicates, so comparing the result with a list checks the sequence of
// the definitions and not just which names occur.
QStringList DefinitionNames(const TGleaner &Gleaner)
{
    QStringList Names;
    for (int I = 0; I < Gleaner.DataFields()->Count(); ++I)
        Names << Gleaner.DataFields()->Items(I)->FieldName();
    return Names;
}

// Looks for a search dialog among the application's top-level widgets. Qt lists hidden ones there
// too, so a dialog that was merely closed and not destroyed still makes this false.
bool NoDialogLeft()
{
    for (QWidget *Widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfSearchDlg *>(Widget) != nullptr)
            return false;
    return true;
}

// A component with three hand-listed definitions and no dataset. Their type checks are off, so a
// run uses the types given here. The order matters: a first dialog opens on the first definition,
// 公司ID, and tests that want another field have to pick it.
class search_component : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the date, time and number formats for the test, so that texts typed into the
        // dialog and the conditions made from them don't vary with the machine's locale.
        SetFormatSettings({QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});
        AddDefinition(Gleaner, "CompanyID", "公司ID", ftWideString, false, "CompanyInfo");
        AddDefinition(Gleaner, "CompanyName", "公司名称", ftString, false, "CompanyInfo");
        AddDefinition(Gleaner, "EmployeeCount", "员工数量", ftInteger, false, "CompanyInfo");
    }
    // The settings outlive the fixture, so they are put back here. GoogleTest calls this even when
    // an ASSERT has ended the test body early.
    void TearDown() override { ResetFormatSettings(); }

    TMessageRecorder Messages;
    TGleaner Gleaner;
};

// The owner's title goes in front of the caption only when the owner is a window: "Form1" gives
// "Form1快速查询---Brannock". A child widget is a QWidget too but not a window, so it gets the plain
// caption, like a non-visual owner or none.
TEST(search_component_creation, caption_follows_a_window_owner)
{
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Form1"));
    // Declared after Window on purpose: locals are destroyed in reverse order, so the child leaves
    // its parent first. The other way round, Window would delete a child that lives on the stack.
    QWidget Child(&Window);
    TComponent Component;
    const struct {
        const char *Owner;
        QObject *Object;
        const char *Caption;
    } Cases[] = {
        {"window", &Window, "Form1快速查询---Brannock"},
        {"none", nullptr, "快速查询---Brannock"},
        {"component", &Component, "快速查询---Brannock"},
        {"child widget", &Child, "快速查询---Brannock"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Owner);
        auto *Gleaner = new TGleaner(Case.Object);
        EXPECT_EQ(Gleaner->Caption(), QString::fromUtf8(Case.Caption));
        EXPECT_EQ(Gleaner->Owner(), Case.Object);
        // Deleted in each round, as the case without an owner has nobody else to free it and the
        // others would gather components on their owners.
        delete Gleaner;
    }
}

TEST(search_component_creation, starting_values)
{
    TGleaner Gleaner;
    EXPECT_EQ(Gleaner.DatabaseType(), SQLServer);
    EXPECT_EQ(Gleaner.DateQuote(), QStringLiteral("'"));
    EXPECT_FALSE(Gleaner.MultiCondition());
    EXPECT_TRUE(Gleaner.SaveCondition());
    EXPECT_EQ(Gleaner.DataFields()->Count(), 0);
    // The collection has to point back to its component from the start, before any definition is
    // added.
    EXPECT_EQ(Gleaner.DataFields()->GetOwner(), &Gleaner);
    EXPECT_EQ(Gleaner.DataSet(), nullptr);
    EXPECT_TRUE(Gleaner.QueryCondition().isEmpty());
}

// The delimiter is worked out again at each switch. Access comes up three times, entered from
// SQLServer (the starting value), Oracle and PostgreSQL, and each dialect after it has to turn "#"
// back into a single quote.
TEST(search_component_creation, dialect_sets_the_date_delimiter)
{
    TGleaner Gleaner;
    const struct {
        TDatabaseType Type;
        const char *Quote;
    } Cases[] = {{Access, "#"}, {Oracle, "'"}, {Access, "#"},     {SQLServer, "'"},
                 {SQLite, "'"}, {MySQL, "'"},  {PostgreSQL, "'"}, {Access, "#"}};
    // Each row switches from the one before it, so a dialect that comes again is named by its place.
    for (const auto &Case : Cases) {
        // The row number is the distance of Case from the start of the array, plus one. This works
        // because Case is a reference into Cases; a copy would have an unrelated address.
        SCOPED_TRACE(::testing::Message() << "row " << (&Case - Cases) + 1 << ": " << KeyOf(Case.Type));
        Gleaner.SetDatabaseType(Case.Type);
        EXPECT_EQ(Gleaner.DatabaseType(), Case.Type);
        EXPECT_EQ(Gleaner.DateQuote(), QString::fromUtf8(Case.Quote));
    }
}

TEST(search_component_fields, load_takes_data_fields_only_with_labels_falling_back_to_names)
{
    auto DataSet = MakeDataSet({{"A", ftString, fkData, "甲"},
                                {"B", ftInteger, fkCalculated},
                                {"C", ftString, fkLookup},
                                {"D", ftDateTime, fkData}});
    TGleaner Gleaner;
    // Setting the dataset is enough to load the definitions; no call of LoadFromDataSet is needed.
    // B is calculated and C is a lookup, so of the four fields A and D remain, in dataset order.
    Gleaner.SetDataSet(DataSet.get());
    ASSERT_EQ(DefinitionNames(Gleaner), (QStringList{"A", "D"}));
    const TDataField *A = Gleaner.DataFields()->Items(0);
    const TDataField *D = Gleaner.DataFields()->Items(1);
    EXPECT_EQ(A->DisplayLabel(), QStringLiteral("甲"));
    // D was declared with an empty label, so its field name stands in. A keeps its own label, 甲.
    EXPECT_EQ(D->DisplayLabel(), QStringLiteral("D"));
    EXPECT_EQ(A->DataType(), ftString);
    EXPECT_EQ(D->DataType(), ftDateTime);
    // Loaded definitions carry no table name, so conditions name the field without a prefix. Their
    // type check is on, which lets later refreshes follow the dataset.
    for (const TDataField *Field : {A, D}) {
        SCOPED_TRACE(Field->FieldName().toStdString());
        EXPECT_TRUE(Field->TableName().isEmpty());
        EXPECT_TRUE(Field->AutoCheckType());
    }
}

TEST(search_component_fields, load_appends_or_clears)
{
    auto DataSet = MakeDataSet({{"A", ftString}, {"B", ftInteger}});
    auto Empty = MakeDataSet({});
    // Clearing and loading are separate steps. Without a dataset there is nothing to load, yet
    // ClearFirst still empties the list; without ClearFirst the hand-listed A and X stay.
    // Appending A and B behind them gives A, X, A, B: no name is merged or skipped.
    const struct {
        const char *Case;
        TDataSet *Source;
        bool ClearFirst;
        QStringList Expected;
    } Cases[] = {
        {"append behind hand-made definitions, duplicates and all", DataSet.get(), false, {"A", "X", "A", "B"}},
        {"clear first", DataSet.get(), true, {"A", "B"}},
        {"no dataset, clear first", nullptr, true, {}},
        {"no dataset, keep", nullptr, false, {"A", "X"}},
        {"dataset without fields", Empty.get(), false, {"A", "X"}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Case);
        TGleaner Gleaner;
        // Loading reads the component's own dataset; the setter's reload is undone below.
        Gleaner.SetDataSet(Case.Source);
        Gleaner.DataFields()->Clear();
        AddDefinition(Gleaner, "A", "", ftString, true);
        AddDefinition(Gleaner, "X", "", ftString, true);
        Gleaner.LoadFromDataSet(Case.ClearFirst);
        EXPECT_EQ(DefinitionNames(Gleaner), Case.Expected);
    }
}

// The setter reloads when the dataset changes or when the list is empty. Otherwise setting the
// same dataset again would wipe labels edited by hand.
TEST(search_component_fields, dataset_setter_reloads_only_when_it_must)
{
    auto First = MakeDataSet({{"A", ftString}, {"B", ftInteger}});
    auto Second = MakeDataSet({{"C", ftString}});
    TGleaner Gleaner;
    Gleaner.SetDataSet(First.get());
    // The edited label serves as a mark: a reload would bring back "A".
    Gleaner.DataFields()->Items(0)->SetDisplayLabel(QStringLiteral("手改"));

    Gleaner.SetDataSet(First.get());
    EXPECT_EQ(Gleaner.DataFields()->Items(0)->DisplayLabel(), QStringLiteral("手改")) << "same dataset keeps edits";

    // The dataset is still the same one, so it is the empty list alone that makes the next call
    // load.
    Gleaner.DataFields()->Clear();
    Gleaner.SetDataSet(First.get());
    EXPECT_EQ(DefinitionNames(Gleaner), (QStringList{"A", "B"})) << "same dataset, no definitions";

    Gleaner.SetDataSet(Second.get());
    EXPECT_EQ(DefinitionNames(Gleaner), QStringList{"C"}) << "another dataset replaces";

    Gleaner.SetDataSet(nullptr);
    EXPECT_EQ(Gleaner.DataFields()->Count(), 0) << "none empties";
}

// None after a dataset empties the definitions, whether that dataset is still there or was
// destroyed before (it then reads as none already); none after none keeps what was listed by hand.
TEST(search_component_fields, none_empties_the_definitions_of_a_dataset_alive_or_destroyed)
{
    // The second and third rows both read as "no dataset" just before the last
    // SetDataSet(nullptr), yet one must end with 0 definitions and the other with 2. The component
    // therefore has to remember that a dataset was set, and not just look at its current pointer.
    const struct {
        const char *Name;
        bool DataSetFirst;
        bool DestroyFirst;
        int Expected;
    } Cases[] = {
        {"after a live dataset", true, false, 0},
        {"after a destroyed dataset", true, true, 0},
        {"after none, hand-listed", false, false, 2},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto DataSet = MakeDataSet({{"A", ftString}, {"B", ftInteger}});
        TGleaner Gleaner;
        if (Case.DataSetFirst)
            Gleaner.SetDataSet(DataSet.get());
        else {
            AddDefinition(Gleaner, "A", "", ftString, true);
            AddDefinition(Gleaner, "B", "", ftInteger, true);
        }
        // Destroyed while the component still refers to it. The check that follows shows that this
        // alone removes no definitions; the later SetDataSet(nullptr) does.
        if (Case.DestroyFirst)
            DataSet.reset();
        ASSERT_EQ(Gleaner.DataFields()->Count(), 2);
        Gleaner.SetDataSet(nullptr);
        EXPECT_EQ(Gleaner.DataFields()->Count(), Case.Expected);
        EXPECT_EQ(Gleaner.DataSet(), nullptr);
    }
}

// Names are matched without regard to case: "companyid" finds CompanyID and turns from
// ftWideString to ftString, and "COUNT" turns from ftUnknown to ftInteger. The definition keeps
// its own spelling, and the unflagged one keeps its type.
TEST(search_component_fields, refresh_updates_flagged_definitions_only)
{
    auto DataSet = MakeDataSet({{"CompanyID", ftString}, {"Count", ftInteger}});
    TGleaner Gleaner;
    Gleaner.SetDataSet(DataSet.get());
    // The setter has just loaded the dataset's fields. They are cleared so that the hand-listed
    // definitions are the only ones the refresh sees.
    Gleaner.DataFields()->Clear();
    TDataField *Flagged = AddDefinition(Gleaner, "companyid", "", ftWideString, true);
    TDataField *Unflagged = AddDefinition(Gleaner, "CompanyID", "", ftWideString, false);
    TDataField *Other = AddDefinition(Gleaner, "COUNT", "", ftUnknown, true);

    Gleaner.RefreshDataTypes();

    EXPECT_EQ(Flagged->DataType(), ftString);
    EXPECT_EQ(Unflagged->DataType(), ftWideString);
    EXPECT_EQ(Other->DataType(), ftInteger);
    EXPECT_EQ(Flagged->FieldName(), QStringLiteral("companyid"));
}

// The refresh works through the definitions in order and does not undo anything on failure. A is
// already ftInteger when "Missing" throws, and C, which comes after it, is still ftString instead
// of ftDateTime.
TEST(search_component_fields, refresh_stops_at_a_missing_field_with_earlier_ones_updated)
{
    auto DataSet = MakeDataSet({{"A", ftInteger}, {"C", ftDateTime}});
    TGleaner Gleaner;
    Gleaner.SetDataSet(DataSet.get());
    Gleaner.DataFields()->Clear();
    TDataField *A = AddDefinition(Gleaner, "A", "", ftString, true);
    AddDefinition(Gleaner, "Missing", "", ftString, true);
    TDataField *C = AddDefinition(Gleaner, "C", "", ftString, true);
    EXPECT_THROW_MSG(Gleaner.RefreshDataTypes(), EDatabaseError, "Field 'Missing' not found");
    EXPECT_EQ(A->DataType(), ftInteger);
    EXPECT_EQ(C->DataType(), ftString);
}

// With a dataset, this flagged name would have to be found or raise an error. Without one the
// refresh ends before any lookup.
TEST(search_component_fields, refresh_without_dataset_changes_nothing)
{
    TGleaner Gleaner;
    TDataField *Field = AddDefinition(Gleaner, "Missing", "", ftString, true);
    EXPECT_NO_THROW(Gleaner.RefreshDataTypes());
    EXPECT_EQ(Field->DataType(), ftString);
}

// Assigning copies the items into the component's own collection. The collection's address stays
// the same, so pointers to it remain good, and the source keeps its item.
TEST(search_component_fields, assigned_collection_is_copied)
{
    TDataFields Other(nullptr);
    TDataField *Source = Other.Add();
    Source->SetFieldName(QStringLiteral("A"));
    Source->SetAutoCheckType(false);
    TGleaner Gleaner;
    TDataFields *Own = Gleaner.DataFields();
    Gleaner.SetDataFields(&Other);
    EXPECT_EQ(Gleaner.DataFields(), Own);
    ASSERT_EQ(DefinitionNames(Gleaner), QStringList{"A"});
    EXPECT_NE(Gleaner.DataFields()->Items(0), Source);
    // The flag does not travel with the copy: it was false in the source and is true here. Code
    // that assigns definitions and wants their types left alone has to set it again afterwards.
    EXPECT_TRUE(Gleaner.DataFields()->Items(0)->AutoCheckType());
    EXPECT_EQ(Other.Count(), 1);
}

TEST(search_component_fields, destroyed_dataset_reads_as_none_and_definitions_stay)
{
    TMessageRecorder Messages;
    auto DataSet = MakeDataSet({{"A", ftString}});
    TGleaner Gleaner;
    Gleaner.SetDataSet(DataSet.get());
    DataSet.reset();
    EXPECT_EQ(Gleaner.DataSet(), nullptr);
    EXPECT_EQ(DefinitionNames(Gleaner), QStringList{"A"});
    // A run after the loss refreshes nothing and works.
    OnNextModal([](QWidget *Dialog) {
        // This runs inside Execute, while the dialog is open. Neither field nor operator is
        // picked, so the text goes to the first definition with its default "contains" operator.
        // The definition has no table name, hence "A like" with no prefix.
        TypeInto(Dialog, "dtCompare", QStringLiteral("x"));
        ClickControl(Dialog, "bbOk");
    });
    EXPECT_TRUE(Gleaner.Execute());
    EXPECT_EQ(Gleaner.QueryCondition(), QStringLiteral("   (A like '%x%')  "));
}

TEST_F(search_component, confirmed_run_keeps_condition_and_state_for_the_next_run)
{
    // The driver has to be queued before Execute, because Execute does not return until the dialog
    // is closed. Nothing after it could operate the controls.
    OnNextModal([](QWidget *Dialog) {
        const TDialogShown First = ShownIn(Dialog);
        EXPECT_EQ(First.Field, QStringLiteral("公司ID"));
        EXPECT_EQ(First.Operator, QStringLiteral("包含"));
        EXPECT_TRUE(First.Compare.isEmpty());
        EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("快速查询---Brannock"));
        PickField(Dialog, QStringLiteral("公司名称"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("科技"));
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    EXPECT_EQ(Gleaner.QueryCondition(), QStringLiteral("   (CompanyInfo.CompanyName like '%科技%')  "));
    EXPECT_TRUE(NoDialogLeft());

    // Filled by the next driver and checked after the run, so it is declared outside the lambda
    // and captured by reference.
    TDialogShown Second;
    OnNextModal([&Second](QWidget *Dialog) {
        Second = ShownIn(Dialog);
        ClickControl(Dialog, "bbOk");
    });
    // GetSQL opens the dialog itself and then puts the condition into the statement. The base has
    // no WHERE, so one is added, and it goes in front of "order by" because SQL wants the clauses
    // in that order. Confirming without a change has to give the same condition as the first run.
    EXPECT_EQ(
        Gleaner.GetSQL(QStringLiteral("select * from CompanyInfo order by CompanyID")),
        QStringLiteral(
            "select * from CompanyInfo  where (   (CompanyInfo.CompanyName like '%科技%')  ) order by CompanyID"));
    EXPECT_EQ(Second.Field, QStringLiteral("公司名称"));
    EXPECT_EQ(Second.Operator, QStringLiteral("包含"));
    EXPECT_EQ(Second.Compare, QStringLiteral("科技"));
}

// The text typed is a\_b, whose underscore is a wildcard in LIKE. SQL Server gets it in brackets,
// a\[_]b. The other two use "!" as the escape character, a!\!_b, and then double the backslash for
// the string literal, a!\\!_b. PostgreSQL also needs the E prefix for that doubling to count.
TEST_F(search_component, the_dialog_writes_the_condition_in_the_components_dialect)
{
    const struct {
        TDatabaseType Type;
        const char *Condition;
    } Cases[] = {
        {SQLServer, "   (CompanyInfo.CompanyName like '%a\\[_]b%')  "},
        {PostgreSQL, "   (CompanyInfo.CompanyName like E'%a!\\\\!_b%' escape '!')  "},
        {MySQL, "   (CompanyInfo.CompanyName like '%a!\\\\!_b%' escape '!')  "},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(KeyOf(Case.Type));
        // Set before the run, since the dialog writes the condition text when it is confirmed.
        Gleaner.SetDatabaseType(Case.Type);
        SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("a\\_b"));
        ASSERT_TRUE(Gleaner.Execute());
        EXPECT_EQ(Gleaner.QueryCondition(), QString::fromUtf8(Case.Condition));
    }
}

TEST_F(search_component, get_sql_reads_the_base_statement_in_the_components_dialect)
{
    // A dollar quote is a text on PostgreSQL only; elsewhere its "order by" is the clause.
    const QString Base = QStringLiteral(
        "select * from CompanyInfo where CompanyID <> $$ order by $$ order by CompanyID");
    const struct {
        TDatabaseType Type;
        const char *Statement;
    } Cases[] = {
        {PostgreSQL, "select * from CompanyInfo where CompanyID <> $$ order by $$  and (   (CompanyInfo.CompanyName "
                     "like '%x%')  ) order by CompanyID"},
        {SQLServer, "select * from CompanyInfo where CompanyID <> $$  and (   (CompanyInfo.CompanyName like '%x%')  ) "
                    "order by $$ order by CompanyID"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(KeyOf(Case.Type));
        Gleaner.SetDatabaseType(Case.Type);
        SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("x"));
        // The base already has a WHERE, so the condition is joined to it by "and" in brackets of
        // its own. PostgreSQL puts it before the last "order by", SQL Server before the first.
        // Each call opens a dialog, so each needs a driver queued just before it.
        EXPECT_EQ(Gleaner.GetSQL(Base), QString::fromUtf8(Case.Statement));
    }
    // A statement that cannot take a WHERE is refused after the run.
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("x"));
    EXPECT_THROW(Gleaner.GetSQL(QStringLiteral("(select * from CompanyInfo)")), ESpliceError);
}

TEST_F(search_component, bound_sql_counts_placeholders_as_the_splice_reads_the_statement)
{
    // The "?" in the comment is none: the statement's value goes behind the condition's. Qt's
    // PostgreSQL driver would number it all the same, so there the comment loses it.
    const QString Base = QStringLiteral(
        "select * from CompanyInfo /* which? */ order by case when CompanyID = ? then 0 else 1 end");
    // PostgreSQL's "?" in the comment becomes a space, turning "which? " into "which" and two
    // spaces. MySQL's comment stays as it was.
    const struct {
        TDatabaseType Type;
        const char *Statement;
    } Cases[] = {
        {PostgreSQL, "select * from CompanyInfo /* which  */  where (   (CompanyInfo.CompanyName like ?)  ) order by "
                     "case when CompanyID = ? then 0 else 1 end"},
        {MySQL, "select * from CompanyInfo /* which? */  where (   (CompanyInfo.CompanyName like ?)  ) order by "
                "case when CompanyID = ? then 0 else 1 end"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(KeyOf(Case.Type));
        Gleaner.SetDatabaseType(Case.Type);
        SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("x"));
        ASSERT_TRUE(Gleaner.Execute());
        // BoundSQL uses the condition of the confirmed run and opens no dialog, unlike GetSQL. The
        // statement holds a bare "?" and the wildcards move into the value, so x is bound as %x%.
        // The values have to be in the order of their placeholders: the WHERE comes before the
        // "order by", so %x% precedes C1.
        EXPECT_EQ(Gleaner.BoundSQL(Base, {QStringLiteral("C1")}),
                  (TBoundCondition{QString::fromUtf8(Case.Statement), {QStringLiteral("%x%"), QStringLiteral("C1")}}));
    }
    // A text whose "?" Qt's PostgreSQL driver would take for a placeholder is refused there.
    Gleaner.SetDatabaseType(PostgreSQL);
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("x"));
    ASSERT_TRUE(Gleaner.Execute());
    // The search itself succeeds and the error comes from BoundSQL, so the confirmed condition is
    // not what is being refused. The message quotes the text at fault and says how to write it
    // instead.
    EXPECT_THROW_MSG(Gleaner.BoundSQL(QStringLiteral("select * from CompanyInfo where CompanyName <> $$a?b$$")),
                     EDatabaseError,
                     "Cannot bind values to the statement: its driver would misread the text $$a?b$$, taking a "
                     "\"?\" inside for a placeholder or a quote inside for its end. Write the text as '...' with "
                     "each quote inside doubled");
}

TEST_F(search_component, cancelled_run_changes_nothing)
{
    OnNextModal([](QWidget *Dialog) {
        PickField(Dialog, QStringLiteral("员工数量"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("5"));
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    const QString Condition = Gleaner.QueryCondition();

    // Changes the field, the text and the mode before cancelling, so that anything leaking out of
    // a cancelled dialog shows up in the checks below.
    OnNextModal([](QWidget *Dialog) {
        PickField(Dialog, QStringLiteral("公司ID"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("other"));
        ClickControl(Dialog, "cbMultiCondition");
        ClickControl(Dialog, "bbCancel");
    });
    // A cancelled GetSQL gives an empty string and not the base statement. Callers have to check
    // for it before running the result.
    EXPECT_EQ(Gleaner.GetSQL(QStringLiteral("select * from T")), QString());
    EXPECT_EQ(Gleaner.QueryCondition(), Condition);
    EXPECT_FALSE(Gleaner.MultiCondition());

    TDialogShown Third;
    OnNextModal([&Third](QWidget *Dialog) {
        Third = ShownIn(Dialog);
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_FALSE(Gleaner.Execute());
    // The third dialog opens with what the first run confirmed, 员工数量 and 5, and not with the
    // cancelled 公司ID and "other". The operator was never picked: 等于 is what the integer field came
    // with.
    EXPECT_EQ(Third.Field, QStringLiteral("员工数量"));
    EXPECT_EQ(Third.Operator, QStringLiteral("等于"));
    EXPECT_EQ(Third.Compare, QStringLiteral("5"));
    EXPECT_FALSE(Third.Multi);
}

TEST_F(search_component, multi_mode_carries_the_saved_conditions)
{
    Gleaner.SetMultiCondition(true);
    // Each SpeedButton click here adds the current entry as a row. The first row has no joining
    // word; the second, added with SpeedButton1, is joined by "or". The number is written without
    // quotes because the field is an integer.
    OnNextModal([](QWidget *Dialog) {
        TypeInto(Dialog, "dtCompare", QStringLiteral("A1"));
        ClickControl(Dialog, "SpeedButton2");
        PickField(Dialog, QStringLiteral("员工数量"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("100"));
        ClickControl(Dialog, "SpeedButton1");
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    EXPECT_EQ(Gleaner.QueryCondition(),
              QStringLiteral("   (CompanyInfo.CompanyID like '%A1%')   or (CompanyInfo.EmployeeCount = 100) "));

    // Removing conditions in a run that is then cancelled leaves the saved ones.
    int RowsSecond = 0;
    OnNextModal([&RowsSecond](QWidget *Dialog) {
        // The rows are counted on opening, before the two SpeedButton3 clicks take them away. The
        // dialog works on its own copy of the list, so cancelling leaves two rows for the third
        // run.
        RowsSecond = ShownIn(Dialog).Rows;
        ClickControl(Dialog, "SpeedButton3");
        ClickControl(Dialog, "SpeedButton3");
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_FALSE(Gleaner.Execute());
    EXPECT_EQ(RowsSecond, 2);

    TDialogShown Third;
    OnNextModal([&Third](QWidget *Dialog) {
        Third = ShownIn(Dialog);
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    EXPECT_TRUE(Third.Multi);
    EXPECT_EQ(Third.Rows, 2);
    // The entry fields come back as well as the rows: the field shown is the last one picked in
    // the confirmed run.
    EXPECT_EQ(Third.Field, QStringLiteral("员工数量"));
    EXPECT_EQ(Gleaner.QueryCondition(),
              QStringLiteral("   (CompanyInfo.CompanyID like '%A1%')   or (CompanyInfo.EmployeeCount = 100) "));
}

TEST_F(search_component, confirmed_conditions_are_the_display_texts_of_the_last_confirmed_run)
{
    EXPECT_TRUE(Gleaner.ConfirmedConditions().isEmpty());
    // Whatever SaveCondition says: the host lists what the user last searched for.
    Gleaner.SetSaveCondition(false);
    Gleaner.SetMultiCondition(true);
    OnNextModal([](QWidget *Dialog) {
        TypeInto(Dialog, "dtCompare", QStringLiteral("A1"));
        ClickControl(Dialog, "SpeedButton2");
        PickField(Dialog, QStringLiteral("员工数量"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("100"));
        ClickControl(Dialog, "SpeedButton1");
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    // Each entry holds the joining word, the field's label, the operator and the value as the user
    // sees them, not as SQL. The first entry has nothing before it to join, so its joining word is
    // empty.
    const QList<TDispCondition> Confirmed = {
        {QString(), QStringLiteral("公司ID"), QStringLiteral("包含"), QStringLiteral("A1")},
        {QStringLiteral("或者"), QStringLiteral("员工数量"), QStringLiteral("等于"), QStringLiteral("100")},
    };
    EXPECT_EQ(Gleaner.ConfirmedConditions(), Confirmed);

    // Adds a further row and then cancels. The list must still show the two confirmed conditions,
    // not three.
    OnNextModal([](QWidget *Dialog) {
        TypeInto(Dialog, "dtCompare", QStringLiteral("other"));
        ClickControl(Dialog, "SpeedButton1");
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_FALSE(Gleaner.Execute());
    EXPECT_EQ(Gleaner.ConfirmedConditions(), Confirmed);
}

TEST_F(search_component, ticking_multi_mode_is_kept_only_when_saving)
{
    for (const bool Save : {true, false}) {
        SCOPED_TRACE(Save);
        // Set back in each round, because the round with saving on leaves multi mode switched on.
        // Without this the second round would start in multi mode, and its click on the box would
        // untick it.
        Gleaner.SetMultiCondition(false);
        Gleaner.SetSaveCondition(Save);
        OnNextModal([](QWidget *Dialog) {
            TypeInto(Dialog, "dtCompare", QStringLiteral("x"));
            ClickControl(Dialog, "SpeedButton2");
            ClickControl(Dialog, "cbMultiCondition");
            ClickControl(Dialog, "bbOk");
        });
        ASSERT_TRUE(Gleaner.Execute());
        // The expected mode equals Save: ticking the box reaches the component when it saves its
        // conditions and is dropped when it does not. The run counts as confirmed in both cases.
        EXPECT_EQ(Gleaner.MultiCondition(), Save);
        EXPECT_EQ(Gleaner.SaveCondition(), Save);
    }
}

TEST_F(search_component, refresh_error_passes_out_and_changes_nothing)
{
    OnNextModal([](QWidget *Dialog) {
        TypeInto(Dialog, "dtCompare", QStringLiteral("x"));
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner.Execute());
    const QString Condition = Gleaner.QueryCondition();

    auto DataSet = MakeDataSet({{"CompanyID", ftString}});
    Gleaner.SetDataSet(DataSet.get()); // replaces the definitions by CompanyID alone
    // Added after SetDataSet, which would have replaced it. It is flagged and the dataset has no
    // such field, so the refresh at the start of Execute throws before a dialog opens.
    AddDefinition(Gleaner, "Gone", "", ftString, true);
    bool Opened = false;
    // The failed run does not use this driver up. It stays queued for the run at the end, so
    // Opened has to live until then, and a driver has to be there for that dialog or the run would
    // wait for a user.
    OnNextModal([&Opened](QWidget *Dialog) {
        Opened = true;
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_THROW_MSG(Gleaner.Execute(), EDatabaseError, "Field 'Gone' not found");
    EXPECT_TRUE(NoDialogLeft());
    EXPECT_FALSE(Opened);
    EXPECT_EQ(Gleaner.QueryCondition(), Condition);
    // Without the missing field the next run opens (and the queued driver cancels it).
    delete Gleaner.DataFields()->Items(1);
    EXPECT_FALSE(Gleaner.Execute());
    EXPECT_TRUE(Opened);
}

TEST(search_component_run, empty_definitions_load_from_the_dataset_before_the_dialog)
{
    TMessageRecorder Messages;
    auto DataSet = MakeDataSet({{"A", ftString, fkData, "甲"}, {"B", ftInteger, fkData, "乙"}});
    TGleaner Gleaner;
    Gleaner.SetDataSet(DataSet.get());
    // Undoes the load done by the setter, so that Execute is what has to fill the list.
    Gleaner.DataFields()->Clear();
    QStringList Entries;
    OnNextModal([&Entries](QWidget *Dialog) {
        // The box lists the labels, not the field names, in the order of the definitions.
        auto *Box = FindControl<QComboBox>(Dialog, "cbCompItem");
        for (int I = 0; I < Box->count(); ++I)
            Entries << Box->itemText(I);
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_FALSE(Gleaner.Execute());
    EXPECT_EQ(Entries, (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    // The definitions loaded for the dialog stay in the component although the run was cancelled;
    // cancelling drops the user's entries, not the load.
    EXPECT_EQ(DefinitionNames(Gleaner), (QStringList{"A", "B"}));
}

// ---- Form files ---------------------------------------------------------------------------

QJsonObject GleanerObject(const QByteArray &FormText)
{
    // Text that doesn't parse gives an empty object here, and so does a form without a TGleaner. A
    // check that a key is absent would pass on either, so callers should also check a key that
    // must be present.
    const QJsonObject Root = QJsonDocument::fromJson(FormText).object();
    for (const auto Component : Root.value(QStringLiteral("components")).toArray())
        if (Component.toObject().value(QStringLiteral("class")).toString() == QStringLiteral("TGleaner"))
            return Component.toObject();
    return {};
}

// Caption and DatabaseType are stored even at their starting values. MultiCondition false,
// SaveCondition true and a missing dataset are left out, and reading has to supply them again.
TEST(search_component_form_file, defaults_are_left_out_and_everything_else_stored)
{
    THostForm Host;
    Host.SetName(QStringLiteral("Host"));
    auto *Gleaner = new TGleaner(&Host);
    Gleaner->SetName(QStringLiteral("Gleaner1"));
    const QJsonObject Defaults = GleanerObject(FormText(&Host));
    EXPECT_EQ(Defaults.value(QStringLiteral("Caption")).toString(), QStringLiteral("快速查询---Brannock"));
    EXPECT_EQ(Defaults.value(QStringLiteral("DatabaseType")).toString(), QStringLiteral("SQLServer"));
    EXPECT_FALSE(Defaults.contains(QStringLiteral("MultiCondition")));
    EXPECT_FALSE(Defaults.contains(QStringLiteral("SaveCondition")));
    EXPECT_FALSE(Defaults.contains(QStringLiteral("DataSet")));

    Gleaner->SetMultiCondition(true);
    Gleaner->SetSaveCondition(false);
    const QJsonObject Changed = GleanerObject(FormText(&Host));
    // The fallback passed to toBool is the opposite of the value expected, here and in the next
    // check, so a key that is missing fails instead of passing by its default.
    EXPECT_EQ(Changed.value(QStringLiteral("MultiCondition")).toBool(false), true);
    EXPECT_EQ(Changed.value(QStringLiteral("SaveCondition")).toBool(true), false);
}

// Leaves out MultiCondition, SaveCondition and DataSet, so reading it also shows that absent keys
// end up as the defaults.
const char DemoForm[] = R"({
  "class": "THostForm",
  "Name": "Form1",
  "components": [
    {
      "class": "TGleaner",
      "Name": "Gleaner1",
      "Caption": "快速查询---Brannock",
      "DatabaseType": "Oracle",
      "DataFields": [
        {"TableName": "CompanyInfo", "FieldName": "CompanyID", "DisplayLabel": "公司ID",
         "DataType": "ftWideString", "AutoCheckType": false},
        {"TableName": "CompanyInfo", "FieldName": "CompanyName", "DisplayLabel": "公司名称",
         "DataType": "ftString", "AutoCheckType": false}
      ]
    }
  ]
})";

TEST(search_component_form_file, read_back_with_identifiers_and_definitions_in_order)
{
    std::unique_ptr<TComponent> Host(CreateFromFormText(DemoForm, QStringLiteral("demo.json")));
    auto *Gleaner = qobject_cast<TGleaner *>(Host->FindComponent(QStringLiteral("Gleaner1")));
    ASSERT_NE(Gleaner, nullptr);
    // Forms store the dialect by its identifier, "Oracle". The number is pinned as well, so
    // reordering the enumeration does not go unnoticed.
    EXPECT_EQ(static_cast<int>(Gleaner->DatabaseType()), 2);
    EXPECT_EQ(Gleaner->DateQuote(), QStringLiteral("'"));
    EXPECT_EQ(Gleaner->Caption(), QStringLiteral("快速查询---Brannock"));
    ASSERT_EQ(DefinitionNames(*Gleaner), (QStringList{"CompanyID", "CompanyName"}));
    const TDataField *First = Gleaner->DataFields()->Items(0);
    EXPECT_EQ(First->TableName(), QStringLiteral("CompanyInfo"));
    EXPECT_EQ(First->DisplayLabel(), QStringLiteral("公司ID"));
    EXPECT_EQ(First->DataType(), ftWideString);
    EXPECT_FALSE(First->AutoCheckType());
    EXPECT_FALSE(Gleaner->MultiCondition());
    EXPECT_TRUE(Gleaner->SaveCondition());

    // Write, read, write: the same text.
    const QByteArray Written = FormText(Host.get());
    std::unique_ptr<TComponent> Again(CreateFromFormText(Written, QStringLiteral("again.json")));
    // Compared with the first written text and not with DemoForm, whose spacing and layout were
    // made by hand and need not match what the writer produces.
    EXPECT_EQ(FormText(Again.get()), Written);
}

TEST(search_component_form_file, stored_dataset_applies_after_stored_definitions_and_replaces_them)
{
    // The component comes before the dataset it names, and its DataSet key before its DataFields.
    // The name can be resolved only once Data1 exists, so the reference has to wait until the rest
    // of the form is read.
    const char Form[] = R"({
      "class": "THostForm",
      "Name": "Form1",
      "components": [
        {"class": "TGleaner", "Name": "Gleaner1", "Caption": "c", "DatabaseType": "Access",
         "DataSet": "Data1",
         "DataFields": [{"TableName": "", "FieldName": "Stored", "DisplayLabel": "s",
                         "DataType": "ftString", "AutoCheckType": true}]},
        {"class": "TDataSet", "Name": "Data1",
         "components": [{"class": "TIntegerField", "Name": "Data1Count", "FieldName": "Count"}]}
      ]
    })";
    std::unique_ptr<TComponent> Host(CreateFromFormText(Form, QStringLiteral("form.json")));
    auto *Gleaner = qobject_cast<TGleaner *>(Host->FindComponent(QStringLiteral("Gleaner1")));
    ASSERT_NE(Gleaner, nullptr);
    EXPECT_EQ(Gleaner->DataSet(), Host->FindComponent(QStringLiteral("Data1")));
    // Applying the dataset last goes through the same reload as setting it in code: "Stored" gives
    // way to Count, the one field Data1 owns, and its type comes from the TIntegerField class.
    ASSERT_EQ(DefinitionNames(*Gleaner), QStringList{"Count"});
    EXPECT_EQ(Gleaner->DataFields()->Items(0)->DataType(), ftInteger);
    EXPECT_EQ(Gleaner->DateQuote(), QStringLiteral("#"));
}

} // namespace

#include "Gleaner_test.moc"

using namespace Gleaner;
