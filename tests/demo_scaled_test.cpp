// The demo window at twice the size (QT_SCALE_FACTOR=2) on the 1600 x 1000 virtual display with a
// real window manager (openbox; see support/windowmanager.sh): the designed place, 292, 202, would
// put the window past the screen's lower edge, so the first show moves it wholly onto the screen;
// maximised, the grid and the log take the screen.
#include "demo/Unit1.h"
#include "demo/demolayout.h"
#include "demo/sampledatabase.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/x11windows.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class scaled_demo : public ::testing::Test {
protected:
    scaled_demo()
        : Database(SQLite)
    {
        CreateSampleTable(Database.Database());
        FillSampleTable(Database.Database(), 20, DefaultSampleSeed);
        Form = std::make_unique<TForm1>(Database.ConnectionString());
    }

    // Shown and framed by the window manager, which tells its frame once it has placed it.
    bool ShownFramed() const
    {
        return QTest::qWaitFor([this] { return IsManaged(*Form) && Form->frameGeometry() != Form->geometry(); });
    }

    TTestDatabase Database;
    TMessageRecorder Messages;
    std::unique_ptr<TForm1> Form;
};

TEST_F(scaled_demo, opens_wholly_on_its_screen_at_its_designed_size)
{
    ASSERT_EQ(Form->devicePixelRatio(), 2.0);
    Form->show();
    ASSERT_TRUE(ShownFramed());
    const QRect Available = Form->screen()->availableGeometry();
    ASSERT_LT(Available.height(), 202 + 480) << "the designed place fits this screen";
    // Where the window manager has put the frame, once it has said so.
    EXPECT_TRUE(QTest::qWaitFor([this, &Available] { return Available.contains(Form->frameGeometry()); }))
        << testing::PrintToString(Form->frameGeometry()) << " on " << testing::PrintToString(Available);
    EXPECT_EQ(Form->size(), DesignedClientSize);
}

TEST_F(scaled_demo, maximised_the_grid_and_the_log_take_the_screen)
{
    Form->show();
    ASSERT_TRUE(ShownFramed());
    Form->showMaximized();
    // Maximised, the window meets the screen's edges: at twice the size an odd number of the
    // screen's pixels there rounds to a whole pixel more. The window manager may tell the new size
    // and the new place one after the other.
    const QRect Screen = Form->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(QTest::qWaitFor([this, &Screen] {
        return Form->isMaximized() && Form->width() > DesignedClientSize.width() && Screen.contains(Form->geometry());
    })) << testing::PrintToString(Form->geometry());
    EXPECT_GT(Form->DBGrid1->width(), 617);
    EXPECT_EQ(Form->DBGrid1->geometry(), DemoPlaces(Form->size()).Grid);
    EXPECT_EQ(Form->Memo1->geometry(), DemoPlaces(Form->size()).Memo);
    EXPECT_EQ(Form->Button2->geometry(), DemoPlaces(Form->size()).Button2);
}

} // namespace
