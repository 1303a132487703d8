/*
 * Turns both kinds of message into a request and hands it to the one presenter in force, which by
 * default blocks in a modal box.
 */
#include "gleaner/platform/application/messagebox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace Gleaner {

namespace {

void PresentInMessageBox(const TMessageBoxRequest &Request)
{
    // The owner is a guarded pointer: null for the simple box and also once the window has been
    // destroyed, and both cases fall back to the active window.
    QWidget *Parent = Request.Owner ? Request.Owner.data() : QApplication::activeWindow();
    QMessageBox Box(Parent);
    Box.setIcon(QMessageBox::NoIcon);
    Box.setWindowTitle(Request.Title);
    // Error texts may hold '<' and must be shown as they are.
    Box.setTextFormat(Qt::PlainText);
    Box.setText(Request.Text);
    Box.setStandardButtons(QMessageBox::Ok);
    Box.exec();
}

TMessagePresenter &Presenter()
{
    static TMessagePresenter Current = PresentInMessageBox;
    return Current;
}

} // namespace

void ShowMessage(const QString &Text)
{
    Presenter()({nullptr, Text, QGuiApplication::applicationDisplayName()});
}

void ShowOwnedMessage(QWidget *Owner, const QString &Text, const QString &Title)
{
    Presenter()({Owner, Text, Title});
}

void SetMessagePresenter(TMessagePresenter NewPresenter)
{
    // Calling an empty function would throw, so the stored presenter is never left empty.
    Presenter() = NewPresenter ? std::move(NewPresenter) : TMessagePresenter(PresentInMessageBox);
}

} // namespace Gleaner
