// The demo end to end, on every engine: the window as its form describes it, over a sample
// table; both query buttons driven through the real dialog; a failing statement; a search
// stopped by its user while it runs; a database that cannot be opened at the start; and the
// program itself run as a process.
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/Unit1.h"
#include "demo/demoformtext.h"
#include "demo/sampledatabase.h"
#include "support/cancellinguser.h"
#include "support/contrast.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"
#include "support/silentserver.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

// The spaces are part of what is tested: three before the bracket and two after it. The condition
// is compared whole with QueryCondition, so a change in that padding fails the tests even though
// the SQL would mean the same.
const QString Condition = QStringLiteral("   (CompanyInfo.CompanyName like '%科技%')  ");
// Condition set between "where " and " order by", which explains the runs of spaces: one and three
// make four before the bracket, two and one make three after it. This is the statement Button1
// runs.
const QString Statement1 = QStringLiteral(
    "select * from CompanyInfo where    (CompanyInfo.CompanyName like '%科技%')   order by CompanyID");
// Button2's statement puts the same condition in brackets of its own and has two spaces before
// "where". The difference lets the tests tell from CommandText which button ran last.
const QString Statement2 = QStringLiteral(
    "select * from CompanyInfo  where (   (CompanyInfo.CompanyName like '%科技%')  ) order by CompanyID");
// Each successful search adds three lines to the memo: this rule of 56 hyphens, the condition and
// the statement. The tests count on that number.
const QString Separator = QString(56, u'-');

// The statement that makes the view of FillCompanyInfo on Engine: the made-up companies are
// numbered from 1, named 填充公司 with their number, and made by the engine as it reads them.
QString FilledCompanyInfo(TDatabaseType Engine)
{
    // The first half of the union, shared by the engines. A union matches columns by position, so
    // the made-up rows below must give their five values in this order, and the view takes its
    // column names from here.
    const QString Sample = QStringLiteral("select CompanyID, CompanyName, CreateName, CreateTime, EmployeeCount "
                                          "from CompanySample union all ");
    switch (Engine) {
    case SQLite:
        // The recursion starts from one row only if HowMany is above 0, so a count of 0 leaves
        // just the sample rows. With 3 it yields 1, then 2, then 3, and stops because 3 < 3 is
        // false.
        return QStringLiteral("create view CompanyInfo as with recursive Made(N) as (select 1 from Filler where "
                              "HowMany > 0 union all select N + 1 from Made where N < (select HowMany from Filler)) ")
               + Sample
               + QStringLiteral("select 'F' || N, '填充公司' || N, '填充' || N, '2000-01-01 00:00:00', 0 from Made");
    case PostgreSQL:
        // generate_series counts from 1 to HowMany for the one row of Filler, and gives no row
        // when HowMany is 0.
        return QStringLiteral("create view CompanyInfo as ") + Sample
               + QStringLiteral("select 'F' || N, '填充公司' || N, '填充' || N, timestamp '2000-01-01 00:00:00', 0 "
                                "from (select generate_series(1, HowMany) as N from Filler) as Made");
    case MySQL:
        // The table seq_1_to_1000000000000 comes from MariaDB's sequence engine and holds the
        // numbers its name says. The join cuts it off at HowMany, so that name also sets the
        // highest count this view can give. The texts are joined with concat because || is a
        // logical or here by default.
        return QStringLiteral("create view CompanyInfo as ") + Sample
               + QStringLiteral("select concat('F', seq), concat('填充公司', seq), concat('填充', seq), "
                                "timestamp '2000-01-01 00:00:00', 0 from Filler join seq_1_to_1000000000000 "
                                "on seq <= HowMany");
    default:
        NoTestServer(Engine);
    }
}

// Makes CompanyInfo a view: the sample rows, then as many made-up companies as the one row of
// the table Filler says (up to a million million). Nothing of them is stored, and the engines
// make them as they read them: a search that matches none of a million million scans for days.
void FillCompanyInfo(const TTestDatabase &Database, qint64 HowMany)
{
    // The order matters: the table must give up its name before a view can take it, and Filler
    // must exist with its row before the view that reads it is created. The rename also needs a
    // table that no open statement holds, so callers close the dataset or read it to the end
    // first.
    Database.Exec(QStringLiteral("alter table CompanyInfo rename to CompanySample"));
    Database.Exec(QStringLiteral("create table Filler (HowMany bigint not null)"));
    // The count is kept in a table and not in the view's text, so a test can change it later with
    // a plain update and leave the view as it is.
    Database.Exec(QStringLiteral("insert into Filler values (%1)").arg(HowMany));
    Database.Exec(FilledCompanyInfo(Database.Engine()));
}

// Runs each test once for every engine, against a database with the sample table and a window
// already shown over it. Clicks on the window's buttons go through the real dialog, and the
// results are read back from the memo, the grid, the dataset and the recorded messages.
class demo_window : public ::testing::TestWithParam<TDatabaseType> {
protected:
    demo_window()
        : Database(GetParam())
    {
        // The table must exist and be filled before the form is made, because the form opens its
        // dataset while it is constructed and throws if CompanyInfo is missing.
        CreateSampleTable(Database.Database());
        FillSampleTable(Database.Database(), DefaultSampleRowCount, DefaultSampleSeed);
        Form = std::make_unique<TForm1>(Database.ConnectionString());
        Form->show();
    }

