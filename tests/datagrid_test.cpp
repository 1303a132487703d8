/*
 * Tests of the path from a dataset through a data source to a grid model and the grid view over
 * it, on real databases and on a dataset made in memory. The fixture fills a small table and wires
 * dataset, source and model together but leaves the dataset closed, so a test can add fields,
 * columns or a batch size before it opens. Opening makes the model read a first batch; later
 * batches come from fetchMore, called by a test or by a grid that scrolls. The streaming tests
 * stop such a read halfway, by cancelling it or by destroying the dataset. Checks attached to the
 * models watch their signals along the way, and the last tests cover how a source reports a
 * replaced or destroyed dataset.
 */
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/views/datagridmodel.h"
#include "gleaner/platform/views/datasource.h"
#include "gleaner/platform/views/dbgrid.h"
#include "support/cancellinguser.h"
#include "support/longstatements.h"
#include "support/messagerecorder.h"
#include "support/modal.h"
#include "support/modelchecks.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

// A model whose row count does not follow its signals: it announces two rows and adds one.
class TMiscountingModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &Parent = {}) const override { return Parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex &Parent = {}) const override { return Parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }

    // On an empty model this announces rows 0 and 1, then leaves rowCount at 1. Qt's model tester
    // compares the count with the announced range when the insertion ends, so the mismatch shows
    // up inside this call.
    void AddRows()
    {
        beginInsertRows({}, FRows, FRows + 1);
        ++FRows;
        endInsertRows();
    }

private:
    int FRows = 0;
};

// The grid tests below lean on the model checks; here they are seen to fail a test.
TEST(model_checks, a_row_count_that_contradicts_the_models_signals_fails_the_test)
{
    TMiscountingModel Model;
    // Declared after the model it watches, so it is destroyed first.
    const TModelChecks Checks(Model);
    // The macro turns the expected failure into a pass: the statement has to produce exactly one
    // non-fatal failure whose text contains this string. If the checks stayed silent, this test
    // would fail.
    EXPECT_NONFATAL_FAILURE(Model.AddRows(), "qt.modeltest: FAIL!");
}

// The fixture runs once per engine. Members are destroyed in reverse order of declaration, so the
// checks go before the model, the model before its source, the source before the dataset, and the
// dataset before the database it is connected to.
class data_grid : public ::testing::TestWithParam<TDatabaseType> {
protected:
    data_grid()
        : Database(GetParam())
    {
        // PostgreSQL has no datetime type, and timestamp(0) keeps whole seconds, so the times read
        // back as the same text on each engine.
        Database.Exec(QStringLiteral("create table CompanyInfo (CompanyID varchar(20), CompanyName varchar(50), "
                                     "CreateTime %1, EmployeeCount integer)")
                          .arg(GetParam() == PostgreSQL ? "timestamp(0)" : "datetime"));
        Database.Exec(
            QStringLiteral("insert into CompanyInfo values ('C1', '北京华信科技有限公司', "
                           "'2005-03-04 10:20:30', 120), ('C2', '上海东方贸易有限公司', '1999-12-31 23:59:59', 8)"));
        // Wiring only: nothing is opened here, so a test can still add persistent fields or change
        // the statement before its own Open.
        DataSet.SetConnectionString(Database.ConnectionString());
        DataSet.SetCommandText(QStringLiteral("select * from CompanyInfo order by CompanyID"));
        Source.SetDataSet(&DataSet);
        Model.SetDataSource(&Source);
    }

    // Fills Numbers with the integers 1 to Count.
    void CreateNumbers(int Count) const
    {
        Database.Exec(QStringLiteral("create table Numbers (N integer)"));
        // The insert statement depends on the engine, hence the type passed along with the count.
        Database.Exec(NumbersInsert(GetParam(), Count));
    }

    QStringList Headers() const
    {
        QStringList Texts;
        for (int Column = 0; Column < Model.columnCount(); ++Column)
            Texts << Model.headerData(Column, Qt::Horizontal).toString();
        return Texts;
    }

    QString Cell(int Row, int Column) const { return Model.data(Model.index(Row, Column)).toString(); }

    TTestDatabase Database;
    TSqlDataSet DataSet;
    TDataSource Source;
    TDataGridModel Model;
    // Has to stay below Model, because members are initialised in order of declaration and this
    // one takes a reference to it.
    const TModelChecks ModelChecks{Model};
};

