#include "gleaner/platform/data/driversettings_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/serverlink_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace Gleaner {

namespace {

[[noreturn]] void Refuse(const QString &Problem)
{
    throw EDatabaseError(QStringLiteral("Connection string: ") + Problem);
}

// libpq's own list of the keywords it takes.
QStringList PostgresOptions()
{
    const TPostgresClient &Pq = PostgresClient();
    QStringList Keywords;
    // libpq allocates this array, ends it with an entry whose keyword is null, and must free it
    // itself. When it runs out of memory it returns null; the list is then empty and every option
    // given counts as unknown.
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
        // Without an "=" indexOf gives -1, and left(-1) returns the whole item, so flags keep
        // their name: "CLIENT_COMPRESS; SSL_CA=/ca.pem" gives CLIENT_COMPRESS and SSL_CA.
        const QString Name = Item.left(Item.indexOf(u'=')).trimmed();
        if (!Name.isEmpty())
            Names << Name;
    }
    return Names;
}

// The libpq keywords whose settings the connection string has keys of its own for. The driver
// puts those first in what it hands libpq, and a later keyword would override them unseen.
const struct {
    const char *Keyword;
    const char *Setting;
    const char *Key;
} PostgresKeywordsOfKeys[] = {
    {"dbname", "the database", "Database"},
    {"host", "the host", "Host"},
    {"port", "the port", "Port"},
    {"user", "the user", "User"},
    {"connect_timeout", "the connect timeout", "ConnectTimeout"},
};

// What libpq itself reads in Options: the driver hands them over with each ";" turned into a
// blank, and libpq splits at blanks too, so "sslmode=require password=x" is two keywords that a
// look at the items between semicolons does not see apart.
void CheckPostgresKeywords(const QString &Options)
{
    const TPostgresClient &Pq = PostgresClient();
    char *Error = nullptr;
    PQconninfoOption *Given = Pq.conninfoParse(QString(Options).replace(u';', u' ').toLocal8Bit().constData(), &Error);
    if (Given == nullptr) {
        // libpq's message may repeat a word of the text, which may be a password.
        Pq.freemem(Error);
        Refuse(QStringLiteral("libpq cannot read Options: write them as keyword=value items separated by "
                              "semicolons, a value that holds blanks in single quotes"));
    }
    QStringList Keywords;
    for (const PQconninfoOption *Option = Given; Option->keyword != nullptr; ++Option) {
        if (Option->val != nullptr)
            Keywords << QString::fromLatin1(Option->keyword);
    }
    Pq.conninfoFree(Given);
    for (const QString &Keyword : std::as_const(Keywords)) {
        if (Keyword.contains(QStringLiteral("password")))
            Refuse(QStringLiteral("a password may not be stored in it, not in Options either"));
        for (const auto &Own : PostgresKeywordsOfKeys) {
            if (Keyword == QLatin1String(Own.Keyword))
                Refuse(QStringLiteral("%1 is given as %2, not as the option %3")
                           .arg(QLatin1String(Own.Setting), QLatin1String(Own.Key), Keyword));
        }
    }
}

// The options the driver takes; none when it takes its options as given.
std::optional<QStringList> KnownOptions(const TEngineRules &Rules)
{
    switch (Rules.Options) {
    case TOptionsCheck::AsGiven:
        break;
    case TOptionsCheck::Listed: {
        QStringList Known;
        for (const QLatin1StringView Option : Rules.ListedOptions)
            Known << Option;
        return Known;
    }
    case TOptionsCheck::LibpqKeywords:
        return PostgresOptions();
    }
    return std::nullopt;
}

// What a refusal of an unknown option says the driver takes.
QString KnownOptionsText(const TEngineRules &Rules, const QStringList &Known)
{
    switch (Rules.Options) {
    case TOptionsCheck::LibpqKeywords:
        return QStringLiteral("it takes libpq's connection keywords");
    case TOptionsCheck::AsGiven:
    case TOptionsCheck::Listed:
        break;
    }
    return QStringLiteral("known options: ") + Known.join(u", ");
}

void CheckDatabase(const QString &Driver, TDatabaseSetting Setting, const QString &Database)
{
    QString Needed;
    switch (Setting) {
    case TDatabaseSetting::AsGiven:
        return;
    case TDatabaseSetting::SqliteFile:
        Needed = QStringLiteral("the database file");
        break;
    case TDatabaseSetting::DatabaseName:
        Needed = QStringLiteral("the database name");
        break;
    }
    if (Database.trimmed().isEmpty())
        Refuse(QStringLiteral("Database is missing: %1 needs %2").arg(Driver, Needed));
}

} // namespace

bool IsServerDriver(const QString &Driver)
{
    return EngineRulesOfDriver(Driver).DefaultPort > 0;
}

int ServerPort(const TConnectionSettings &Settings)
{
    if (Settings.Port > 0)
        return Settings.Port;
    return EngineRulesOfDriver(Settings.Driver).DefaultPort;
}

void CheckDriverSettings(const TConnectionSettings &Settings)
{
    const QString &Driver = Settings.Driver;
    const TEngineRules &Rules = EngineRulesOfDriver(Driver);
    const std::optional<QStringList> Known = KnownOptions(Rules);
    CheckDatabase(Driver, Rules.Database, Settings.Database);
    if (!Known)
        return;
    for (const QString &Name : OptionNames(Settings.Options)) {
        if (Name.compare(Rules.TimeoutOption, Qt::CaseInsensitive) == 0)
            Refuse(QStringLiteral("the connect timeout is given as ConnectTimeout, not as the option %1").arg(Name));
        if (Name.contains(QStringLiteral("password"), Qt::CaseInsensitive))
            Refuse(QStringLiteral("a password may not be stored in it, not in Options either"));
        if (!Known->contains(Name))
            Refuse(QStringLiteral("%1 does not know the option \"%2\" (%3)")
                       .arg(Driver, ShownText(Name), KnownOptionsText(Rules, *Known)));
    }
    if (Rules.Options == TOptionsCheck::LibpqKeywords)
        CheckPostgresKeywords(Settings.Options);
}

QString DriverConnectOptions(const TConnectionSettings &Settings)
{
    const TEngineRules &Rules = EngineRulesOfDriver(Settings.Driver);
    const QLatin1StringView Option = Rules.TimeoutOption;
    if (Option.isEmpty())
        return Settings.Options;
    QString Options = Settings.Options.trimmed();
    // libpq gives them to the connection's socket and to those of its cancel requests; keywords of
    // the host's own in Options come later and win.
    if (Rules.Link == TServerLink::LibpqSocket)
        Options.prepend(QStringLiteral("keepalives_idle=%1;keepalives_interval=%2;keepalives_count=%3;"
                                       "tcp_user_timeout=%4;")
                            .arg(KeepaliveIdle)
                            .arg(KeepaliveInterval)
                            .arg(KeepaliveProbes)
                            .arg(UnansweredDataTimeout));
    if (!Options.isEmpty() && !Options.endsWith(u';'))
        Options += u';';
    return Options + QStringLiteral("%1=%2").arg(Option).arg(Settings.ConnectTimeout);
}

} // namespace Gleaner
