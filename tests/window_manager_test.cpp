// The condition dialog under a real window manager, openbox on a virtual display (the xcb
// platform; CTest starts both, see support/windowmanager.sh): what the dialog asks of the
// window manager and what the manager then offers, a minimise from the manager, which takes the
// window the dialog was opened over with it and gives both back, and a close from the manager,
// which cancels as the cancel button does.
#include "gleaner/component/glSearch_p.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"
#include "support/x11windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

// _MOTIF_WM_HINTS: which of its fields hold, and the functions the window asks for.
constexpr std::uint32_t MotifFunctionsGiven = 1;
constexpr std::uint32_t MotifMinimise = 8;
constexpr std::uint32_t MotifMaximise = 16;
constexpr std::uint32_t MotifClose = 32;

class window_manager : public ::testing::Test {
protected:
    window_manager()
    {
        TDataField *Field = Fields.Add();
        Field->SetFieldName(QStringLiteral("CompanyName"));
        Field->SetDisplayLabel(QStringLiteral("公司名称"));
        Field->SetDataType(ftString);
        Dialog.SetDataFields(&Fields);
        Dialog.SetDateQuote(QStringLiteral("'"));
        Dialog.SetSaveCondition(true);
        Dialog.SetState({.ItemIndex = 0, .ConditionIndex = 0});

        // The host window the search is started from, with a button of its own.
        Host.setGeometry(200, 150, 900, 600);
        Host.setCentralWidget(HostButton);
        Host.show();
        Host.activateWindow();
    }

    // Runs the dialog modally over the host, with Action played in it once the window manager
    // has taken it.
    void RunDialog(std::function<void(QWidget *)> Action)
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return IsManaged(Host); }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Host));
        OnNextModal([Action = std::move(Action)](QWidget *Modal) {
            // Shown, the dialog asks to be made active once it is on the screen; a user meets it
            // once it is.
            EXPECT_TRUE(QTest::qWaitFor([Modal] { return IsManaged(*Modal); }));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Modal));
            EXPECT_TRUE(QTest::qWaitForWindowActive(Modal));
            Action(Modal);
        });
        Dialog.exec();
    }

    // The host takes clicks again: nothing modal is left over it.
    bool HostTakesClicks()
    {
        QSignalSpy Clicked(HostButton, &QPushButton::clicked);
        QTest::mouseClick(HostButton, Qt::LeftButton);
        return Clicked.count() == 1 && QApplication::activeModalWidget() == nullptr;
    }

    TMessageRecorder Messages;
    TDataFields Fields{nullptr};
    TfSearchDlg Dialog;
    QMainWindow Host;
    QPushButton *HostButton = new QPushButton(QStringLiteral("host"));
};

TEST_F(window_manager, the_dialog_asks_for_no_title_bar_buttons_and_is_offered_no_maximise_or_resize)
{
    QStringList Allowed;
    QList<std::uint32_t> Motif;
    QStringList States;
    std::uint32_t Transient = 0;
    RunDialog([&](QWidget *Modal) {
        Allowed = AtomNames(*Modal, "_NET_WM_ALLOWED_ACTIONS");
        Motif = Cardinals(*Modal, "_MOTIF_WM_HINTS");
        States = AtomNames(*Modal, "_NET_WM_STATE");
        Transient = TransientFor(*Modal);
        QTest::keyClick(Modal, Qt::Key_Escape);
    });

    // What the dialog asks for: of the functions a title bar offers, none.
    ASSERT_GE(Motif.size(), 2);
    EXPECT_TRUE(Motif[0] & MotifFunctionsGiven);
    EXPECT_FALSE(Motif[1] & (MotifMinimise | MotifMaximise | MotifClose)) << Motif[1];
    // What openbox makes of it: a fixed size, neither maximised nor resized. Openbox gives every
    // dialog with a title bar a minimise and a close button whatever the window asks; the tests
    // below see what they do.
    for (const char *Absent : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(Allowed.contains(QLatin1String(Absent))) << Absent << ": " << Allowed.join(u' ').toStdString();
    // It stands for the host and stays above it, modally.
    EXPECT_EQ(Transient, Host.winId());
    EXPECT_TRUE(States.contains(QStringLiteral("_NET_WM_STATE_MODAL"))) << States.join(u' ').toStdString();
    EXPECT_TRUE(States.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << States.join(u' ').toStdString();
    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_TRUE(HostTakesClicks());
}

TEST_F(window_manager, minimising_the_dialog_takes_its_owner_along_and_both_come_back_together)
{
    bool BothMinimised = false;
    bool BothBack = false;
    RunDialog([&](QWidget *Modal) {
        // A minimise that crosses a request of the dialog to be made active, which Qt may still
        // send a moment after the dialog became active, is undone by the manager; a user's click
        // comes later. So it is asked for again, a few times at most.
        for (int Attempt = 0; Attempt < 3 && !BothMinimised; ++Attempt) {
            RequestMinimise(*Modal);
            BothMinimised = QTest::qWaitFor(
                [&] { return WmState(*Modal) == IconicState && WmState(Host) == IconicState && Modal->isMinimized(); },
                2000);
        }
        // As a task bar brings the host back.
        RequestActivation(Host);
        BothBack = QTest::qWaitFor(
            [&] { return WmState(*Modal) == NormalState && WmState(Host) == NormalState && !Modal->isMinimized(); });
        FindControl<QLineEdit>(Modal, "dtCompare")->setText(QStringLiteral("科技"));
        QTest::keyClick(FindControl<QLineEdit>(Modal, "dtCompare"), Qt::Key_Return);
    });

    EXPECT_TRUE(BothMinimised);
    EXPECT_TRUE(BothBack);
    EXPECT_TRUE(Dialog.Accepted());
    EXPECT_EQ(Dialog.ResultText(), QStringLiteral("   (CompanyName like '%科技%')  "));
    EXPECT_TRUE(HostTakesClicks());
}

TEST_F(window_manager, a_close_from_the_window_manager_cancels_as_the_cancel_button_does)
{
    RunDialog([](QWidget *Modal) {
        FindControl<QLineEdit>(Modal, "dtCompare")->setText(QStringLiteral("上海"));
        RequestClose(*Modal);
    });

    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
    EXPECT_EQ(Dialog.State().CompareText, QStringLiteral("上海"));
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_TRUE(HostTakesClicks());
}

} // namespace
