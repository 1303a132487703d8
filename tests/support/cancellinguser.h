// Plays the user who stops a long wait for the engine: watches for the wait's progress dialog
// and, once it shows, cancels it as a user does, by its button or by Esc.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

enum class TWay { CancelButton, Escape };

class TUserWhoCancels : public QObject {
public:
    /// Watches from now on, until the first progress dialog shows; other modal windows (the
    /// condition dialog) are left alone.
    explicit TUserWhoCancels(TWay Way);

    /// Whether a progress dialog showed and was cancelled.
    bool SawDialog() const { return FSawDialog; }
    bool DialogWasApplicationModal() const { return FApplicationModal; }
    /// The dialog's label.
    QString DialogText() const { return FText; }

private:
    void Look();

    TWay FWay;
    QTimer FPoll;
    bool FSawDialog = false;
    bool FApplicationModal = false;
    QString FText;
};