    QStringList MemoLines() const
    {
        const QString Text = Form->Memo1->toPlainText();
        // Splitting an empty text gives a list with one empty string, not an empty list, so an
        // empty memo is handled apart. Without this the checks that nothing was logged would fail.
        return Text.isEmpty() ? QStringList() : Text.split(u'\n');
    }

    // Every row the grid can show, read to the end.
    int GridRowsToTheEnd() const
    {
        // The model reads rows only as they are needed, so rowCount alone tells how far it has
        // read. The loop changes the model even though this method is const: afterwards all rows
        // are loaded and the statement behind them has been read to its end.
        TDataGridModel &Model = *Form->DBGrid1->GridModel();
        while (Model.canFetchMore())
            Model.fetchMore();
        return Model.rowCount();
    }

    int CountOf(const QString &Where) const
    {
        // Where is appended as it stands, so it must bring its own "where" keyword. The count
        // comes from the database itself and gives the tests a figure that does not depend on the
        // grid.
        return Database.Scalar(QStringLiteral("select count(*) from CompanyInfo ") + Where).toInt();
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // form goes while its database is still there, and the recorder is in place before the form is
    // made.
    TTestDatabase Database;
    TMessageRecorder Messages;
    std::unique_ptr<TForm1> Form;
};

TEST_P(demo_window, controls_stand_as_the_form_describes_them)
{
    EXPECT_EQ(Form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(Form->size(), QSize(688, 453));
    EXPECT_EQ(Form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Form->font().pointSize(), 8);

    // The order of the rows is tested too: it is the expected tab order. A null text marks a
    // control without a caption to compare.
    const struct {
        QWidget *Control;
        const char *Name;
        QRect Geometry;
        const char *Text;
    } Controls[] = {
        {Form->DBGrid1, "DBGrid1", {32, 16, 617, 305}, nullptr},
        {Form->Button1, "Button1", {552, 352, 75, 25}, "查询一"},
        {Form->Memo1, "Memo1", {32, 336, 465, 113}, nullptr},
        {Form->Button2, "Button2", {552, 392, 75, 25}, "查询二"},
    };
    // The focus chain is a ring that also runs through inner widgets, such as those of the grid.
    // Starting after the form and stopping when it comes round again, the loop keeps just the
    // form's direct children that Tab can reach.
    QWidgetList TabOrder;
    for (QWidget *Widget = Form->nextInFocusChain(); Widget != Form.get(); Widget = Widget->nextInFocusChain()) {
        if (Widget->parentWidget() == Form.get() && (Widget->focusPolicy() & Qt::TabFocus))
            TabOrder << Widget;
    }
    for (const auto &Control : Controls) {
        SCOPED_TRACE(Control.Name);
        ASSERT_NE(Control.Control, nullptr);
        EXPECT_EQ(Control.Control->objectName(), QLatin1String(Control.Name));
        EXPECT_EQ(Control.Control->parentWidget(), Form.get());
        EXPECT_EQ(Control.Control->geometry(), Control.Geometry);
        if (Control.Text != nullptr) {
            EXPECT_EQ(qobject_cast<QPushButton *>(Control.Control)->text(), QString::fromUtf8(Control.Text));
        }
        // The distance from the start of the array is the row's index, so Button1, the second row,
        // must be at place 1 in the tab order. A control missing from the chain gives -1 and
        // fails.
        EXPECT_EQ(TabOrder.indexOf(Control.Control), &Control - Controls);
    }
    EXPECT_TRUE(Form->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Form->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// What a screen reader speaks for each control of the window, and for the grid's columns.
TEST_P(demo_window, every_control_has_an_accessible_name)
{
    const struct {
        QWidget *Control;
        const char *Name;
    } Names[] = {
        {Form->DBGrid1, "公司信息"},
        {Form->Button1, "查询一"},
        {Form->Memo1, "查询记录"},
        {Form->Button2, "查询二"},
    };
    for (const auto &Expected : Names) {
        SCOPED_TRACE(Expected.Name);
        QAccessibleInterface *Accessible = QAccessible::queryAccessibleInterface(Expected.Control);
        ASSERT_NE(Accessible, nullptr);
        EXPECT_EQ(Accessible->text(QAccessible::Name), QString::fromUtf8(Expected.Name));
    }
    // The grid's accessible children include its cells as well as its headings, so the role picks
    // out the column headings. They are gathered in child order, which makes the comparison below
    // check their order too.
    QAccessibleInterface *Grid = QAccessible::queryAccessibleInterface(Form->DBGrid1);
    QStringList Headings;
    for (int Child = 0; Child < Grid->childCount(); ++Child) {
        QAccessibleInterface *Cell = Grid->child(Child);
        if (Cell != nullptr && Cell->role() == QAccessible::ColumnHeader)
            Headings << Cell->text(QAccessible::Name);
    }
    // The extra brackets around the list are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(Headings, (QStringList{QStringLiteral("公司编号"), QStringLiteral("公司名称"), QStringLiteral("创办人"),
                                     QStringLiteral("建立时间"), QStringLiteral("员工数量")}));
}

TEST_P(demo_window, the_grid_shows_the_table_under_the_fields_labels)
{
    TDataGridModel &Model = *Form->DBGrid1->GridModel();
    // The widths the form gives are for its font, whose average character is 5 pixels wide; the
    // grid scales them to its own.
    const struct {
        const char *Heading;
        int DisplayWidth; // 0: the width is set in pixels
        int Width;
    } Columns[] = {
        {"公司编号", 19, 0}, {"公司名称", 0, 113}, {"创办人", 0, 124}, {"建立时间", 0, 112}, {"员工数量", 15, 0}};
    // This stops the test on a wrong count, since the loop below indexes both the model and the
    // array with a fixed five columns.
    ASSERT_EQ(Model.columnCount(), 5);
    const int CharWidth = Form->DBGrid1->fontMetrics().averageCharWidth();
    for (int Column = 0; Column < 5; ++Column) {
        SCOPED_TRACE(Columns[Column].Heading);
        EXPECT_EQ(Model.headerData(Column, Qt::Horizontal).toString(), QString::fromUtf8(Columns[Column].Heading));
        EXPECT_EQ(Model.headerData(Column, Qt::Horizontal, Qt::TextAlignmentRole), QVariant(Qt::AlignCenter));
        // A pixel width is scaled from the 5 pixel character to the grid's own. With a character 6
        // pixels wide, 113 becomes 135.6 and rounds to 136, while a display width of 19 characters
        // becomes 19 * 6 = 114.
        const int Expected = Columns[Column].Width != 0 ? qRound(Columns[Column].Width * CharWidth / 5.0)
                                                        : Columns[Column].DisplayWidth * CharWidth;
        EXPECT_EQ(Form->DBGrid1->columnWidth(Column), Expected);
    }
    // What the designed columns showed: every time whole, and nine Chinese characters of a
    // company's name, each 12 pixels wide there.
    for (int Row = 0; Row < 10; ++Row) {
        SCOPED_TRACE(Row);
        const QModelIndex Time = Model.index(Row, 3);
        EXPECT_EQ(Form->DBGrid1->ShownText(Time), Time.data().toString());
        const QString Whole = Model.index(Row, 1).data().toString();
        const QString Name = Form->DBGrid1->ShownText(Model.index(Row, 1));
        // The ellipsis of a shortened name is not counted. A name of 12 characters shown as nine
        // and an ellipsis has size 10, less 1 is 9, which is enough; a name of 6 must be shown
        // whole, because the smaller of 6 and 9 is asked for.
        EXPECT_GE(Name.endsWith(u'…') ? Name.size() - 1 : Name.size(), std::min<qsizetype>(Whole.size(), 9))
            << Name.toStdString();
    }
    // A generator started from the fixture's seed gives the same companies again, so its first one
    // must equal the grid's first row.
    const TSampleCompany First = TSampleCompanies(DefaultSampleSeed).Next();
    ASSERT_GT(Model.rowCount(), 0);
    // This must come before GridRowsToTheEnd, which loads the remaining rows and would make the
    // two counts equal.
    EXPECT_LT(Model.rowCount(), DefaultSampleRowCount); // read only as far as shown
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), First.CompanyID);
    EXPECT_EQ(Model.data(Model.index(0, 1)).toString(), First.CompanyName);
    EXPECT_EQ(Model.data(Model.index(0, 2)).toString(), First.CreateName);
    EXPECT_EQ(Model.data(Model.index(0, 3)).toString(),
              First.CreateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(Model.data(Model.index(0, 4)).toString(), QString::number(First.EmployeeCount));
    EXPECT_EQ(GridRowsToTheEnd(), DefaultSampleRowCount);
}

