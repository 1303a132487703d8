// Errors raised by the platform layer and the component. The component catches none of them:
// they travel to the caller, and the slot guard reports those that reach a window's handler.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

/// The base of every error the system raises; catch it (or std::exception) to get the text.
class Exception : public std::exception {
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
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// A list or collection index out of range.
class EListError : public Exception {
public:
    using Exception::Exception;
};

/// A dataset or database operation failed ("Field '%s' not found", driver messages).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

/// A component form file or a kept search could not be read; the message names the file (or the
/// kept search), the place in it and the problem.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

/// A component could not be written to a form file; the message names the property and the problem.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};
