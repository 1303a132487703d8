/*
 * Checks what a message call puts on the screen, and that a replaced presenter is handed the same
 * data. In the two tests with a real box a reader is armed first, because the call returns only
 * once the box is closed: the reader copies the box's properties into a local record and clicks
 * its button, and the test then compares the record. The last test arms no reader and compares the
 * entries a recorder has collected.
 */
#include "gleaner/platform/application/messagebox.h"
#include "support/messagerecorder.h"
#include "support/modal.h"
#include "support/qtprinters.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Icon and Format start with values the tests do not expect (they want NoIcon and PlainText), so a
// reader that never ran cannot pass for a correct box.
struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::Information;
    Qt::TextFormat Format = Qt::AutoText;
    QMessageBox::StandardButtons Buttons;
    QWidget *Parent = nullptr;
};

// Reads the modal QMessageBox that is open now and closes it with a real click on its button.
void ReadAndCloseNextBox(TShownBox &Seen)
{
    // Seen is captured by reference and filled later, so it must outlive the box. The click comes
    // last, since it ends the box being read.
    OnNextModal([&Seen](QWidget *Modal) {
        auto *Box = qobject_cast<QMessageBox *>(Modal);
        ASSERT_NE(Box, nullptr);
        Seen.Title = Box->windowTitle();
        Seen.Text = Box->text();
        Seen.Icon = Box->icon();
        Seen.Format = Box->textFormat();
        Seen.Buttons = Box->standardButtons();
        Seen.Parent = Box->parentWidget();
        QTest::mouseClick(Box->buttons().front(), Qt::LeftButton);
    });
}

TEST(message_box, default_presenter_shows_owned_box_with_title_text_and_one_ok)
{
    QWidget Owner;
    Owner.show();
    TShownBox Seen;
    ReadAndCloseNextBox(Seen);

    ShowOwnedMessage(&Owner, QStringLiteral("输入数据不是有效整数值"), QStringLiteral("数据类型转错误"));

    EXPECT_EQ(Seen.Title, QStringLiteral("数据类型转错误"));
    EXPECT_EQ(Seen.Text, QStringLiteral("输入数据不是有效整数值"));
    EXPECT_EQ(Seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Seen.Buttons, QMessageBox::Ok);
    EXPECT_EQ(Seen.Parent, &Owner);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(message_box, default_presenter_shows_simple_box_as_plain_text_under_the_application_name)
{
    TShownBox Seen;
    ReadAndCloseNextBox(Seen);

    ShowMessage(QStringLiteral("a < b"));

    EXPECT_EQ(Seen.Title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(Seen.Text, QStringLiteral("a < b"));
    EXPECT_EQ(Seen.Format, Qt::PlainText);
    EXPECT_EQ(Seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Seen.Buttons, QMessageBox::Ok);
}

TEST(message_box, replaced_presenter_receives_both_kinds_of_box)
{
    QWidget Owner;
    TMessageRecorder Recorder;

    ShowMessage(QStringLiteral("没有要查询的条件"));
    ShowOwnedMessage(&Owner, QStringLiteral("输入数据不是有效的时间值"), QStringLiteral("数据类型转错误"));

    // The size is asserted first because the lines below index both entries.
    ASSERT_EQ(Recorder.Shown.size(), 2u);
    // A message without an owner arrives with a null one, and with the application's display name
    // already filled in as its title.
    EXPECT_EQ(Recorder.Shown[0].Owner, nullptr);
    EXPECT_EQ(Recorder.Shown[0].Text, QStringLiteral("没有要查询的条件"));
    EXPECT_EQ(Recorder.Shown[0].Title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(Recorder.Shown[1].Owner, &Owner);
    EXPECT_EQ(Recorder.Shown[1].Text, QStringLiteral("输入数据不是有效的时间值"));
    EXPECT_EQ(Recorder.Shown[1].Title, QStringLiteral("数据类型转错误"));
}

} // namespace
