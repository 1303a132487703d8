#include "gleaner/platform/data/driversettings_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QStringList>

#include <optional>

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
}

QString DriverConnectOptions(const TConnectionSettings &Settings)
{
    const QLatin1StringView Option = EngineRulesOfDriver(Settings.Driver).TimeoutOption;
    if (Option.isEmpty())
        return Settings.Options;
    QString Options = Settings.Options.trimmed();
    if (!Options.isEmpty() && !Options.endsWith(u';'))
        Options += u';';
    return Options + QStringLiteral("%1=%2").arg(Option).arg(Settings.ConnectTimeout);
}

} // namespace Gleaner