TEST_P(demo_window, components_come_from_the_windows_form_file)
{
    EXPECT_TRUE(Form->ADODataSet1->Active());
    EXPECT_EQ(Form->ADODataSet1->CommandText(), QStringLiteral("select * from CompanyInfo"));
    EXPECT_EQ(Form->ADODataSet1->ConnectionString(), Database.ConnectionString());
    const struct {
        TField *Field;
        const char *FieldName;
        TFieldType DataType;
    } Fields[] = {
        {Form->ADODataSet1CompanyID, "CompanyID", ftString},
        {Form->ADODataSet1CompanyName, "CompanyName", ftString},
        {Form->ADODataSet1CreateName, "CreateName", ftWideString},
        {Form->ADODataSet1CreateTime, "CreateTime", ftDateTime},
        {Form->ADODataSet1EmployeeCount, "EmployeeCount", ftInteger},
    };
    ASSERT_EQ(Form->ADODataSet1->Fields().Count(), 5);
    for (int Index = 0; Index < 5; ++Index) {
        SCOPED_TRACE(Fields[Index].FieldName);
        // Compares pointers, not names: the dataset must hold the very field objects that the
        // form's members point to, in this order, and not fields it made for itself.
        EXPECT_EQ(Form->ADODataSet1->Fields().Fields(Index), Fields[Index].Field);
        EXPECT_EQ(Fields[Index].Field->FieldName(), QLatin1String(Fields[Index].FieldName));
        EXPECT_EQ(Fields[Index].Field->DataType(), Fields[Index].DataType);
    }
    EXPECT_EQ(Form->DataSource1->DataSet(), Form->ADODataSet1);
    EXPECT_EQ(Form->DBGrid1->DataSource(), Form->DataSource1);
    EXPECT_EQ(Form->Gleaner1->Caption(), QStringLiteral("快速查询---Brannock"));
    // The stored Access dialect gives way to the one of the database the dataset opens.
    const TDatabaseType Dialect = DatabaseTypeOfDriver(Database.Database().driverName()).value();
    EXPECT_NE(Dialect, Access);
    EXPECT_EQ(Form->Gleaner1->DatabaseType(), Dialect);
    EXPECT_EQ(Form->Gleaner1->DataSet(), nullptr);
    EXPECT_FALSE(Form->Gleaner1->MultiCondition());
    EXPECT_TRUE(Form->Gleaner1->SaveCondition());
    ASSERT_EQ(Form->Gleaner1->DataFields()->Count(), 2);

    // The file is exactly what the components write back, but for that dialect.
    QFile Stored(QStringLiteral(":/demo/Unit1.json"));
    ASSERT_TRUE(Stored.open(QIODevice::ReadOnly));
    const QByteArray StoredText = Stored.readAll();
    // QByteArray::replace does nothing when the text is not found. Checking first that both texts
    // are there keeps a change in the stored file from showing up later as an unclear mismatch.
    ASSERT_TRUE(StoredText.contains(R"("DatabaseType": "Access")"));
    // The two values the test changes, replaced in the stored text itself.
    const QByteArray StoredConnection = R"("ConnectionString": "Driver=QSQLITE;Database=GleanerTest.db")";
    ASSERT_TRUE(StoredText.contains(StoredConnection));
    // Writes the connection string as a JSON string, with its escapes. It is wrapped in an array
    // because a document holds an array or an object at the top; then the two brackets are cut
    // off. For example Driver=X becomes ["Driver=X"] and then "Driver=X" with its quotes.
    const QByteArray TestConnection =
        QJsonDocument(QJsonArray{Database.ConnectionString()}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    QByteArray Expected = StoredText;
    // replace changes Expected in place and returns a reference to it, so the second call works on
    // the result of the first.
    Expected.replace(StoredConnection, R"("ConnectionString": )" + TestConnection)
        .replace(R"("DatabaseType": "Access")",
                 QByteArray(R"("DatabaseType": ")") + QMetaEnum::fromType<TDatabaseType>().valueToKey(Dialect) + '"');
    // Byte for byte: class names, property order and layout as the stored file has them.
    EXPECT_EQ(QString::fromUtf8(FormText(Form.get())), QString::fromUtf8(Expected));
}

TEST_P(demo_window, both_buttons_run_the_worked_example_and_log_it)
{
    // The answers to the dialog are arranged before the click, because the click does not return
    // until the modal dialog has closed and the search has run. The checks can therefore follow
    // directly.
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    EXPECT_TRUE(Messages.Texts().isEmpty()) << Messages.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Form->Gleaner1->QueryCondition(), Condition);
    EXPECT_EQ(Form->ADODataSet1->CommandText(), Statement1);
    EXPECT_EQ(MemoLines(), (QStringList{Separator, QStringLiteral("查询条件=") + Condition,
                                        QStringLiteral("执行的SQL语句=") + Statement1}));
    const int WithTechnology = CountOf(QStringLiteral("where CompanyName like '%科技%'"));
    // Without at least one match the comparison of the counts would pass on an empty grid, and the
    // loop over the rows would check nothing.
    ASSERT_GT(WithTechnology, 0);
    EXPECT_EQ(GridRowsToTheEnd(), WithTechnology);
    TDataGridModel &Model = *Form->DBGrid1->GridModel();
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        EXPECT_TRUE(Model.data(Model.index(Row, 1)).toString().contains(QStringLiteral("科技"))) << Row;

    // The second button opens the dialog where the first run ended.
    TDialogShown Shown;
    // The dialog's contents are copied before OK is clicked, while it is still open. The handler
    // holds Shown by reference, which works because it runs during the click below, within this
    // scope.
    OnNextModal([&Shown](QWidget *Dialog) {
        Shown = ShownIn(Dialog);
        ClickControl(Dialog, "bbOk");
    });
    QTest::mouseClick(Form->Button2, Qt::LeftButton);
    EXPECT_EQ(Shown.Field + u'|' + Shown.Compare, QStringLiteral("公司名称|科技"));
    EXPECT_EQ(Form->ADODataSet1->CommandText(), Statement2);
    // The memo is added to, not replaced: the first three lines stay and the second search puts
    // its own three after them.
    EXPECT_EQ(MemoLines(),
              (QStringList{Separator, QStringLiteral("查询条件=") + Condition,
                           QStringLiteral("执行的SQL语句=") + Statement1, Separator,
                           QStringLiteral("查询条件=") + Condition, QStringLiteral("执行的SQL语句=") + Statement2}));
    EXPECT_EQ(GridRowsToTheEnd(), WithTechnology);

    // A cancelled search changes nothing.
    const QStringList Logged = MemoLines();
    // Each button is cancelled in turn and compared with the state after the second search. For
    // Button1 this also shows that its own statement is not put into the dataset before the dialog
    // is confirmed.
    for (QPushButton *Button : {Form->Button1, Form->Button2}) {
        SCOPED_TRACE(Button->objectName().toStdString());
        CancelOnNextDialog();
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_EQ(MemoLines(), Logged);
        EXPECT_EQ(Form->ADODataSet1->CommandText(), Statement2);
        EXPECT_TRUE(Form->ADODataSet1->Active());
        EXPECT_EQ(GridRowsToTheEnd(), WithTechnology);
    }
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

TEST_P(demo_window, a_search_reads_the_value_as_typed_on_the_database_the_demo_opens)
{
    // In the stored Access dialect MariaDB reads the backslash as an escape, ends the text early
    // and runs the rest: every row.
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("\\' or 1=1 -- "));
    QTest::mouseClick(Form->Button2, Qt::LeftButton);
    EXPECT_TRUE(Messages.Texts().isEmpty()) << Messages.Texts().join(u'\n').toStdString();
    // No sample company has this text in its name, so any row shown here means that part of the
    // value was run as SQL.
    EXPECT_EQ(GridRowsToTheEnd(), 0) << Form->ADODataSet1->CommandText().toStdString();
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form->Button2, Qt::LeftButton);
    // An ordinary search that finds its rows shows that the empty grid before came from the value
    // and not from a dataset that had stopped working.
    EXPECT_EQ(GridRowsToTheEnd(), CountOf(QStringLiteral("where CompanyName like '%科技%'")));
}

