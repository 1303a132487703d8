// Faults the component and its host must survive: the database server stops while the demo
// window is open and starts again; the dataset the component holds is destroyed, even while its
// dialog is open; an exception is thrown inside a dialog's event handler. None may crash, the
// window stays usable, and a run that fails or is given up leaves the component's saved state as
// it was before it.
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/platform/application/messagebox.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/Unit1.h"
#include "demo/sampledatabase.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"

#include <QPointer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace Gleaner;

namespace {

// ---- The component's saved state ------------------------------------------------------------

// What a component keeps between runs, as the next run's dialog would be given it.
struct TSavedState {
    QString QueryCondition;
    bool MultiCondition = false;
    bool SaveCondition = false;
    int ItemIndex = -1;
    int ConditionIndex = -1;
    QString CompareText;
    QString Range1Text;
    QString Range2Text;
    QStringList Items;
    QStringList Definitions;

    bool operator==(const TSavedState &) const = default;
};

void PrintTo(const TSavedState &State, std::ostream *Out)
{
    *Out << '{' << State.QueryCondition.toStdString() << " | multi " << State.MultiCondition << " save "
         << State.SaveCondition << " | " << State.ItemIndex << ' ' << State.ConditionIndex << " <"
         << State.CompareText.toStdString() << "> <" << State.Range1Text.toStdString() << "> <"
         << State.Range2Text.toStdString() << "> | " << State.Items.join(u'|').toStdString() << " | "
         << State.Definitions.join(u'|').toStdString() << '}';
}

TSavedState SavedStateOf(const TGleaner &Gleaner)
{
    TfSearchDlg Dialog;
    Gleaner.AssignToDialog(Dialog);
    const TSearchState &Saved = Dialog.State();
    TSavedState State{Gleaner.QueryCondition(),
                      Gleaner.MultiCondition(),
                      Gleaner.SaveCondition(),
                      Saved.ItemIndex,
                      Saved.ConditionIndex,
                      Saved.CompareText,
                      Saved.Range1Text,
                      Saved.Range2Text,
                      {},
                      {}};
    for (int I = 0; I < Dialog.Items().Count(); ++I)
        State.Items.append(Dialog.Items().Items(I).SQLText);
    for (int I = 0; I < Gleaner.DataFields()->Count(); ++I) {
        const TDataField *Field = Gleaner.DataFields()->Items(I);
        State.Definitions.append(Field->TableName() + u'.' + Field->FieldName() + u':' + Field->DisplayLabel() + u':'
                                 + QString::number(Field->DataType()));
    }
    return State;
}

int MemoLineCount(const TForm1 &Form)
{
    const QString Text = Form.Memo1->toPlainText();
    return Text.isEmpty() ? 0 : static_cast<int>(Text.count(u'\n')) + 1;
}

int GridRowsToTheEnd(const TForm1 &Form)
{
    TDataGridModel &Model = *Form.DBGrid1->GridModel();
    while (Model.canFetchMore())
        Model.fetchMore();
    return Model.rowCount();
}

// ---- The database server stops and starts again -----------------------------------------------

// A PostgreSQL server of this test alone (tests/support/pgserver.sh), which the test stops and
// starts. Each start makes a fresh cluster, so the sample table is made again after it.
class TPrivateServer {
public:
    TPrivateServer()
        : FDirectory(QStringLiteral("/tmp/gleaner-pgf-") + QUuid::createUuid().toString(QUuid::Id128).left(8))
    {
        Start();
    }
    ~TPrivateServer() { Stop(); }
    TPrivateServer(const TPrivateServer &) = delete;
    TPrivateServer &operator=(const TPrivateServer &) = delete;

