// Notes when a widget has been painted, for the demo's --report-painted and for the benchmarks
// that time a window's or a dialog's first paint. A paint is noted once the pass that painted
// the widget is over: the widget's children and the rest of its window paint in the same pass.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class TPaintProbe : public QObject {
public:
    using TClock = std::chrono::steady_clock;
    /// Runs once the armed paint is over, with the widget painted (none when it went meanwhile).
    using TPainted = std::function<void(QWidget *Painted)>;

    /// Watches Widget; with none, the next top-level window to be painted, wherever it is
    /// created (also inside a modal run such as TGleaner::Execute). Until the probe is destroyed.
    explicit TPaintProbe(QWidget *Widget = nullptr);
    ~TPaintProbe() override;

    /// Waits for the next paint from now on; OnPainted runs when it is over.
    void Arm(TPainted OnPainted = {});
    /// Stops waiting; nothing is reported for a paint that is not over yet.
    void Disarm();
    /// Whether the armed paint has happened.
    bool Painted() const { return FPainted; }
    /// When the armed paint was over.
    TClock::time_point PaintedAt() const { return FPaintedAt; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Finish(QWidget *Painted);

    const bool FAnyWindow;
    QPointer<QWidget> FWidget;
    TPainted FOnPainted;
    bool FArmed = false;
    bool FPainted = false;
    TClock::time_point FPaintedAt;
};

/// Prints "painted" on standard output once Widget has been painted for the first time, and
/// ends the application's event loop with 0.
void ReportFirstPaint(QWidget &Widget);