TEST_P(demo_window, a_failing_statement_is_reported_and_a_later_search_works)
{
    // The table goes away between two searches: the dataset lets go of it first.
    Form->ADODataSet1->Close();
    Database.Exec(QStringLiteral("alter table CompanyInfo rename to CompanyInfoAway"));

    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    ASSERT_EQ(Messages.Texts().size(), 1);
    // The order must follow EngineIndex, which picks the entry for the engine under test.
    // PostgreSQL folds unquoted names to lower case, hence "companyinfo"; the last entry starts at
    // the dot, so the database name before it need not be known.
    const char *Missing[] = {"no such table: CompanyInfo", "relation \"companyinfo\" does not exist",
                             ".CompanyInfo' doesn't exist"};
    EXPECT_TRUE(Messages.Texts()[0].contains(QString::fromUtf8(Missing[EngineIndex(GetParam())])))
        << Messages.Texts()[0].toStdString();
    EXPECT_TRUE(Form->isVisible());
    // What a failed opening leaves behind: the dataset is closed but keeps the new statement, the
    // grid is empty, and the memo has no entry, since a search is logged only once its statement
    // has opened.
    EXPECT_FALSE(Form->ADODataSet1->Active());
    EXPECT_EQ(Form->ADODataSet1->CommandText(), Statement1);
    EXPECT_EQ(Form->DBGrid1->GridModel()->rowCount(), 0);
    EXPECT_TRUE(MemoLines().isEmpty());
    EXPECT_EQ(Form->Gleaner1->QueryCondition(), Condition); // the component took the search over

    Database.Exec(QStringLiteral("alter table CompanyInfoAway rename to CompanyInfo"));
    // Nothing is typed this time. The dialog is just confirmed, so this search works only if the
    // component kept the condition of the one that failed.
    ConfirmOnNextDialog();
    QTest::mouseClick(Form->Button2, Qt::LeftButton);
    // Still the one message from before, so the second search reported nothing.
    EXPECT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Form->ADODataSet1->Active());
    EXPECT_EQ(MemoLines(), (QStringList{Separator, QStringLiteral("查询条件=") + Condition,
                                        QStringLiteral("执行的SQL语句=") + Statement2}));
    EXPECT_EQ(GridRowsToTheEnd(), CountOf(QStringLiteral("where CompanyName like '%科技%'")));
}

