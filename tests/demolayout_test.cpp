// Where the demo window's controls stand as the window's size changes, and where the window goes
// on a screen: the plain rules first, then the window on SQLite, resized and maximised offscreen.
#include "demo/demolayout.h"
#include "demo/Unit1.h"
#include "demo/sampledatabase.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each rectangle is x, y, width, height, in the order grid, log, first button, second button.
// Together with the margins checked further down they imply a client area of 688 x 453: 552 + 75 +
// 61 wide and 336 + 113 + 4 high.
const TDemoPlaces Designed{{32, 16, 617, 305}, {32, 336, 465, 113}, {552, 352, 75, 25}, {552, 392, 75, 25}};

TEST(demo_places, are_the_forms_at_the_designed_size_and_give_new_room_to_the_grid_and_the_log)
{
    EXPECT_EQ(DemoPlaces(DesignedClientSize), Designed);

    // 200 more pixels of width, 418 of height: the grid gets 305 of the height, the log 113.
    const TDemoPlaces Larger = DemoPlaces(DesignedClientSize + QSize(200, 418));
    // Grid and log stand one above the other, so each gets the full 200 pixels of width. The
    // height is split in the ratio of the designed heights, 305 to 113; 418 is their sum, so both
    // exactly double and no rounding enters the test.
    EXPECT_EQ(Larger.Grid, QRect(32, 16, 817, 610));
    // The log starts lower by what the grid gained, 336 + 305 = 641. The buttons move down by the
    // same 305 and right by 200, and keep their size.
    EXPECT_EQ(Larger.Memo, QRect(32, 641, 665, 226));
    EXPECT_EQ(Larger.Button1, QRect(752, 657, 75, 25));
    EXPECT_EQ(Larger.Button2, QRect(752, 697, 75, 25));
}

TEST(demo_places, keep_every_control_inside_the_window_and_apart_down_to_the_smallest_size)
{
    // The last two sizes pair the smallest extent in one direction with a large one in the other,
    // so that width and height are also tried independently.
    const QSize Sizes[] = {MinimumClientSize,
                           DesignedClientSize,
                           {1600, 1000},
                           {MinimumClientSize.width(), 1000},
                           {1600, MinimumClientSize.height()}};
    for (const QSize &Client : Sizes) {
        SCOPED_TRACE(testing::PrintToString(Client));
        const TDemoPlaces Places = DemoPlaces(Client);
        const QRect Window(QPoint(0, 0), Client);
        for (const QRect &Place : {Places.Grid, Places.Memo, Places.Button1, Places.Button2})
            EXPECT_TRUE(Window.contains(Place)) << testing::PrintToString(Place);
        // The margins of the form: the grid over the log, the buttons right of it and beside it.
        EXPECT_EQ(Places.Memo.top() - (Places.Grid.y() + Places.Grid.height()), 15);
        // x() + width() is the first pixel past the log, while QRect's right() is one less: at the
        // designed size this gives 552 - 497 = 55, where right() would give 56.
        EXPECT_EQ(Places.Button1.left() - (Places.Memo.x() + Places.Memo.width()), 55);
        EXPECT_EQ(Client.width() - (Places.Button1.x() + Places.Button1.width()), 61);
        EXPECT_EQ(Client.height() - (Places.Memo.y() + Places.Memo.height()), 4);
        EXPECT_EQ(Places.Button1.top() - Places.Memo.top(), 16);
        EXPECT_LE(Places.Button2.bottom(), Places.Memo.bottom());
        EXPECT_GE(Places.Grid.height(), 200);
    }
}

