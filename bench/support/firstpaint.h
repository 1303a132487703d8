// Observes the first paint of the next top-level window to appear, wherever it is created (also
// inside a modal run such as TGleaner::Execute), notes the moment the whole window has been
// painted, and then closes it.
#pragma once

#include <QObject>

#include <chrono>

class QWidget;

class TFirstPaintProbe : public QObject {
public:
    using TClock = std::chrono::steady_clock;

    /// Watches the application's events from now until the probe is destroyed.
    TFirstPaintProbe();
    ~TFirstPaintProbe() override;

    /// Waits for the next top-level window's first paint; closes that window once painted.
    void Arm();
    /// When the armed window had been painted completely (its children included).
    TClock::time_point PaintedAt() const { return FPaintedAt; }
    /// Whether the armed window has been painted since Arm.
    bool Painted() const { return FPainted; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Finish(QWidget *Window);

    bool FArmed = false;
    bool FPainted = false;
    TClock::time_point FPaintedAt;
};
