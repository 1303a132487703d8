/*
 * Works the condition dialog through its child widgets, looked up by object name, so a missing
 * control or entry ends the program. The functions for the next dialog hand OnNextModal a closure
 * built from the same pick, type and click steps.
 */
#include "dialogdriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Selects the entry and reports it as chosen: the dialog reacts to the user's choice only, not
// to a change of the current entry.
void PickEntry(QWidget *Dialog, const char *Box, const QString &Text)
{
    auto *Combo = FindControl<QComboBox>(Dialog, Box);
    const int Index = Combo->findText(Text);
    // findText gives -1 unless an entry matches the whole text, case included.
    if (Index < 0)
        DialogDriverFailure(QStringLiteral("%1 has no entry %2").arg(QLatin1String(Box), Text));
    Combo->setCurrentIndex(Index);
    // setCurrentIndex does not emit activated, so it is emitted here, after the change, and even
    // if the entry was already current.
    emit Combo->activated(Index);
}

} // namespace

void DialogDriverFailure(const QString &What)
{
    qFatal("dialog driver: %s", qPrintable(What));
}

void PickField(QWidget *Dialog, const QString &Label)
{
    PickEntry(Dialog, "cbCompItem", Label);
}

void PickOperator(QWidget *Dialog, const QString &Caption)
{
    PickEntry(Dialog, "cbCondition", Caption);
}

void TypeInto(QWidget *Dialog, const char *Edit, const QString &Text)
{
    // setText emits textChanged but not textEdited, and sends no key events.
    FindControl<QLineEdit>(Dialog, Edit)->setText(Text);
}

void ClickControl(QWidget *Dialog, const char *Button)
{
    QTest::mouseClick(FindControl<QAbstractButton>(Dialog, Button), Qt::LeftButton);
}

TDialogShown ShownIn(QWidget *Dialog)
{
    return {FindControl<QComboBox>(Dialog, "cbCompItem")->currentText(),
            FindControl<QComboBox>(Dialog, "cbCondition")->currentText(),
            FindControl<QLineEdit>(Dialog, "dtCompare")->text(),
            FindControl<QCheckBox>(Dialog, "cbMultiCondition")->isChecked(),
            FindControl<QTreeWidget>(Dialog, "ListView1")->topLevelItemCount()};
}

void SearchOnNextDialog(const QString &Field, const QString &Value)
{
    // Field and Value are captured by copy because the closure outlives this call.
    OnNextModal([Field, Value](QWidget *Dialog) {
        PickField(Dialog, Field);
        TypeInto(Dialog, "dtCompare", Value);
        ClickControl(Dialog, "bbOk");
    });
}

void ConfirmOnNextDialog()
{
    OnNextModal([](QWidget *Dialog) { ClickControl(Dialog, "bbOk"); });
}

void CancelOnNextDialog()
{
    OnNextModal([](QWidget *Dialog) { ClickControl(Dialog, "bbCancel"); });
}