    void Start()
    {
        Run("start");
        const QString Name = QStringLiteral("faults-setup");
        {
            QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Name);
            Database.setHostName(FDirectory);
            Database.setPort(55432);
            Database.setDatabaseName(QStringLiteral("gleaner_test"));
            Database.setUserName(QStringLiteral("gleaner"));
            ASSERT_TRUE(Database.open());
            CreateSampleTable(Database);
            FillSampleTable(Database, DefaultSampleRowCount, DefaultSampleSeed);
        }
        QSqlDatabase::removeDatabase(Name);
    }
    void Stop() { Run("stop"); }

    QString ConnectionString() const
    {
        return QStringLiteral("Driver=QPSQL;Host=") + FDirectory
               + QStringLiteral(";Port=55432;Database=gleaner_test;User=gleaner");
    }

private:
    void Run(const char *Action)
    {
        EXPECT_EQ(QProcess::execute(QStringLiteral(PGSERVER_SCRIPT), {QString::fromLatin1(Action), FDirectory}), 0)
            << "pgserver.sh " << Action;
    }

    QString FDirectory;
};

TEST(server_stops, the_search_reports_it_logs_nothing_and_works_once_the_server_is_back)
{
    TMessageRecorder Messages;
    TPrivateServer Server;
    TForm1 Form(Server.ConnectionString());
    Form.show();
    const int TableRows = GridRowsToTheEnd(Form);
    ASSERT_EQ(TableRows, DefaultSampleRowCount);
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    ASSERT_TRUE(Messages.Texts().isEmpty()) << Messages.Texts().join(u'\n').toStdString();
    const int WithTechnology = GridRowsToTheEnd(Form);
    EXPECT_GT(WithTechnology, 0);
    EXPECT_LT(WithTechnology, TableRows);
    const TSavedState Before = SavedStateOf(*Form.Gleaner1);
    const QStringList Connections = QSqlDatabase::connectionNames();

    // The rows the grid has read stay on show while the server is gone.
    Server.Stop();
    EXPECT_EQ(GridRowsToTheEnd(Form), WithTechnology);
    EXPECT_TRUE(Messages.Texts().isEmpty());

    ConfirmOnNextDialog();
    QTest::mouseClick(Form.Button1, Qt::LeftButton);
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(QStringLiteral("connection to server")))
        << Messages.Texts()[0].toStdString();
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Form.ADODataSet1->Active());
    EXPECT_EQ(Form.DBGrid1->GridModel()->rowCount(), 0);
    EXPECT_EQ(MemoLineCount(Form), 3);                                         // the first search's lines only
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), Connections.size() - 1); // the dataset's is gone
    // The dialog was confirmed: the component keeps that run, which repeated the saved one.
    EXPECT_EQ(SavedStateOf(*Form.Gleaner1), Before);

    Server.Start();
    ConfirmOnNextDialog();
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    EXPECT_EQ(Messages.Texts().size(), 1);
    ASSERT_TRUE(Form.ADODataSet1->Active());
    EXPECT_EQ(GridRowsToTheEnd(Form), WithTechnology);
    EXPECT_EQ(MemoLineCount(Form), 6);
}

// ---- The dataset goes -------------------------------------------------------------------------

class dataset_destroyed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Directory.isValid());
        const QString File = Directory.filePath(QStringLiteral("GleanerTest.db"));
        EnsureSampleDatabaseFile(File);
        DataSet = new TSqlDataSet(&Host);
        DataSet->SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=") + File);
        DataSet->SetCommandText(QStringLiteral("select * from CompanyInfo"));
        DataSet->Open();
        Gleaner = new TGleaner(&Host);
        Gleaner->SetDataSet(DataSet); // one definition per column, types refreshed before each run
        SearchOnNextDialog(QStringLiteral("CompanyName"), QStringLiteral("科技"));
        ASSERT_TRUE(Gleaner->Execute());
    }

    TMessageRecorder Messages;
    QTemporaryDir Directory;
    QWidget Host;
    TSqlDataSet *DataSet = nullptr;
    TGleaner *Gleaner = nullptr;
};