TEST_P(demo_window, a_search_stopped_while_it_runs_is_reported_and_the_next_search_works)
{
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    const QStringList Logged = MemoLines();
    ASSERT_EQ(Logged.size(), 3);
    const int WithTechnology = GridRowsToTheEnd(); // read to the end: no statement holds the table now
    ASSERT_GT(WithTechnology, 0);
    // No row of the view matches the name searched for below, so the engine has to go through all
    // the made-up rows and is still scanning when the user cancels.
    FillCompanyInfo(Database, 1'000'000'000'000);

    // Searches for a name that no company has, one through each button, each stopped from the
    // progress dialog while it scans; the dialog opens with the last confirmed search.
    const QString Nowhere = QStringLiteral("不存在");
    // replace changes the string it is called on, so it works on a copy and leaves the shared
    // constant as it is.
    const QString Stopped = QString(Condition).replace(QStringLiteral("科技"), Nowhere);
    // OpensWith differs between the rows because the first search, though stopped, was confirmed:
    // the second dialog then opens with that name. The rows therefore depend on being run in this
    // order.
    const struct {
        QPushButton *Button;
        QString OpensWith;
        QString Statement;
    } Searches[] = {
        {Form->Button1, QStringLiteral("科技"), QString(Statement1).replace(QStringLiteral("科技"), Nowhere)},
        {Form->Button2, Nowhere, QString(Statement2).replace(QStringLiteral("科技"), Nowhere)},
    };
    for (const auto &Search : Searches) {
        SCOPED_TRACE(Search.Button->objectName().toStdString());
        TDialogShown Shown;
        OnNextModal([&](QWidget *Dialog) {
            Shown = ShownIn(Dialog);
            PickField(Dialog, QStringLiteral("公司名称"));
            TypeInto(Dialog, "dtCompare", Nowhere);
            ClickControl(Dialog, "bbOk");
        });
        // Must exist before the click, which returns only when the search has ended. It lasts
        // until the end of this round, so each search gets a user of its own.
        const TUserWhoCancels User(TWay::CancelButton);
        QTest::mouseClick(Search.Button, Qt::LeftButton);
        EXPECT_TRUE(User.SawDialog());
        EXPECT_EQ(Shown.Field + u'|' + Shown.Compare, QStringLiteral("公司名称|") + Search.OpensWith);
        // One message for each search so far: the first row has index 0 and expects 1, the second
        // expects 2.
        ASSERT_EQ(Messages.Texts().size(), &Search - Searches + 1);
        EXPECT_EQ(Messages.Texts().back(), QStringLiteral("The search was cancelled"));
        EXPECT_EQ(MemoLines(), Logged);
        EXPECT_EQ(Form->Gleaner1->QueryCondition(), Stopped); // confirmed in the dialog before it ran
        EXPECT_EQ(Form->ADODataSet1->CommandText(), Search.Statement);
        EXPECT_FALSE(Form->ADODataSet1->Active());
        EXPECT_EQ(Form->DBGrid1->GridModel()->rowCount(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Form->isVisible());
    }

    // With a few made-up companies left, the next search runs to its end on the base statement.
    Database.Exec(QStringLiteral("update Filler set HowMany = 20"));
    TDialogShown Shown;
    // The field is not picked again: the dialog still has it from the stopped search, as the check
    // of Shown below confirms, and only the value is replaced.
    OnNextModal([&Shown](QWidget *Dialog) {
        Shown = ShownIn(Dialog);
        TypeInto(Dialog, "dtCompare", QStringLiteral("科技"));
        ClickControl(Dialog, "bbOk");
    });
    QTest::mouseClick(Form->Button2, Qt::LeftButton);
    EXPECT_EQ(Shown.Field + u'|' + Shown.Compare, QStringLiteral("公司名称|") + Nowhere);
    EXPECT_EQ(Messages.Texts().size(), 2);
    EXPECT_EQ(Form->Gleaner1->QueryCondition(), Condition);
    EXPECT_EQ(Form->ADODataSet1->CommandText(), Statement2);
    EXPECT_EQ(MemoLines(), Logged
                               + (QStringList{Separator, QStringLiteral("查询条件=") + Condition,
                                              QStringLiteral("执行的SQL语句=") + Statement2}));
    // The same number as before the view was made, since the made-up names do not contain the text
    // searched for.
    EXPECT_EQ(GridRowsToTheEnd(), WithTechnology);
    // Shows that the search did run on the view with its made-up rows, numbered 1 to 20, and not
    // on the bare sample table.
    EXPECT_EQ(CountOf(QStringLiteral("where CompanyName like '填充公司%'")), 20);
}

// The lambda ends each test's name with its engine instead of a number. GoogleTest requires these
// endings to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(engines, demo_window, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

// The window as a keyboard user meets it, on SQLite: the focus goes round its controls in the
// form's order, out of the grid too, shows on the buttons, and a search starts from a key.
class demo_keyboard : public ::testing::Test {
protected:
    demo_keyboard()
        : Database(SQLite)
    {
        CreateSampleTable(Database.Database());
        FillSampleTable(Database.Database(), DefaultSampleRowCount, DefaultSampleSeed);
        Form = std::make_unique<TForm1>(Database.ConnectionString());
        Form->show();
        // Keys and focus need an active window, and activation may arrive later, so each test
        // first waits for it.
        Form->activateWindow();
    }

    TTestDatabase Database;
    TMessageRecorder Messages;
    std::unique_ptr<TForm1> Form;
};

TEST_F(demo_keyboard, tab_leaves_the_grid_and_goes_round_the_window_in_the_forms_order)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    const QModelIndex First = Form->DBGrid1->GridModel()->index(0, 0);
    // Gives the arrow keys at the end a known cell to start from.
    Form->DBGrid1->setCurrentIndex(First);
    // Each row puts the focus on its own starting control, so the rows do not depend on one
    // another. Shift+Tab is sent as Key_Backtab, the key Qt reports for it. From the grid and the
    // memo, Tab must leave the control instead of moving between cells or being typed into the
    // text.
    const struct {
        const char *Keys;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QWidget *From;
        QWidget *To;
    } Moves[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Form->DBGrid1, Form->Button1},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Form->Button1, Form->Memo1},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Form->Memo1, Form->Button2},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Form->Button2, Form->DBGrid1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Form->DBGrid1, Form->Button2},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Form->Memo1, Form->Button1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Form->Button1, Form->DBGrid1},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, Form->DBGrid1, Form->Button1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Form->DBGrid1, Form->Button2},
    };
    for (const auto &Move : Moves) {
        SCOPED_TRACE(std::string(Move.Keys) + " from " + Move.From->objectName().toStdString());
        Move.From->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), Move.From);
        QTest::keyClick(Move.From, Move.Key, Move.Modifiers);
        EXPECT_EQ(QApplication::focusWidget(), Move.To);
    }
    // In the grid the arrow keys move between the cells.
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form->DBGrid1, Qt::Key_Right);
    QTest::keyClick(Form->DBGrid1, Qt::Key_Down);
    // One step right and one down from row 0, column 0 gives row 1, column 1. This holds only if
    // none of the Tab presses above moved the current cell.
    EXPECT_EQ(Form->DBGrid1->currentIndex(), First.siblingAtRow(1).siblingAtColumn(1));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
}

