// Errors raised by the platform layer and the component. The component catches none of them:
// they travel to the caller, and the slot guard reports those that reach a window's handler.
#pragma once

#include "gleaner/export.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace Gleaner {

/// The base of every error the system raises; catch it (or std::exception) to get the text.
class GLEANER_EXPORT Exception : public std::exception {
public:
    explicit Exception(const QString &Message);

    /// The text shown to the user.
    const QString &Message() const noexcept { return FMessage; }
    /// Message in UTF-8.
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

/// A value cannot be converted or assigned ("Cannot assign a %s to a %s").
class GLEANER_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// A list or collection index out of range.
class GLEANER_EXPORT EListError : public Exception {
public:
    using Exception::Exception;
};

/// A dataset or database operation failed ("Field '%s' not found", driver messages).
class GLEANER_EXPORT EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

/// A component form file or a kept search could not be read; the message names the file (or the
/// kept search), the place in it and the problem.
class GLEANER_EXPORT EReadError : public Exception {
public:
    using Exception::Exception;
};

/// A component could not be written to a form file; the message names the property and the problem.
class GLEANER_EXPORT EWriteError : public Exception {
public:
    using Exception::Exception;
};

} // namespace Gleaner