TEST(placed_on_screen, moves_and_if_need_be_shrinks_a_frame_into_the_screen)
{
    const QRect Screen(0, 0, 1600, 1000);
    // A frame that fits stays put, even when it touches the edges (904 + 696 = 1600). Otherwise it
    // moves just far enough: on 800 x 500 to x = 800 - 696 = 104 and y = 500 - 480 = 20. Only a
    // frame larger than the available area is shrunk, to that area.
    const struct {
        const char *Name;
        QRect Frame;
        QRect Available;
        QRect Placed;
    } Cases[] = {
        {"fits", {292, 202, 696, 480}, Screen, {292, 202, 696, 480}},
        {"fits at the edges", {904, 520, 696, 480}, Screen, {904, 520, 696, 480}},
        {"too far right and down", {292, 202, 696, 480}, {0, 0, 800, 500}, {104, 20, 696, 480}},
        {"above and left of the screen", {-50, -10, 696, 480}, Screen, {0, 0, 696, 480}},
        {"a second screen at the right", {292, 202, 696, 480}, {1600, 0, 1280, 1024}, {1600, 202, 696, 480}},
        {"a panel at the top", {292, 0, 696, 480}, {0, 30, 1600, 970}, {292, 30, 696, 480}},
        {"larger than the screen", {292, 202, 696, 480}, {0, 0, 683, 384}, {0, 0, 683, 384}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PlacedOnScreen(Case.Frame, Case.Available), Case.Placed);
    }
}

// The window itself, offscreen: a screen of 800 x 600 pixels.
class demo_window_size : public ::testing::Test {
protected:
    demo_window_size()
        : Database(SQLite)
    {
        // The table is created and filled before the form is built on the same database's
        // connection string.
        CreateSampleTable(Database.Database());
        FillSampleTable(Database.Database(), 20, DefaultSampleSeed);
        Form = std::make_unique<TForm1>(Database.ConnectionString());
    }

    TDemoPlaces Shown() const
    {
        return {Form->DBGrid1->geometry(), Form->Memo1->geometry(), Form->Button1->geometry(),
                Form->Button2->geometry()};
    }

    // Members are destroyed in reverse order, so the form, declared last, goes before the message
    // recorder and the database it was built on.
    TTestDatabase Database;
    TMessageRecorder Messages;
    std::unique_ptr<TForm1> Form;
};

TEST_F(demo_window_size, opens_wholly_on_its_screen_with_the_designed_size)
{
    Form->show();
    const QRect Available = Form->screen()->availableGeometry();
    ASSERT_LT(Available.width(), 292 + 696) << "the designed place does not fit this screen";
    // The frame, title bar and borders included, has to be on the screen, whereas size() below is
    // the client area alone.
    EXPECT_TRUE(Available.contains(Form->frameGeometry())) << testing::PrintToString(Form->frameGeometry());
    EXPECT_EQ(Form->size(), DesignedClientSize);
    EXPECT_EQ(Shown(), Designed);
}

TEST_F(demo_window_size, its_controls_follow_the_windows_size)
{
    Form->show();
    // Growing, shrinking and returning to the designed size shows that places depend on the
    // current size and not on the sizes before it.
    const QSize Sizes[] = {{900, 700}, MinimumClientSize, DesignedClientSize};
    for (const QSize &Client : Sizes) {
        SCOPED_TRACE(testing::PrintToString(Client));
        Form->resize(Client);
        EXPECT_EQ(Form->size(), Client);
        EXPECT_EQ(Shown(), DemoPlaces(Client));
    }
    // Qt bounds a resize by the widget's minimum size, so asking for 50 pixels less each way must
    // end at the minimum.
    Form->resize(MinimumClientSize - QSize(50, 50));
    EXPECT_EQ(Form->size(), MinimumClientSize);
}

TEST_F(demo_window_size, maximised_the_grid_and_the_log_take_the_screen)
{
    Form->showMaximized();
    // The new size may arrive only with later events, so the test runs the event loop until it
    // changes; a timeout ends the test here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->size() != DesignedClientSize; }));
    EXPECT_GT(Form->DBGrid1->width(), 617);
    EXPECT_GT(Form->DBGrid1->height(), 305);
    EXPECT_GT(Form->Memo1->width(), 465);
    EXPECT_EQ(Shown(), DemoPlaces(Form->size()));
    EXPECT_EQ(Form->width() - (Form->Button1->x() + Form->Button1->width()), 61);

    Form->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->size() == DesignedClientSize; }));
    EXPECT_EQ(Shown(), Designed);
}

} // namespace
