#include "gleaner/platform/data/sqlconnection_p.h"

#include "gleaner/platform/data/driversettings_p.h"
#include "gleaner/platform/data/serverlink_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"

#include <QSqlError>
#include <QStringList>

#include <atomic>

namespace Gleaner {

namespace {

QString UniqueConnectionName()
{
    // Atomic, so that two threads connecting at once get different numbers; the first name ends in
    // 1.
    static std::atomic<quint64> Counter{0};
    return QStringLiteral("gleaner-connection-%1").arg(++Counter);
}

// The client libraries repeat a host, database or user name in their messages as given ("could not
// translate host name ..."): one too long to show whole is shortened there as ShownText shortens it.
QString WithLongSettingsShortened(QString Message, const TConnectionSettings &Settings)
{
    for (const QString &Value : {Settings.Host, Settings.Database, Settings.User}) {
        if (Value.size() > LongestShownText)
            Message.replace(Value, ShownText(Value));
    }
    return Message;
}

} // namespace

TSqlConnection::TSqlConnection(const TConnectionSettings &Settings)
    : FName(UniqueConnectionName())
{
    if (!QSqlDatabase::isDriverAvailable(Settings.Driver)) {
        throw EDatabaseError(QStringLiteral("The Qt SQL driver \"%1\" is not available (available: %2)")
                                 .arg(ShownText(Settings.Driver), QSqlDatabase::drivers().join(u", ")));
    }
    CheckDriverSettings(Settings);
    FDatabase = QSqlDatabase::addDatabase(Settings.Driver, FName);
    FDatabase.setDatabaseName(Settings.Database);
    FDatabase.setHostName(Settings.Host);
    FDatabase.setPort(Settings.Port);
    FDatabase.setUserName(Settings.User);
    FDatabase.setConnectOptions(DriverConnectOptions(Settings));
    if (!FDatabase.open()) {
        QString Message = WithLongSettingsShortened(DriverMessage(FDatabase.lastError()), Settings);
        if (IsServerDriver(Settings.Driver)) {
            const QString Host = Settings.Host.isEmpty() ? QStringLiteral("localhost") : ShownText(Settings.Host);
            Message = QStringLiteral("Cannot connect to %1 port %2 (connect timeout %3 s): %4")
                          .arg(Host)
                          .arg(ServerPort(Settings))
                          .arg(Settings.ConnectTimeout)
                          .arg(Message);
        }
        FDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
        throw EDatabaseError(Message);
    }
    KeepServerLinkAlive(FDatabase);
}

TSqlConnection::~TSqlConnection()
{
    FDatabase.close();
    // removeDatabase wants no handle to the connection left, this one included.
    FDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(FName);
}

QString DriverMessage(const QSqlError &Error)
{
    // An error the driver finds itself (SQLite's driver refusing a second statement) carries the
    // database's text for no error at all; the driver's text then says what is wrong.
    QString DatabaseText = Error.databaseText().trimmed();
    // Qt's PostgreSQL driver writes the error's code after the server's text, in parentheses ("()"
    // when the error has none, as when the connection is lost); the code is no words for a user.
    const QString Code = u'(' + Error.nativeErrorCode() + u')';
    if (Error.driverText().startsWith(u"QPSQL: ") && DatabaseText.endsWith(Code))
        DatabaseText = DatabaseText.chopped(Code.size()).trimmed();
    if (!DatabaseText.isEmpty() && DatabaseText != u"not an error")
        return DatabaseText;
    const QString DriverText = Error.driverText().trimmed();
    return DriverText.isEmpty() ? QStringLiteral("Unknown database error") : DriverText;
}

} // namespace Gleaner