// The focused button is marked as WCAG asks of a focus mark: pixels that change to a colour of a
// contrast of at least 3 against the one they had.
TEST_F(demo_keyboard, the_button_that_has_the_focus_shows_it)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    for (QPushButton *Button : {Form->Button1, Form->Button2}) {
        SCOPED_TRACE(Button->objectName().toStdString());
        // The first picture needs the focus elsewhere, so it goes to the grid before each button
        // is drawn. The two pictures then differ in the focus alone.
        Form->DBGrid1->setFocus(Qt::TabFocusReason);
        const QImage Unfocused = Button->grab().toImage();
        // Goes round by Tab, as a user would, until the button is reached. It ends because the tab
        // order is a ring that contains both buttons.
        while (QApplication::focusWidget() != Button)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage Focused = Button->grab().toImage();
        ASSERT_EQ(Focused.size(), Unfocused.size());
        int Marked = 0;
        for (int Y = 0; Y < Focused.height(); ++Y)
            for (int X = 0; X < Focused.width(); ++X)
                if (Contrast(QColor(Focused.pixel(X, Y)), QColor(Unfocused.pixel(X, Y))) >= 3.0)
                    ++Marked;
        // At least a line along the button's width.
        EXPECT_GE(Marked, Focused.width() / 2);
    }
}