TEST_F(dataset_destroyed, while_the_dialog_is_open_a_cancelled_run_leaves_the_state)
{
    const TSavedState Before = SavedStateOf(*Gleaner);
    OnNextModal([this](QWidget *Dialog) {
        delete DataSet;
        PickField(Dialog, QStringLiteral("EmployeeCount"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("5"));
        ClickControl(Dialog, "bbCancel");
    });
    EXPECT_FALSE(Gleaner->Execute());
    EXPECT_EQ(Gleaner->DataSet(), nullptr);
    EXPECT_EQ(SavedStateOf(*Gleaner), Before);
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

TEST_F(dataset_destroyed, while_the_dialog_is_open_a_confirmed_run_builds_its_condition)
{
    OnNextModal([this](QWidget *Dialog) {
        delete DataSet;
        PickField(Dialog, QStringLiteral("EmployeeCount"));
        TypeInto(Dialog, "dtCompare", QStringLiteral("5"));
        ClickControl(Dialog, "bbOk");
    });
    ASSERT_TRUE(Gleaner->Execute());
    EXPECT_EQ(Gleaner->QueryCondition(), QStringLiteral("   (EmployeeCount = 5) "));
    // Later runs refresh nothing and go on with the definitions as they are.
    const QStringList Definitions = SavedStateOf(*Gleaner).Definitions;
    ConfirmOnNextDialog();
    EXPECT_EQ(Gleaner->GetSQL(QStringLiteral("select * from CompanyInfo")),
              QStringLiteral("select * from CompanyInfo where (   (EmployeeCount = 5) ) "));
    EXPECT_EQ(SavedStateOf(*Gleaner).Definitions, Definitions);
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

TEST_F(dataset_destroyed, between_runs_the_component_lets_go_of_it)
{
    const TSavedState Before = SavedStateOf(*Gleaner);
    delete DataSet;
    EXPECT_EQ(Gleaner->DataSet(), nullptr);
    EXPECT_EQ(SavedStateOf(*Gleaner), Before);
    ConfirmOnNextDialog();
    ASSERT_TRUE(Gleaner->Execute());
    EXPECT_EQ(Gleaner->QueryCondition(), Before.QueryCondition);
}

// ---- The component goes -----------------------------------------------------------------------

// The host window, and the component with it, is destroyed while the component's dialog is open
// (a timer of the host closing it, say): the dialog closes as cancelled, Execute answers False
// without touching the gone component, and nothing the dialog borrowed is read again.
TEST(component_destroyed, while_its_dialog_is_open_the_run_ends_as_cancelled)
{
    TMessageRecorder Messages;
    auto *Host = new QWidget;
    auto *Gleaner = new TGleaner(Host);
    TDataField *Name = Gleaner->DataFields()->Add();
    Name->SetFieldName(QStringLiteral("Name"));
    Name->SetDisplayLabel(QStringLiteral("名称"));
    Name->SetDataType(ftString);
    QPointer<QWidget> Dialog;
    OnNextModal([Host, &Dialog](QWidget *Modal) {
        Dialog = Modal;
        TypeInto(Modal, "dtCompare", QStringLiteral("x"));
        delete Host;
    });
    EXPECT_FALSE(Gleaner->Execute());
    EXPECT_TRUE(Dialog.isNull());
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

// ---- Exceptions inside the dialog's handlers --------------------------------------------------

// A message service that fails the first Failures times it is asked to show something, as a
// broken window system might, and records what it is asked to show afterwards.
class TFailingMessages {
public:
    explicit TFailingMessages(int Failures)
    {
        SetMessagePresenter([this, Failures](const TMessageBoxRequest &Request) {
            if (FFailed < Failures) {
                ++FFailed;
                throw EConvertError(QStringLiteral("the message box cannot be shown"));
            }
            Shown.append(Request.Text);
        });
    }
    ~TFailingMessages() { SetMessagePresenter({}); }
    TFailingMessages(const TFailingMessages &) = delete;
    TFailingMessages &operator=(const TFailingMessages &) = delete;

    QStringList Shown;

private:
    int FFailed = 0;
};

// A search component over one integer field, after a confirmed run.
struct TAgeSearch {
    TAgeSearch()
    {
        TDataField *Age = Gleaner.DataFields()->Add();
        Age->SetFieldName(QStringLiteral("Age"));
        Age->SetDisplayLabel(QStringLiteral("年龄"));
        Age->SetDataType(ftInteger);
        SearchOnNextDialog(QStringLiteral("年龄"), QStringLiteral("5"));
        EXPECT_TRUE(Gleaner.Execute());
    }

    // Types a value the integer test refuses, presses OK (whose message box fails to show), and
    // cancels; true when the dialog was still open after OK.
    bool RunWithRefusedValue()
    {
        bool StayedOpen = false;
        OnNextModal([&StayedOpen](QWidget *Dialog) {
            TypeInto(Dialog, "dtCompare", QStringLiteral("abc"));
            ClickControl(Dialog, "bbOk");
            StayedOpen = Dialog->isVisible();
            ClickControl(Dialog, "bbCancel");
        });
        EXPECT_FALSE(Gleaner.Execute());
        return StayedOpen;
    }

    TGleaner Gleaner;
};

TEST(handler_exception, from_the_message_service_is_reported_and_the_dialog_stays_open)
{
    TFailingMessages Messages(1);
    TAgeSearch Search;
    const TSavedState Before = SavedStateOf(Search.Gleaner);
    EXPECT_TRUE(Search.RunWithRefusedValue());
    EXPECT_EQ(Messages.Shown, QStringList{QStringLiteral("the message box cannot be shown")});
    EXPECT_EQ(SavedStateOf(Search.Gleaner), Before);
}

// Nothing is left to report the error with; the host goes on all the same.
TEST(handler_exception, from_a_message_service_that_always_fails_ends_in_the_guard)
{
    TFailingMessages Messages(std::numeric_limits<int>::max());
    TAgeSearch Search;
    const TSavedState Before = SavedStateOf(Search.Gleaner);
    EXPECT_TRUE(Search.RunWithRefusedValue());
    EXPECT_TRUE(Messages.Shown.isEmpty());
    EXPECT_EQ(SavedStateOf(Search.Gleaner), Before);
}

TEST(handler_exception, from_an_empty_field_list_is_reported_in_the_demo_window_which_stays_usable)
{
    TMessageRecorder Messages;
    QTemporaryDir Directory;
    const QString File = Directory.filePath(QStringLiteral("GleanerTest.db"));
    EnsureSampleDatabaseFile(File);
    TForm1 Form(QStringLiteral("Driver=QSQLITE;Database=") + File);
    Form.show();
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form.Button1, Qt::LeftButton);
    ASSERT_TRUE(Messages.Texts().isEmpty());
    TDataFields Stored(nullptr);
    Stored.Assign(Form.Gleaner1->DataFields());
    const TSavedState Before = SavedStateOf(*Form.Gleaner1);

    // With no field to search the dialog's OK and add buttons fail inside their handlers.
    Form.Gleaner1->DataFields()->Clear();
    bool StayedOpen = false;
    OnNextModal([&StayedOpen](QWidget *Dialog) {
        ClickControl(Dialog, "bbOk");
        ClickControl(Dialog, "cbMultiCondition");
        ClickControl(Dialog, "SpeedButton2");
        StayedOpen = Dialog->isVisible();
        ClickControl(Dialog, "bbCancel");
    });
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    EXPECT_TRUE(StayedOpen);
    EXPECT_EQ(Messages.Texts(), QStringList(2, QStringLiteral("List index out of bounds (-1)")));
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(MemoLineCount(Form), 3);
    Form.Gleaner1->SetDataFields(&Stored);
    EXPECT_EQ(SavedStateOf(*Form.Gleaner1), Before);

    ConfirmOnNextDialog();
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    EXPECT_EQ(Messages.Texts().size(), 2);
    EXPECT_EQ(MemoLineCount(Form), 6);
}

} // namespace
