#include "gleaner/platform/data/driversettings_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QStringList>

namespace Gleaner {

namespace {

[[noreturn]] void Refuse(const QString &Problem)
{
    throw EDatabaseError(QStringLiteral("Connection string: ") + Problem);
}

bool IsSqlite(const QString &Driver)
{
    return EngineOfDriver(Driver) == TSqlEngine::SQLite;
}

bool IsPostgres(const QString &Driver)
{
    return EngineOfDriver(Driver) == TSqlEngine::PostgreSQL;
}

bool IsMySql(const QString &Driver)
{
    return EngineOfDriver(Driver) == TSqlEngine::MySql;
}

const QStringList SqliteOptions = {
    QStringLiteral("QSQLITE_BUSY_TIMEOUT"),  QStringLiteral("QSQLITE_OPEN_READONLY"),
    QStringLiteral("QSQLITE_OPEN_URI"),      QStringLiteral("QSQLITE_ENABLE_SHARED_CACHE"),
    QStringLiteral("QSQLITE_ENABLE_REGEXP"), QStringLiteral("QSQLITE_NO_USE_EXTENDED_RESULT_CODES"),
};

const QStringList MySqlOptions = {
    QStringLiteral("CLIENT_COMPRESS"),
    QStringLiteral("CLIENT_FOUND_ROWS"),
    QStringLiteral("CLIENT_IGNORE_SPACE"),
    QStringLiteral("CLIENT_INTERACTIVE"),
    QStringLiteral("CLIENT_NO_SCHEMA"),
    QStringLiteral("CLIENT_ODBC"),
    QStringLiteral("CLIENT_SSL"),
    QStringLiteral("UNIX_SOCKET"),
    QStringLiteral("MYSQL_OPT_RECONNECT"),
    QStringLiteral("MYSQL_OPT_READ_TIMEOUT"),
    QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT"),
    QStringLiteral("SSL_KEY"),
    QStringLiteral("SSL_CERT"),
    QStringLiteral("SSL_CA"),
    QStringLiteral("SSL_CAPATH"),
    QStringLiteral("SSL_CIPHER"),
};

// libpq's own list of the keywords it takes.
QStringList PostgresOptions()
{
    const TPostgresClient &Pq = PostgresClient();
    QStringList Keywords;
    PQconninfoOption *Defaults = Pq.conndefaults();
    for (const PQconninfoOption *Option = Defaults; Option != nullptr && Option->keyword != nullptr; ++Option)
        Keywords << QString::fromLatin1(Option->keyword);
    Pq.conninfoFree(Defaults);
    return Keywords;
}

// The names of the options in Options: the text before "=" of each item between semicolons.
QStringList OptionNames(const QString &Options)
{
    QStringList Names;
    for (const QString &Item : Options.split(u';', Qt::SkipEmptyParts)) {
        const QString Name = Item.left(Item.indexOf(u'=')).trimmed();
        if (!Name.isEmpty())
            Names << Name;
    }
    return Names;
}

QString TimeoutOption(const QString &Driver)
{
    if (IsPostgres(Driver))
        return QStringLiteral("connect_timeout");
    if (IsMySql(Driver))
        return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT");
    return {};
}

} // namespace

TSqlEngine EngineOfDriver(const QString &Driver)
{
    if (Driver == u"QSQLITE")
        return TSqlEngine::SQLite;
    if (Driver == u"QPSQL")
        return TSqlEngine::PostgreSQL;
    if (Driver == u"QMYSQL" || Driver == u"QMARIADB")
        return TSqlEngine::MySql;
    return TSqlEngine::Other;
}

bool IsServerDriver(const QString &Driver)
{
    return IsPostgres(Driver) || IsMySql(Driver);
}

int ServerPort(const TConnectionSettings &Settings)
{
    if (Settings.Port > 0)
        return Settings.Port;
    return IsPostgres(Settings.Driver) ? 5432 : 3306;
}

void CheckDriverSettings(const TConnectionSettings &Settings)
{
    const QString &Driver = Settings.Driver;
    QStringList Known;
    if (IsSqlite(Driver))
        Known = SqliteOptions;
    else if (IsPostgres(Driver))
        Known = PostgresOptions();
    else if (IsMySql(Driver))
        Known = MySqlOptions;
    else
        return;
    if (Settings.Database.trimmed().isEmpty())
        Refuse(QStringLiteral("Database is missing: %1 needs %2")
                   .arg(Driver,
                        IsSqlite(Driver) ? QStringLiteral("the database file") : QStringLiteral("the database name")));
    for (const QString &Name : OptionNames(Settings.Options)) {
        if (Name.compare(TimeoutOption(Driver), Qt::CaseInsensitive) == 0)
            Refuse(QStringLiteral("the connect timeout is given as ConnectTimeout, not as the option %1").arg(Name));
        if (Name.contains(QStringLiteral("password"), Qt::CaseInsensitive))
            Refuse(QStringLiteral("a password may not be stored in it, not in Options either"));
        if (!Known.contains(Name))
            Refuse(QStringLiteral("%1 does not know the option \"%2\" (%3)")
                       .arg(Driver, Name,
                            IsPostgres(Driver) ? QStringLiteral("it takes libpq's connection keywords")
                                               : QStringLiteral("known options: ") + Known.join(u", ")));
    }
}

QString DriverConnectOptions(const TConnectionSettings &Settings)
{
    const QString Option = TimeoutOption(Settings.Driver);
    if (Option.isEmpty())
        return Settings.Options;
    QString Options = Settings.Options.trimmed();
    if (!Options.isEmpty() && !Options.endsWith(u';'))
        Options += u';';
    return Options + QStringLiteral("%1=%2").arg(Option).arg(Settings.ConnectTimeout);
}

} // namespace Gleaner
