// Plays the user who stops a long wait for the engine: watches for the wait's progress dialog
// and, once it shows, cancels it as a user does, by its button or by Esc.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

enum class TWay { CancelButton, Escape };

class TUserWhoCancels : public QObject {
public:
    /// Watches from now on, until the first progress dialog shows; other modal windows (the
    /// condition dialog) are left alone. Meanwhile is what happens, once the dialog shows, before
    /// the user cancels it (a link going silent).
    explicit TUserWhoCancels(TWay Way, std::function<void()> Meanwhile = {});

    /// Whether a progress dialog showed and was cancelled.
    bool SawDialog() const { return FSawDialog; }
    bool DialogWasApplicationModal() const { return FApplicationModal; }
    /// The dialog's label.
    QString DialogText() const { return FText; }

private:
    void Look();

    TWay FWay;
    std::function<void()> FMeanwhile;
    QTimer FPoll;
    bool FSawDialog = false;
    bool FApplicationModal = false;
    QString FText;
};