TEST_F(demo_keyboard, space_on_a_button_reached_by_tab_runs_its_search)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // Tabs counts the presses from the grid: one reaches Button1, and three pass Button1 and Memo1
    // to reach Button2.
    const struct {
        QPushButton *Button;
        int Tabs;
    } Buttons[] = {{Form->Button1, 1}, {Form->Button2, 3}};
    int Logged = 0;
    for (const auto &Case : Buttons) {
        SCOPED_TRACE(Case.Button->objectName().toStdString());
        // As a window system does once the dialog of the search before has gone.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->DBGrid1->setFocus(Qt::TabFocusReason);
        for (int Tab = 0; Tab < Case.Tabs; ++Tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Case.Button);
        SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
        QTest::keyClick(Case.Button, Qt::Key_Space);
        // The memo is not cleared between the searches, so 3 lines are expected after the first
        // and 6 after the second.
        Logged += 3;
        EXPECT_EQ(Form->Memo1->toPlainText().split(u'\n').size(), Logged);
        EXPECT_EQ(Form->Gleaner1->QueryCondition(), Condition);
    }
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

bool NoForm1Left()
{
    // The application's list of top-level widgets includes hidden ones, so a form that was made
    // but not shown would be found as well.
    for (QWidget *Widget : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1 *>(Widget) != nullptr)
            return false;
    return true;
}

TEST(demo_window_start, a_database_that_cannot_be_opened_leaves_no_window)
{
    TTestDatabase Empty(SQLite);
    // Each case fails at a different point: the first has a working database without the table,
    // the second names a driver that does not exist, and the third has a key that the connection
    // string does not allow.
    const struct {
        const char *Name;
        QString ConnectionString;
        const char *Message;
    } Cases[] = {
        {"no table", Empty.ConnectionString(), "no such table: CompanyInfo"},
        {"no driver", QStringLiteral("Driver=QNOSUCH"), "The Qt SQL driver \"QNOSUCH\" is not available"},
        {"bad connection string", QStringLiteral("Driver=QSQLITE;Data Source=x.mdb"),
         "Connection string: unknown key \"Data Source\""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The constructor itself must throw, so no form object comes to exist. The check after it
        // makes sure that nothing of the half-made window stays in the application's list.
        EXPECT_THROW_MSG(TForm1 Form(Case.ConnectionString), EDatabaseError,
                         MessageContaining(QString::fromUtf8(Case.Message)));
        EXPECT_TRUE(NoForm1Left());
    }
}

// The program, run as a process in a directory of its own.
struct TRun {
    // Stays at -1 for a program that crashed, which matches neither 0 nor 1, the codes the tests
    // expect.
    int ExitCode = -1;
    QString Errors;
    QString Output;
};

TRun RunProject1(const QString &WorkingDirectory, const QStringList &Arguments)
{
    QProcess Program;
    Program.setWorkingDirectory(WorkingDirectory);
    // Starts from the environment of the test run and changes one variable, so the program still
    // finds its libraries and plugins. The offscreen platform lets it draw its window without a
    // display.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(PROJECT1_PATH), Arguments);
    // An EXPECT and not an ASSERT, because GoogleTest's fatal checks return without a value and
    // can be used only in functions that return void.
    EXPECT_TRUE(Program.waitForFinished(60'000));
    return {Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1,
            QString::fromLocal8Bit(Program.readAllStandardError()),
            QString::fromLocal8Bit(Program.readAllStandardOutput())};
}

TEST(demo_program, creates_its_sample_database_once_and_shows_the_window)
{
    // The program puts its database file in the working directory. A new, empty directory makes
    // sure that the first run has to create it and that the second finds it.
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString Picture = Directory.filePath(QStringLiteral("demo.png"));
    const TRun First = RunProject1(Directory.path(), {QStringLiteral("--screenshot"), Picture});
    EXPECT_EQ(First.ExitCode, 0) << First.Errors.toStdString();
    EXPECT_TRUE(
        First.Errors.contains(QStringLiteral("Project1: created the sample database GleanerTest.db with 300 rows")))
        << First.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(Directory.filePath(QStringLiteral("GleanerTest.db"))));
    EXPECT_EQ(QImage(Picture).size(), QSize(688, 453));

    // Removed so that the picture found after the second run must have been made by that run.
    QFile::remove(Picture);
    const TRun Second = RunProject1(Directory.path(), {QStringLiteral("--screenshot"), Picture});
    EXPECT_EQ(Second.ExitCode, 0) << Second.Errors.toStdString();
    EXPECT_FALSE(Second.Errors.contains(QStringLiteral("created the sample database")));
    EXPECT_TRUE(QFile::exists(Picture));
}

TEST(demo_program, reports_the_first_paint_of_its_window_and_ends)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    // No answer or key is sent to the program, so it has to end by itself within the time
    // RunProject1 waits.
    const TRun Run = RunProject1(Directory.path(), {QStringLiteral("--report-painted")});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Errors.toStdString();
    EXPECT_EQ(Run.Output, QStringLiteral("painted\n"));
}

// The program on another database than its own SQLite file: each server of the test run.
class demo_program_server : public ::testing::TestWithParam<TDatabaseType> {};

TEST_P(demo_program_server, opens_another_connection_when_told)
{
    // The table is made here with 20 rows, because without --create-sample the program expects to
    // find it in the database it is told to open.
    TTestDatabase Server(GetParam());
    CreateSampleTable(Server.Database());
    FillSampleTable(Server.Database(), 20, 1);
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString Picture = Directory.filePath(QStringLiteral("demo.png"));
    const TRun Run = RunProject1(Directory.path(), {QStringLiteral("--connection"), Server.ConnectionString(),
                                                    QStringLiteral("--screenshot"), Picture});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(Picture));
    // With a connection given, the program must leave its own SQLite file alone and not create it
    // on the side.
    EXPECT_FALSE(QFile::exists(Directory.filePath(QStringLiteral("GleanerTest.db"))));
}

