// Shared main of the test programs: widgets need a QApplication, offscreen unless told otherwise.
// A warning that Qt prints (a statement left behind, a connection still in use, a bad signal)
// fails the test during which it came, and one outside any test fails the program: such a
// warning is a fault that would otherwise pass unseen.
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> WarnedOutsideTests{false};

void FailOnWarnings(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    const QByteArray Text = qFormatLogMessage(Type, Context, Message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", Text.constData());
    if (Type == QtDebugMsg || Type == QtInfoMsg)
        return;
    // The offscreen platform lacks window-system features (size hints, raising, grabs) and says
    // so for each window; that is the platform of the tests, not a fault of the program.
    if (Message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << "Qt warned: " << Text.constData();
    else
        WarnedOutsideTests = true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FailOnWarnings);
    // Qt wants a runtime directory of the user's own; CI and root shells often have none.
    QTemporaryDir RuntimeDirectory;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && RuntimeDirectory.isValid())
        qputenv("XDG_RUNTIME_DIR", RuntimeDirectory.path().toLocal8Bit());
    int Result = 0;
    {
        QApplication App(argc, argv);
        // One locale whatever the machine's: the texts the tests expect (dates in the grid, the
        // date test's regional settings) are those of the C locale. Tests of other locales set
        // their own.
        QLocale::setDefault(QLocale::c());
        ::testing::InitGoogleTest(&argc, argv);
        Result = RUN_ALL_TESTS();
    }
    if (WarnedOutsideTests) {
        std::fprintf(stderr, "Qt warned outside any test (see above)\n");
        return 1;
    }
    return Result;
}
