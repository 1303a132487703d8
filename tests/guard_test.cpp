/*
 * Checks that RunGuarded runs an action, stops what it throws and shows the text as a message,
 * which a TMessageRecorder created before the action collects for comparison.
 */
#include "gleaner/platform/application/guard.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Gleaner;

namespace {

TEST(guard, shows_the_text_of_what_reaches_it_and_stops_it)
{
    const struct {
        const char *Name;
        std::function<void()> Action;
        const char *Shown;
    } Cases[] = {
        {"our exception", [] { throw EListError(QStringLiteral("List index out of bounds (-1)")); },
         "List index out of bounds (-1)"},
        {"Chinese message", [] { throw EDatabaseError(QStringLiteral("字段 'x' 不存在")); }, "字段 'x' 不存在"},
        {"standard exception", [] { throw std::runtime_error("disk full"); }, "disk full"},
        {"anything else", [] { throw 42; }, "Unknown error"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new recorder for each case, so that Texts() holds this case's message alone; comparing
        // the whole list also catches a second message.
        TMessageRecorder Recorder;
        RunGuarded(Case.Action);
        EXPECT_EQ(Recorder.Texts(), QStringList{QString::fromUtf8(Case.Shown)});
        EXPECT_EQ(Recorder.Shown.front().Owner, nullptr);
    }
}

TEST(guard, runs_the_action_and_shows_nothing_when_nothing_is_raised)
{
    TMessageRecorder Recorder;
    int Runs = 0;
    RunGuarded([&Runs] { ++Runs; });
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(Recorder.Shown.empty());
}

// Qt does not support exceptions that leave a slot through the signal's emission, so the guard
// stands inside the connected lambda.
TEST(guard, keeps_a_window_usable_after_a_slot_raised)
{
    TMessageRecorder Recorder;
    QPushButton Button(QStringLiteral("Add"));
    int Clicks = 0;
    QObject::connect(&Button, &QPushButton::clicked, [&Clicks] {
        RunGuarded([&Clicks] {
            // Counts before it throws: only the first click raises, so two clicks with a single
            // recorded message show that the slot still runs after the exception.
            if (++Clicks == 1)
                throw EListError(QStringLiteral("List index out of bounds (0)"));
        });
    });
    Button.show();

    QTest::mouseClick(&Button, Qt::LeftButton);
    QTest::mouseClick(&Button, Qt::LeftButton);

    EXPECT_EQ(Clicks, 2);
    EXPECT_TRUE(Button.isVisible());
    EXPECT_EQ(Recorder.Texts(), QStringList{QStringLiteral("List index out of bounds (0)")});
}

} // namespace
