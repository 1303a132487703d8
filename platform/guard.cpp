/*
 * Runs an action and shows what it throws as a message, the platform's own exception type first,
 * since an exception leaving a noexcept function ends the program.
 */
#include "platform/guard.h"

#include "platform/exception.h"
#include "platform/messagebox.h"

#include <QString>

void RunGuarded(const std::function<void()> &Action) noexcept
{
    try {
        Action();
    } catch (const Exception &Error) {
        ShowMessage(Error.Message());
    } catch (const std::exception &Error) {
        ShowMessage(QString::fromUtf8(Error.what()));
    } catch (...) {
        ShowMessage(QStringLiteral("Unknown error"));
    }
}