TEST_P(data_grid, shows_the_open_dataset_under_centred_display_labels)
{
    // The persistent fields decide the columns: the query returns four, but CompanyID gets no
    // field here and is therefore not shown, which makes CompanyName column 0.
    auto *Name = new TStringField(&DataSet);
    Name->SetFieldName(QStringLiteral("CompanyName"));
    Name->SetDisplayLabel(QStringLiteral("公司名称"));
    auto *Time = new TDateTimeField(&DataSet);
    Time->SetFieldName(QStringLiteral("CreateTime"));
    auto *Count = new TIntegerField(&DataSet);
    Count->SetFieldName(QStringLiteral("EmployeeCount"));
    QSignalSpy Resets(&Model, &QAbstractItemModel::modelReset);

    DataSet.Open();
    // At least one reset is required and not an exact number, since a view copes with several in a
    // row.
    EXPECT_GE(Resets.count(), 1);
    EXPECT_EQ(Headers(),
              (QStringList{QStringLiteral("公司名称"), QStringLiteral("CreateTime"), QStringLiteral("EmployeeCount")}));
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole), QVariant(Qt::AlignCenter));
    ASSERT_EQ(Model.rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("北京华信科技有限公司"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("2005-03-04 10:20:30"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("1999-12-31 23:59:59"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("8"));
    // Numbers are aligned to the right, while a text cell gives no alignment of its own and leaves
    // it to the view, as the next check shows.
    EXPECT_EQ(Model.data(Model.index(1, 2), Qt::TextAlignmentRole), QVariant(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(Model.data(Model.index(1, 0), Qt::TextAlignmentRole).isValid());

    // Forgets the resets of the open, so that the count below belongs to the close alone.
    Resets.clear();
    DataSet.Close();
    EXPECT_GE(Resets.count(), 1);
    EXPECT_EQ(Model.rowCount(), 0);
    EXPECT_EQ(Headers().size(), 3); // the persistent fields stay
}

TEST_P(data_grid, configured_columns_follow_field_names_and_widths)
{
    auto *Id = new TStringField(&DataSet);
    Id->SetFieldName(QStringLiteral("CompanyID"));
    Id->SetDisplayLabel(QStringLiteral("公司编号"));
    Id->SetDisplayWidth(19);
    auto *Name = new TStringField(&DataSet);
    Name->SetFieldName(QStringLiteral("CompanyName"));
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    // The configured order wins over the order of the fields, and names match without regard to
    // case: "companyname" finds CompanyName. Founder has no field; its column stays, titled with
    // the configured name and with empty cells.
    Grid.SetColumns({{QStringLiteral("companyname"), 113},
                     {QStringLiteral("CompanyID"), std::nullopt},
                     {QStringLiteral("Founder"), std::nullopt}});
    Grid.SetDataSource(&Source);
    DataSet.Open();

    TDataGridModel &GridModel = *Grid.GridModel();
    ASSERT_EQ(GridModel.columnCount(), 3);
    EXPECT_EQ(GridModel.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CompanyName"));
    EXPECT_EQ(GridModel.headerData(1, Qt::Horizontal).toString(), QStringLiteral("公司编号"));
    EXPECT_EQ(GridModel.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Founder"));
    EXPECT_EQ(GridModel.data(GridModel.index(1, 1)).toString(), QStringLiteral("C2"));
    EXPECT_FALSE(GridModel.data(GridModel.index(1, 2)).isValid());

    // Three sources of a width: 113 is configured in pixels, 19 characters come from the field's
    // display width, and a column with neither gets 10 characters.
    const int CharWidth = Grid.fontMetrics().averageCharWidth();
    EXPECT_EQ(Grid.columnWidth(0), 113);
    EXPECT_EQ(Grid.columnWidth(1), 19 * CharWidth);
    EXPECT_EQ(Grid.columnWidth(2), 10 * CharWidth);

    // Widths chosen for a font of another average character width follow the grid's font; the
    // display widths count the grid's characters whatever the widths were chosen for.
    Grid.SetDesignedCharWidth(5);
    // A configured width is scaled by the actual character width over the designed one. With
    // characters 7 pixels wide, 113 becomes 113 * 7 / 5 = 158.2, rounded to 158.
    EXPECT_EQ(Grid.columnWidth(0), qRound(113 * CharWidth / 5.0));
    EXPECT_EQ(Grid.columnWidth(1), 19 * CharWidth);
    QFont Larger = Grid.font();
    // pixelSize() is -1 for a font whose size was set in points, so doubling it would be
    // meaningless; 24 pixels is used then.
    Larger.setPixelSize(Larger.pixelSize() > 0 ? Larger.pixelSize() * 2 : 24);
    Grid.setFont(Larger);
    const int LargerCharWidth = Grid.fontMetrics().averageCharWidth();
    // A premise of the checks that follow: if the new font were no wider, an unchanged column
    // width would pass unnoticed.
    ASSERT_GT(LargerCharWidth, CharWidth);
    EXPECT_EQ(Grid.columnWidth(0), qRound(113 * LargerCharWidth / 5.0));
    // The second argument is the width of a character in the view's font: 113 * 6 / 5 = 135.6
    // gives 136, and at the designed width of 5 the configured 113 comes back unchanged.
    EXPECT_EQ(GridModel.ColumnWidth(0, 6), qRound(113 * 6 / 5.0));
    EXPECT_EQ(GridModel.ColumnWidth(0, 5), 113);
}

// Tab and Shift+Tab, with or without Ctrl, leave the grid for the window's next or previous
// control; the arrow keys move between its cells.
TEST_P(data_grid, tab_keys_leave_the_grid_and_arrow_keys_move_between_cells)
{
    DataSet.Open();
    QWidget Window;
    // Qt's default tab order follows the order in which the children are created, so Before, Grid
    // and After must be made in this sequence.
    auto *Before = new QPushButton(QStringLiteral("before"), &Window);
    auto *Grid = new TDBGrid(&Window);
    auto *After = new QPushButton(QStringLiteral("after"), &Window);
    Grid->move(0, 30);
    After->move(0, 300);
    Grid->SetDataSource(&Source);
    Window.show();
    Window.activateWindow();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null and the moves below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Grid->setCurrentIndex(Grid->GridModel()->index(0, 0));
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so the table spells
    // it that way.
    const struct {
        const char *Keys;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QWidget *To;
    } Moves[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, After},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Before},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, After},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Before},
    };
    for (const auto &Move : Moves) {
        SCOPED_TRACE(Move.Keys);
        // The previous move has left the grid, so each one starts by taking the focus back.
        Grid->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Grid, Move.Key, Move.Modifiers);
        EXPECT_EQ(QApplication::focusWidget(), Move.To);
        // The current cell must not move: a Tab used for cell navigation would have gone on to
        // column 1.
        EXPECT_EQ(Grid->currentIndex(), Grid->GridModel()->index(0, 0));
    }
    Grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Grid, Qt::Key_Right);
    QTest::keyClick(Grid, Qt::Key_Down);
    // Right and then Down lead from cell (0, 0) over (0, 1) to (1, 1), with the focus still in the
    // grid.
    EXPECT_EQ(Grid->currentIndex(), Grid->GridModel()->index(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), Grid);
}

