#include "gleaner/platform/application/guard.h"

#include "gleaner/platform/application/messagebox.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QString>

namespace Gleaner {

namespace {

// Shows Text in the simple message box. When the box itself fails there is nothing left to
// report that with: the error ends here, and the host goes on instead of being terminated.
void Report(const QString &Text) noexcept
{
    try {
        ShowMessage(Text);
    } catch (...) {
    }
}

} // namespace

void RunGuarded(const std::function<void()> &Action) noexcept
{
    try {
        Action();
    } catch (const Exception &Error) {
        Report(Error.Message());
    } catch (const std::exception &Error) {
        Report(QString::fromUtf8(Error.what()));
    } catch (...) {
        Report(QStringLiteral("Unknown error"));
    }
}

} // namespace Gleaner
