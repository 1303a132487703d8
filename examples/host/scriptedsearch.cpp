/*
 * Runs one search through the window's real button and dialog and judges the outcome. The click
 * blocks while the dialog is open, so a timer-driven helper, created beforehand, fills in the
 * dialog from inside its event loop. Once the click returns, the window's statement, bound values
 * and row count are compared with a separate count from the same database. The helper's list of
 * problems and these comparisons together decide the exit status.
 */
#include "scriptedsearch.h"

#include "hostwindow.h"

#include "gleaner/component/Gleaner.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QVariant>

using namespace Gleaner;

namespace {

// The quote would end an SQL string literal if the text were spliced in unescaped, which makes it
// a telling value for a search that binds.
const QString SearchedText = QStringLiteral("O'");

QTextStream &Out()
{
    static QTextStream Stream(stdout);
    return Stream;
}

// Works on the condition dialog from inside its modal loop: exec() blocks the caller, so a timer
// waits for the dialog to become the active modal window. Any other modal window (a message box
// about a refused value, for instance) is a failure; it is closed, so that the run always ends.
class TDialogDriver : public QObject {
public:
    TDialogDriver()
    {
        connect(&FPoll, &QTimer::timeout, this, &TDialogDriver::Poll);
        FPoll.start(10);
    }

    // Requiring FFilled makes a run fail when the dialog never appeared, even though no problem
    // was noted.
    bool Succeeded() const { return FFilled && FProblems.isEmpty(); }
    const QStringList &Problems() const { return FProblems; }

private:
    void Poll()
    {
        QWidget *Modal = QApplication::activeModalWidget();
        if (!Modal)
            return;
        // The search dialog is expected once. If it is still open at a later tick, it counts as a
        // problem and is closed like any other window.
        if (Modal->objectName() != QStringLiteral("fSearchDlg") || FFilled) {
            const auto *Box = qobject_cast<QMessageBox *>(Modal);
            FProblems << QStringLiteral("unexpected window \"%1\": %2")
                             .arg(Modal->windowTitle(), Box ? Box->text() : QString());
            Modal->close();
            return;
        }
        // Set before the controls are looked up, so a dialog that lacks one is not tried again;
        // the noted problem still fails the run.
        FFilled = true;
        Fill(Modal);
    }

    void Fill(QWidget *Dialog)
    {
        const auto *Field = Dialog->findChild<QComboBox *>(QStringLiteral("cbCompItem"));
        const auto *Operator = Dialog->findChild<QComboBox *>(QStringLiteral("cbCondition"));
        auto *Value = Dialog->findChild<QLineEdit *>(QStringLiteral("dtCompare"));
        auto *Ok = Dialog->findChild<QPushButton *>(QStringLiteral("bbOk"));
        if (!Field || !Operator || !Value || !Ok) {
            FProblems << QStringLiteral("the dialog lacks one of cbCompItem, cbCondition, dtCompare, bbOk");
            Dialog->close();
            return;
        }
        // A wrong starting choice is noted, but the search goes on so that the printed results
        // show what it led to.
        if (Field->currentText() != QStringLiteral("姓名") || Operator->currentText() != QStringLiteral("包含"))
            FProblems << QStringLiteral("the dialog opened on \"%1\" \"%2\"")
                             .arg(Field->currentText(), Operator->currentText());
        Value->setText(SearchedText);
        Ok->click();
    }

    QTimer FPoll;
    bool FFilled = false;
    QStringList FProblems;
};

// Counts with the pattern %O'% bound as a value, independently of the component. It returns -1
// when the query fails, a number no row count can equal.
int DirectCount(const QSqlDatabase &Database)
{
    QSqlQuery Query(Database);
    Query.prepare(QStringLiteral("select count(*) from Staff where Name like ?"));
    Query.bindValue(0, QStringLiteral("%") + SearchedText + QStringLiteral("%"));
    if (!Query.exec() || !Query.next())
        return -1;
    return Query.value(0).toInt();
}

} // namespace

int RunScriptedSearch(THostWindow &Window, const QSqlDatabase &Database)
{
    auto *SearchButton = Window.findChild<QPushButton *>(QStringLiteral("SearchButton"));
    if (!SearchButton) {
        Out() << "The window has no SearchButton\n";
        return 1;
    }
    // Must exist before the click, which does not return until the dialog has closed.
    TDialogDriver Driver;
    SearchButton->click();
    for (const QString &Problem : Driver.Problems())
        Out() << "Problem: " << Problem << '\n';

    const int Shown = Window.RowCount();
    const int Expected = DirectCount(Database);
    Out() << "Condition: " << Window.Gleaner()->QueryCondition() << '\n'
          << "Statement: " << Window.Statement() << '\n'
          << "Values: " << Window.Values().size() << '\n'
          << "Rows: " << Shown << " (direct count: " << Expected << ")\n";
    // Shows that a condition was added and its value bound: the statement differs from the base,
    // carries exactly one value and does not contain the searched text itself.
    const bool Searched = Window.Statement() != THostWindow::BaseStatement && Window.Values().size() == 1
                          && !Window.Statement().contains(SearchedText);
    // Expected > 0 rules out a failed count and also a match of zero with zero, which would prove
    // nothing.
    const bool Passed = Driver.Succeeded() && Searched && Expected > 0 && Shown == Expected;
    Out() << (Passed ? "PASSED" : "FAILED") << Qt::endl;
    return Passed ? 0 : 1;
}
