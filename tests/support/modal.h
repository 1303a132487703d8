// Drives modal loops from tests: exec() blocks, so the test's work on the modal window is
// queued beforehand and runs as soon as the window has become the active modal widget.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Runs Action once, on the next active modal widget, from inside its modal loop. Action must
/// close the modal widget.
inline void OnNextModal(std::function<void(QWidget *)> Action)
{
    auto *Poll = new QTimer;
    Poll->setInterval(5);
    QObject::connect(Poll, &QTimer::timeout, [Poll, Action = std::move(Action)] {
        QWidget *Modal = QApplication::activeModalWidget();
        if (!Modal)
            return;
        Poll->stop();
        Poll->deleteLater();
        Action(Modal);
    });
    Poll->start();
}
