// A Qt SQL connection of its own: opened from connection settings under a name no other
// connection has, closed and removed when it goes. Every SQL dataset holds one while it is open.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;

namespace Gleaner {

class TSqlConnection {
public:
    /// Opens the connection. EDatabaseError when the driver is not available (naming the ones that
    /// are), the settings do not suit it (see driversettings.h) or the database cannot be opened
    /// (the driver's message; for a server, after host, port and connect timeout); a setting that is
    /// repeated there is shown as ShownText shows it when it is long. Nothing is left registered. A
    /// server link over TCP gets keepalives (serverlink.h).
    explicit TSqlConnection(const TConnectionSettings &Settings);
    /// Closes the connection and removes it from Qt's list of connections. Queries on it must be
    /// gone by then.
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection &) = delete;
    TSqlConnection &operator=(const TSqlConnection &) = delete;

    /// The open database; valid as long as this object lives.
    QSqlDatabase Database() const { return FDatabase; }

private:
    QString FName;
    QSqlDatabase FDatabase;
};

/// The text a user is shown for Error: the database's own message, or the driver's when the
/// database gave none; never the two joined, as QSqlError::text() joins them.
QString DriverMessage(const QSqlError &Error);

} // namespace Gleaner
