// Plays the user in the condition dialog, for the tests and the benchmarks alike: finds its
// controls by name, picks a field and an operator, types and clicks the way a user does, and
// queues such a run for the next dialog that opens modally (exec() blocks the caller).
#pragma once

#include "modal.h"

#include <QString>
#include <QWidget>

/// Ends the program with a message: a control the driver cannot find leaves nothing sensible to
/// do next, and a modal loop waiting for a click that never comes would hang instead.
[[noreturn]] void DialogDriverFailure(const QString &What);

/// The control of Dialog named Name (its object name in the dialog's form).
template <class Control>
Control *FindControl(QWidget *Dialog, const char *Name)
{
    auto *Found = Dialog->findChild<Control *>(QLatin1String(Name));
    if (Found == nullptr)
        DialogDriverFailure(QStringLiteral("the dialog has no control %1").arg(QLatin1String(Name)));
    return Found;
}

/// Chooses the field with this display label in the field box, as a user's pick does.
void PickField(QWidget *Dialog, const QString &Label);
/// Chooses the operator with this caption in the operator box, as a user's pick does.
void PickOperator(QWidget *Dialog, const QString &Caption);
/// Replaces the text of the line edit named Edit ("dtCompare", "dtRange1", "dtRange2").
void TypeInto(QWidget *Dialog, const char *Edit, const QString &Text);
/// A left mouse click in the middle of the button or check box named Button.
void ClickControl(QWidget *Dialog, const char *Button);

/// What the dialog shows: the field, the operator, the compared value, whether it collects
/// several conditions and how many it lists.
struct TDialogShown {
    QString Field;
    QString Operator;
    QString Compare;
    bool Multi = false;
    int Rows = 0;
};
TDialogShown ShownIn(QWidget *Dialog);

/// The next modal dialog: Field picked, Value typed, OK clicked; the operator stays as it opens.
void SearchOnNextDialog(const QString &Field, const QString &Value);
/// The next modal dialog confirmed as it opens.
void ConfirmOnNextDialog();
/// The next modal dialog cancelled as it opens.
void CancelOnNextDialog();