TEST_P(data_grid, without_configured_columns_every_field_is_a_column)
{
    DataSet.Open();
    EXPECT_EQ(Model.columnCount(), 4);
    // Compared in lower case because PostgreSQL folds unquoted column names to lower case, while
    // the other engines keep the spelling of the create statement.
    EXPECT_EQ(Headers().join(u',').toLower(), QStringLiteral("companyid,companyname,createtime,employeecount"));
    EXPECT_EQ(Model.ColumnWidth(0, 7), 20 * 7); // varchar(20)
    DataSet.Close();
    EXPECT_EQ(Model.columnCount(), 0); // the fields made at the open are gone
}

TEST_P(data_grid, rows_are_read_in_batches_as_the_view_asks)
{
    CreateNumbers(5000);
    DataSet.SetCommandText(QStringLiteral("select N from Numbers order by N"));
    // Set before the open, because the open already reads the first batch.
    Model.SetBatchSize(256);
    DataSet.Open();
    // Opening reads one batch and no more, although no view is attached; the model and the dataset
    // agree on the count.
    EXPECT_EQ(Model.rowCount(), 256);
    EXPECT_EQ(DataSet.FetchedRowCount(), 256);
    EXPECT_TRUE(Model.canFetchMore());
    EXPECT_EQ(Cell(255, 0), QStringLiteral("256"));

    // Attached after the open, so it records only the insertions made by fetchMore.
    QSignalSpy Inserted(&Model, &QAbstractItemModel::rowsInserted);
    Model.fetchMore();
    EXPECT_EQ(Model.rowCount(), 512);
    EXPECT_EQ(DataSet.FetchedRowCount(), 512);
    ASSERT_EQ(Inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last, both ends included: the second
    // batch of 256 covers rows 256 to 511.
    EXPECT_EQ(Inserted[0][1].toInt(), 256);
    EXPECT_EQ(Inserted[0][2].toInt(), 511);

    // The last batch is a short one: after 19 batches 4864 rows are read and 136 remain, and
    // canFetchMore turns false once these are in.
    while (Model.canFetchMore())
        Model.fetchMore();
    EXPECT_EQ(Model.rowCount(), 5000);
    EXPECT_EQ(Cell(4999, 0), QStringLiteral("5000"));
}

TEST_P(data_grid, a_shown_grid_reads_only_the_rows_it_shows)
{
    CreateNumbers(5000);
    DataSet.SetCommandText(QStringLiteral("select N from Numbers order by N"));
    // The fixture's model listens to the same source, and its own first batch would be added to
    // FetchedRowCount.
    Model.SetDataSource(nullptr); // the grid alone reads rows
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    Grid.resize(400, 300);
    Grid.SetDataSource(&Source);
    Grid.GridModel()->SetBatchSize(50);
    DataSet.Open();
    Grid.show();
    // A view lays itself out and asks for rows from posted events, which may post further ones, so
    // a single pass might stop too early.
    for (int Round = 0; Round < 5; ++Round)
        QApplication::processEvents();
    // 300 pixels show fewer than 50 rows, so the first batch is enough.
    EXPECT_EQ(Grid.GridModel()->rowCount(), 50);
    EXPECT_EQ(DataSet.FetchedRowCount(), 50);

    Grid.scrollToBottom();
    for (int Round = 0; Round < 5; ++Round)
        QApplication::processEvents();
    // The bottom is that of the rows known so far, not of all 5000. Scrolling there brings in more
    // rows but must not pull in the whole result.
    EXPECT_GT(DataSet.FetchedRowCount(), 50);
    EXPECT_LT(DataSet.FetchedRowCount(), 5000);
    EXPECT_EQ(Grid.GridModel()->rowCount(), DataSet.FetchedRowCount());
}

TEST_P(data_grid, each_new_result_is_shown_from_its_first_row)
{
    CreateNumbers(300);
    DataSet.SetCommandText(QStringLiteral("select N from Numbers order by N"));
    // Leaves the grid's own model as the one reader of the dataset.
    Model.SetDataSource(nullptr);
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    Grid.resize(300, 200);
    Grid.SetColumns({{QStringLiteral("N"), 60}}); // the column stays while the dataset is closed
    Grid.SetDataSource(&Source);
    DataSet.Open();
    Grid.show();
    // Down past the first batch of rows, as a user drags the scroll bar.
    for (int Round = 0; Round < 3; ++Round) {
        // The maximum grows with each batch that arrives, so a single jump would stop at the end
        // of the first one; repeating it moves further down each time.
        Grid.verticalScrollBar()->setValue(Grid.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    // A premise: the view must be far from the top, or a scroll position carried over to the next
    // result would go unnoticed.
    ASSERT_GT(Grid.rowAt(0), 150);

    // Another search: the dataset closes, takes the new statement and opens again.
    DataSet.Close();
    DataSet.SetCommandText(QStringLiteral("select N from Numbers where N > 10 order by N"));
    DataSet.Open();
    QApplication::processEvents();
    // The new statement gives 290 rows, enough to keep the old scroll position possible. Row 0
    // must be at the top nevertheless, and it holds 11, the first number above 10.
    EXPECT_EQ(Grid.rowAt(0), 0);
    EXPECT_EQ(Grid.GridModel()->data(Grid.GridModel()->index(Grid.rowAt(0), 0)).toString(), QStringLiteral("11"));
    EXPECT_EQ(Grid.verticalScrollBar()->value(), 0);
}

TEST_P(data_grid, a_text_cut_off_at_the_cell_edge_ends_with_an_ellipsis_and_shows_whole_as_tooltip)
{
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    // The widths are chosen so that "C1" fits well into 80 pixels while the ten characters of the
    // company name do not fit into 60.
    Grid.SetColumns({{QStringLiteral("CompanyID"), 80}, {QStringLiteral("CompanyName"), 60}});
    Grid.resize(300, 150);
    Grid.SetDataSource(&Source);
    DataSet.Open();
    Grid.show();
    QApplication::processEvents();

    const QString Whole = QStringLiteral("北京华信科技有限公司");
    const QModelIndex Long = Grid.GridModel()->index(0, 1);
    const QModelIndex Short = Grid.GridModel()->index(0, 0);
    ASSERT_EQ(Long.data().toString(), Whole);
    const QString Shown = Grid.ShownText(Long);
    EXPECT_TRUE(Shown.endsWith(QStringLiteral("…"))) << Shown.toStdString();
    // The ellipsis is a single character, so removing one leaves the kept text, which must be an
    // unaltered beginning of the whole.
    EXPECT_TRUE(Whole.startsWith(Shown.chopped(1))) << Shown.toStdString();
    EXPECT_GE(Shown.size(), 2) << "some of the text is left before the ellipsis";
    // The shortened text is measured together with its ellipsis, since both have to fit into the
    // column.
    EXPECT_LE(Grid.fontMetrics().horizontalAdvance(Shown), Grid.columnWidth(1));
    EXPECT_EQ(Grid.ShownText(Short), QStringLiteral("C1"));

    // What a pause of the mouse over each cell shows.
    const auto ToolTipOver = [&Grid](const QModelIndex &Index) {
        const QPoint At = Grid.visualRect(Index).center();
        QHelpEvent Event(QEvent::ToolTip, At, Grid.viewport()->mapToGlobal(At));
        QApplication::sendEvent(Grid.viewport(), &Event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short text is asked first, while no tooltip of the long one can still be up; a text that
    // fits shows none.
    EXPECT_EQ(ToolTipOver(Short), QString());
    EXPECT_EQ(ToolTipOver(Long), Whole);
    // The tooltip belongs to the application and not to this grid, so it is taken down here before
    // other tests run.
    QToolTip::hideText();
}

// The lambda names each instance after its engine instead of a running number, so a failure tells
// which database it came from.
INSTANTIATE_TEST_SUITE_P(engines, data_grid, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

// Looks through the top-level widgets whether visible or not, so a dialog that was merely hidden
// and never destroyed is found too.
bool AProgressDialogIsLeft()
{
    for (QWidget *Widget : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog *>(Widget) != nullptr)
            return true;
    return false;
}

// The engines whose Qt driver hands the rows over as they come; Qt's MariaDB driver reads the
// whole result in Open, so there no later batch waits.
class data_grid_streaming : public data_grid {};

TEST_P(data_grid_streaming, a_read_stopped_while_scrolling_keeps_the_rows_shown_and_the_grid_usable)
{
    DataSet.SetCommandText(StallingStatement(GetParam()));
    Model.SetDataSource(nullptr); // the grid alone reads rows
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    Grid.resize(400, 300);
    Grid.SetDataSource(&Source);
    TDataGridModel &Shown = *Grid.GridModel();
    // In place before the open, so that messages from the first read are recorded as well.
    TMessageRecorder Messages;
    DataSet.Open();
    Grid.show();
    QApplication::processEvents();
    // Taken before the first scroll, to prove below that at least one more batch came in before
    // the read was stopped.
    const int FirstBatch = Shown.rowCount();

    // Down to the bottom again and again, as a user drags the scroll bar, until a read waits.
    const TUserWhoCancels User(TWay::CancelButton);
    // Ends when the dialog has been seen or when no rows are left to ask for. The assertion after
    // the loop tells the two apart.
    while (!User.SawDialog() && Shown.canFetchMore()) {
        Grid.verticalScrollBar()->setValue(Grid.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    ASSERT_TRUE(User.SawDialog());
    EXPECT_EQ(Messages.Texts(), QStringList{QStringLiteral("The search was cancelled")});
    const int Read = Shown.rowCount();
    EXPECT_GT(Read, FirstBatch);
    EXPECT_LE(Read, 1000);
    EXPECT_EQ(Read, DataSet.FetchedRowCount());
    EXPECT_EQ(Shown.data(Shown.index(0, 0)).toString(), QStringLiteral("1"));
    // The statement numbers its rows from 1, so a last row that holds its own count shows that no
    // row was lost or repeated where the read broke off.
    EXPECT_EQ(Shown.data(Shown.index(Read - 1, 0)).toString(), QString::number(Read));
    // Cancelling ends the reading for good but not the dataset: it stays open with the rows it
    // has, and the view is told not to ask for more.
    EXPECT_FALSE(Shown.canFetchMore());
    EXPECT_TRUE(DataSet.Active());

    // The grid takes the keys again and scrolls over the rows it has, and no read starts anew.
    QTest::keyClick(&Grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Grid.currentIndex().row(), Read - 1);
    EXPECT_TRUE(Grid.viewport()->rect().intersects(Grid.visualRect(Shown.index(Read - 1, 0))));
    QTest::keyClick(&Grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Grid.currentIndex().row(), 0);
    EXPECT_EQ(Grid.rowAt(0), 0);
    // Reaching the bottom is what triggered the read before. Here the row count, the single
    // message and the absence of a dialog show that it no longer does.
    Grid.verticalScrollBar()->setValue(Grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(Shown.rowCount(), Read);
    EXPECT_EQ(Messages.Texts().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AProgressDialogIsLeft());

    DataSet.Close();
    EXPECT_EQ(Shown.rowCount(), 0);
}

TEST_P(data_grid_streaming, a_dataset_destroyed_while_the_grid_waits_for_its_rows_leaves_the_grid_empty)
{
    // On the heap, because it is deleted in the middle of the test while a read of it is still in
    // progress.
    auto *Stalling = new TSqlDataSet;
    Stalling->SetConnectionString(Database.ConnectionString());
    Stalling->SetCommandText(StallingStatement(GetParam()));
    TDataSource StallingSource;
    StallingSource.SetDataSet(Stalling);
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    Grid.resize(400, 300);
    Grid.SetDataSource(&StallingSource);
    TMessageRecorder Messages;
    Stalling->Open();
    Grid.show();
    QApplication::processEvents();

    // The program lets go of the dataset while the progress dialog is up, from an event of its own.
    OnNextModal([&](QWidget *) {
        delete Stalling;
        Stalling = nullptr;
    });
    while (Stalling != nullptr && Grid.GridModel()->canFetchMore()) {
        Grid.verticalScrollBar()->setValue(Grid.verticalScrollBar()->maximum());
        // The deletion happens somewhere within these events, so the interrupted read returns to a
        // grid whose dataset no longer exists.
        QApplication::processEvents();
    }
    EXPECT_EQ(Stalling, nullptr);
    // The source drops its pointer by itself, and the grid loses its rows and also its columns, as
    // none were configured.
    EXPECT_EQ(StallingSource.DataSet(), nullptr);
    EXPECT_EQ(Grid.GridModel()->rowCount(), 0);
    EXPECT_EQ(Grid.GridModel()->columnCount(), 0);
    // Losing the dataset is reported to the user in the same words as pressing the cancel button.
    EXPECT_EQ(Messages.Texts(), QStringList{QStringLiteral("The search was cancelled")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AProgressDialogIsLeft());
    // Cleans up if the dialog never appeared; otherwise the pointer is null and this does nothing.
    delete Stalling;
}

// The MariaDB engine is left out because, with its whole result read in the open, there would be
// no later read to interrupt.
INSTANTIATE_TEST_SUITE_P(engines, data_grid_streaming, ::testing::Values(SQLite, PostgreSQL),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

TEST(data_grid_errors, an_error_while_reading_rows_is_shown_and_ends_the_reading)
{
    // PostgreSQL hands the rows over one by one, so the division by zero in row 300 turns up
    // only when the rows get that far.
    TTestDatabase Database(PostgreSQL);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    // The divisor 300 - g is zero at g = 300. The first batch of 200 ends before that row and the
    // second, rows 201 to 400, runs into it.
    DataSet.SetCommandText(QStringLiteral("select 1 / (300 - g) as Q from generate_series(1, 1000) g"));
    TDataSource Source;
    Source.SetDataSet(&DataSet);
    TDataGridModel Model;
    const TModelChecks Checks(Model);
    Model.SetBatchSize(200);
    Model.SetDataSource(&Source);
    TMessageRecorder Messages;

    DataSet.Open();
    EXPECT_EQ(Model.rowCount(), 200);
    // The open itself succeeds without a message, so the one recorded after fetchMore comes from
    // the second batch.
    EXPECT_TRUE(Messages.Texts().isEmpty());
    Model.fetchMore();
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(QStringLiteral("division by zero"))) << Messages.Texts()[0].toStdString();
    // How many rows of the failing batch are kept is left open; what matters is that the model and
    // the dataset agree.
    EXPECT_EQ(Model.rowCount(), DataSet.FetchedRowCount());
    // Without this the view would ask again at each scroll and raise the same error each time; the
    // dataset itself stays open.
    EXPECT_FALSE(Model.canFetchMore());
    EXPECT_TRUE(DataSet.Active());
}

// A dataset whose rows are numbers made in memory, read as they are asked for: no SQL behind it.
class TCountingDataSet : public TDataSet {
public:
    explicit TCountingDataSet(int RowCount)
        : FRowCount(RowCount)
    {
    }

    // Counts the rows handed out so far, not those the dataset could give.
    int FetchedRowCount() const override { return FFetched; }
    bool CanFetchMore() const override { return Active() && FFetched < FRowCount; }
    int FetchMore(int MaxRows) override
    {
        // Never gives more than is left: with 1000 rows, 950 of them read and 100 asked for, it
        // returns 50. A closed dataset gives 0.
        const int Read = Active() ? qMin(MaxRows, FRowCount - FFetched) : 0;
        FFetched += Read;
        return Read;
    }
    // Answers for fetched rows only, even though the numbers could be computed for others, so a
    // model that runs ahead of its reads gets an empty value. Rows count from 0 and values from 1:
    // row 99 gives 100.
    QVariant Value(int Row, const TField *Field) const override
    {
        if (Row < 0 || Row >= FFetched)
            return {};
        if (Field == FNumber)
            return Row + 1;
        if (Field == FName)
            return QStringLiteral("第%1行").arg(Row + 1);
        return {};
    }

protected:
    // Keeps the made fields, because Value tells the columns apart by comparing field pointers.
    void InternalOpen() override
    {
        FNumber = CreateField(QStringLiteral("N"), ftInteger);
        FName = CreateField(QStringLiteral("Name"), ftString);
    }
    // Starts the count over, so that a reopened dataset is read from its first row again. It also
    // makes Value return before it compares the fields of the closed dataset.
    void InternalClose() override { FFetched = 0; }

private:
    int FRowCount;
    // Stays between 0 and FRowCount.
    int FFetched = 0;
    const TField *FNumber = nullptr;
    const TField *FName = nullptr;
};

TEST(data_grid_any_dataset, shows_the_rows_of_a_dataset_that_is_not_a_sql_one_and_reads_more_on_scrolling)
{
    TCountingDataSet DataSet(1000);
    TDataSource Source;
    Source.SetDataSet(&DataSet);
    TDBGrid Grid;
    const TModelChecks GridChecks(*Grid.GridModel());
    Grid.resize(400, 300);
    Grid.SetDataSource(&Source);
    TDataGridModel &Model = *Grid.GridModel();
    // Has to come before the open, which reads the first batch with it.
    Model.SetBatchSize(100);
    DataSet.Open();
    Grid.show();
    for (int Round = 0; Round < 5; ++Round)
        QApplication::processEvents();

    ASSERT_EQ(Model.columnCount(), 2);
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("N"));
    EXPECT_EQ(Model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    ASSERT_EQ(Model.rowCount(), 100);
    EXPECT_EQ(DataSet.FetchedRowCount(), 100);
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(Model.data(Model.index(99, 1)).toString(), QStringLiteral("第100行"));
    EXPECT_EQ(Model.data(Model.index(0, 0), Qt::TextAlignmentRole), QVariant(Qt::AlignRight | Qt::AlignVCenter));
    // Row 100 is one past the last row read, although the dataset itself has 1000.
    EXPECT_FALSE(Model.data(Model.index(100, 0)).isValid());
    EXPECT_TRUE(Model.canFetchMore());

    QSignalSpy Inserted(&Model, &QAbstractItemModel::rowsInserted);
    Grid.scrollToBottom();
    for (int Round = 0; Round < 5; ++Round)
        QApplication::processEvents();
    ASSERT_GE(Inserted.count(), 1);
    // New rows are appended directly after the 100 already shown; the end of the range depends on
    // how many batches the scroll brought in.
    EXPECT_EQ(Inserted[0][1].toInt(), 100);
    EXPECT_GT(Model.rowCount(), 100);
    EXPECT_LT(Model.rowCount(), 1000);
    EXPECT_EQ(Model.rowCount(), DataSet.FetchedRowCount());
    const int Last = Model.rowCount() - 1;
    EXPECT_EQ(Model.data(Model.index(Last, 1)).toString(), QStringLiteral("第%1行").arg(Last + 1));

    while (Model.canFetchMore())
        Model.fetchMore();
    EXPECT_EQ(Model.rowCount(), 1000);
    EXPECT_EQ(Model.data(Model.index(999, 0)).toString(), QStringLiteral("1000"));

    DataSet.Close();
    EXPECT_EQ(Model.rowCount(), 0);
    EXPECT_EQ(Model.columnCount(), 0);
}

// The changes a grid's model follows besides the open and close of its dataset: another source,
// another dataset on the source, other columns over the rows it shows, a dataset destroyed open.
TEST(data_grid_any_dataset, follows_another_source_another_dataset_and_other_columns)
{
    TCountingDataSet Long(250);
    TCountingDataSet Short(30);
    TDataSource LongSource;
    TDataSource ShortSource;
    LongSource.SetDataSet(&Long);
    ShortSource.SetDataSet(&Short);
    TDataGridModel Model;
    const TModelChecks Checks(Model);
    Model.SetBatchSize(100);
    // Both datasets are opened before the model knows their sources, so their rows are read when
    // the source is set and not by an open it has seen.
    Long.Open();
    Short.Open();

    Model.SetDataSource(&LongSource);
    EXPECT_EQ(Model.rowCount(), 100);
    Model.SetDataSource(&ShortSource);
    // The 30 rows fit into one batch of 100, so nothing is left to fetch.
    EXPECT_EQ(Model.rowCount(), 30);
    EXPECT_FALSE(Model.canFetchMore());

    // The rows Long has read already are shown at once, and the reading goes on from there.
    ShortSource.SetDataSet(&Long);
    EXPECT_EQ(Model.rowCount(), 100);
    Model.fetchMore();
    EXPECT_EQ(Model.rowCount(), 200);

    // Changing the columns keeps the 200 rows already read. "name" finds the field Name, and the
    // column without a field has empty cells.
    Model.SetColumns({{QStringLiteral("name"), 50}, {QStringLiteral("Missing"), std::nullopt}});
    ASSERT_EQ(Model.columnCount(), 2);
    EXPECT_EQ(Model.rowCount(), 200);
    EXPECT_EQ(Model.data(Model.index(199, 0)).toString(), QStringLiteral("第200行"));
    EXPECT_FALSE(Model.data(Model.index(199, 1)).isValid());
    while (Model.canFetchMore())
        Model.fetchMore();
    // The third batch brings the remaining 50 rows.
    EXPECT_EQ(Model.rowCount(), 250);

    Long.Close();
    EXPECT_EQ(Model.rowCount(), 0);
    Model.fetchMore(); // as a view may ask: a closed dataset has no rows to give
    EXPECT_EQ(Model.rowCount(), 0);
    Long.Open();
    // Reopening begins again with one batch, and the configured columns are still in force.
    EXPECT_EQ(Model.rowCount(), 100);
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QStringLiteral("第1行"));

    auto Brief = std::make_unique<TCountingDataSet>(10);
    ShortSource.SetDataSet(Brief.get());
    Brief->Open();
    EXPECT_EQ(Model.rowCount(), 10);
    // Destroyed while open, without a Close before it: the model must drop the rows just the same.
    Brief.reset();
    EXPECT_EQ(Model.rowCount(), 0);
    // With no dataset there is no field to give a label, so the title is the configured name in
    // its configured spelling.
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("name"));
}

TEST(data_source, a_destroyed_dataset_reads_as_none)
{
    TDataSource Source;
    TDataGridModel Model;
    const TModelChecks Checks(Model);
    Model.SetDataSource(&Source);
    auto DataSet = std::make_unique<TDataSet>();
    (new TStringField(DataSet.get()))->SetFieldName(QStringLiteral("CompanyID"));
    // Counts from here on: one change for setting the dataset and a second for its destruction.
    QSignalSpy Changed(&Source, &TDataSource::DataChanged);

    Source.SetDataSet(DataSet.get());
    EXPECT_EQ(Source.DataSet(), DataSet.get());
    EXPECT_TRUE(Source.IsDataSetStored());
    EXPECT_EQ(Changed.count(), 1);
    // A persistent field makes a column even though the dataset was never opened.
    EXPECT_EQ(Model.columnCount(), 1);

    DataSet.reset();
    EXPECT_EQ(Source.DataSet(), nullptr);
    // Whether the dataset property is stored follows from there being one, so it turns false
    // again.
    EXPECT_FALSE(Source.IsDataSetStored());
    EXPECT_EQ(Changed.count(), 2);
    EXPECT_EQ(Model.columnCount(), 0);
}

TEST(data_source, a_destroyed_source_leaves_the_grid_empty)
{
    TDataSet DataSet;
    (new TStringField(&DataSet))->SetFieldName(QStringLiteral("CompanyID"));
    TDataGridModel Model;
    const TModelChecks Checks(Model);
    {
        // The inner scope destroys the source while both the dataset and the model live on.
        TDataSource Source;
        Source.SetDataSet(&DataSet);
        Model.SetDataSource(&Source);
        EXPECT_EQ(Model.columnCount(), 1);
    }
    // The model must forget the source, since a kept pointer would refer to a destroyed object.
    EXPECT_EQ(Model.DataSource(), nullptr);
    EXPECT_EQ(Model.columnCount(), 0);
}

TEST(data_source, replacing_the_dataset_tells_before_and_after)
{
    TDataSet First;
    TDataSet Second;
    TDataSource Source;
    // Set before the spies exist, so this first assignment is not counted.
    Source.SetDataSet(&First);
    QSignalSpy Changing(&Source, &TDataSource::DataChanging);
    QSignalSpy Changed(&Source, &TDataSource::DataChanged);
    // Assigning the dataset already in place is no change and sends no signal, which spares the
    // views a needless reset.
    Source.SetDataSet(&First);
    EXPECT_EQ(Changed.count(), 0);
    Source.SetDataSet(&Second);
    EXPECT_EQ(Changing.count(), 1);
    EXPECT_EQ(Changed.count(), 1);
    Source.SetDataSet(nullptr);
    EXPECT_EQ(Source.DataSet(), nullptr);
    // Taking the dataset away counts as a change like any other, so the views hear of it.
    EXPECT_EQ(Changed.count(), 2);
}

} // namespace
