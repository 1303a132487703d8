/*
 * Polls for the active modal window from a timer, so that it acts from within the event loop of a
 * wait that blocks its caller, then notes the dialog's state and cancels it.
 */
#include "cancellinguser.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TUserWhoCancels::TUserWhoCancels(TWay Way, std::function<void()> Meanwhile)
    : FWay(Way)
    , FMeanwhile(std::move(Meanwhile))
{
    FPoll.setInterval(5);
    connect(&FPoll, &QTimer::timeout, this, [this] { Look(); });
    FPoll.start();
}

void TUserWhoCancels::Look()
{
    auto *Progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    if (Progress == nullptr || !Progress->isVisible())
        return;
    // Stopped before anything else: FMeanwhile or the click may process events, and another tick
    // would enter Look() again.
    FPoll.stop();
    FSawDialog = true;
    FApplicationModal = Progress->windowModality() == Qt::ApplicationModal;
    FText = Progress->labelText();
    if (FMeanwhile)
        FMeanwhile();
    if (FWay == TWay::Escape) {
        QTest::keyClick(Progress, Qt::Key_Escape);
        return;
    }
    auto *Button = Progress->findChild<QPushButton *>();
    ASSERT_NE(Button, nullptr);
    QTest::mouseClick(Button, Qt::LeftButton);
}