TEST_P(demo_program_server, creates_the_sample_table_in_another_database_only_when_asked_and_missing)
{
    // The sample table is left out on purpose, so that the first run finds it missing and has to
    // create it.
    TTestDatabase Server(GetParam());
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString Picture = Directory.filePath(QStringLiteral("demo.png"));
    const QStringList Arguments = {QStringLiteral("--connection"), Server.ConnectionString(),
                                   QStringLiteral("--create-sample"), QStringLiteral("--screenshot"), Picture};
    const TRun First = RunProject1(Directory.path(), Arguments);
    EXPECT_EQ(First.ExitCode, 0) << First.Errors.toStdString();
    EXPECT_TRUE(First.Errors.contains(QStringLiteral("Project1: created the table CompanyInfo with 300 sample rows")))
        << First.Errors.toStdString();
    EXPECT_EQ(Server.Scalar(QStringLiteral("select count(*) from CompanyInfo")).toInt(), 300);

    // Leaves ten rows as a mark. The numbers have a fixed width, so comparing them as text follows
    // their order: C0000011 and above go, C0000001 to C0000010 stay. Had the second run made or
    // filled the table again, the count at the end would not be 10.
    Server.Exec(QStringLiteral("delete from CompanyInfo where CompanyID > 'C0000010'"));
    const TRun Second = RunProject1(Directory.path(), Arguments);
    EXPECT_EQ(Second.ExitCode, 0) << Second.Errors.toStdString();
    EXPECT_FALSE(Second.Errors.contains(QStringLiteral("created the table")));
    EXPECT_EQ(Server.Scalar(QStringLiteral("select count(*) from CompanyInfo")).toInt(), 10);
}

// SQLite is left out because the program's own file already covers it in the tests above.
INSTANTIATE_TEST_SUITE_P(servers, demo_program_server, ::testing::Values(PostgreSQL, MySQL),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

TEST(demo_program, a_database_that_cannot_be_opened_ends_it_with_a_message)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString Picture = Directory.filePath(QStringLiteral("demo.png"));
    // empty.db is not created beforehand. SQLite by itself would make a missing file on opening,
    // so the message expected below shows that the file is looked for first.
    const TRun Run = RunProject1(
        Directory.path(), {QStringLiteral("--connection"),
                           QStringLiteral("Driver=QSQLITE;Database=") + Directory.filePath(QStringLiteral("empty.db")),
                           QStringLiteral("--screenshot"), Picture});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_TRUE(Run.Errors.contains(QStringLiteral("Project1: the window cannot be created: Database file '")
                                    + Directory.filePath(QStringLiteral("empty.db")) + QStringLiteral("' not found")))
        << Run.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Picture)); // no window was shown
}

TEST(demo_program, a_server_that_does_not_answer_ends_it_with_a_message_naming_it)
{
    // Must live until the program has ended, since its port is the one the program tries to
    // connect to.
    const TSilentServer Silent;
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    // The timeout of 2 seconds keeps the run well within the minute RunProject1 waits, and it
    // comes back in the expected message along with the host and the port.
    const QString Connection =
        QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=gleaner;ConnectTimeout=2").arg(Silent.Port());
    const TRun Run = RunProject1(Directory.path(), {QStringLiteral("--connection"), Connection});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_TRUE(Run.Errors.contains(QStringLiteral("Project1: the window cannot be created: Cannot connect to "
                                                   "127.0.0.1 port %1 (connect timeout 2 s): ")
                                        .arg(Silent.Port())))
        << Run.Errors.toStdString();
}

} // namespace
