/*
 * Holds one compile-time description for each database and finds it by type or by the name of a Qt
 * driver. The driver and option arrays come first, since the descriptions below them keep only
 * spans over their elements. DialectOf picks a description by its type, and DialectOfDriver walks
 * the types through DialectOf, comparing driver names. EngineRulesOfDriver and
 * DatabaseTypeOfDriver each take one part of what that search finds and supply their own answer
 * when it finds nothing. The data is constant with static storage, so results stay valid while the
 * program runs and calls need no order.
 */
#include "gleaner/platform/sql/sqldialect_p.h"

#include "gleaner/platform/sql/reservedwords/access_p.h"
#include "gleaner/platform/sql/reservedwords/mysql_p.h"
#include "gleaner/platform/sql/reservedwords/oracle_p.h"
#include "gleaner/platform/sql/reservedwords/postgresql_p.h"
#include "gleaner/platform/sql/reservedwords/sqlite_p.h"
#include "gleaner/platform/sql/reservedwords/sqlserver_p.h"

#include <QMetaEnum>

#include <array>

namespace Gleaner {

namespace {

using namespace Qt::Literals::StringLiterals;

// TSqlDialect::Drivers is a span that owns nothing, so these arrays must outlive the descriptions
// that point at them. A name must stand in one array only: the search by driver stops at its first
// match.
constexpr std::array SqlServerDrivers = {"QODBC"_L1};
constexpr std::array OracleDrivers = {"QOCI"_L1};
constexpr std::array SqliteDrivers = {"QSQLITE"_L1};
constexpr std::array PostgresDrivers = {"QPSQL"_L1};
// Both names lead to the one MySQL description, so a change to it applies to either driver.
constexpr std::array MySqlDrivers = {"QMYSQL"_L1, "QMARIADB"_L1};

// The connect options of Qt's drivers, in the order a refusal lists them.
constexpr std::array SqliteOptions = {
    "QSQLITE_BUSY_TIMEOUT"_L1,        "QSQLITE_OPEN_READONLY"_L1, "QSQLITE_OPEN_URI"_L1,
    "QSQLITE_ENABLE_SHARED_CACHE"_L1, "QSQLITE_ENABLE_REGEXP"_L1, "QSQLITE_NO_USE_EXTENDED_RESULT_CODES"_L1,
};
// The connect timeout is absent here because the MySQL description names it apart, as
// TimeoutOption; the read and write timeouts are ordinary listed options.
constexpr std::array MySqlOptions = {
    "CLIENT_COMPRESS"_L1,
    "CLIENT_FOUND_ROWS"_L1,
    "CLIENT_IGNORE_SPACE"_L1,
    "CLIENT_INTERACTIVE"_L1,
    "CLIENT_NO_SCHEMA"_L1,
    "CLIENT_ODBC"_L1,
    "CLIENT_SSL"_L1,
    "UNIX_SOCKET"_L1,
    "MYSQL_OPT_RECONNECT"_L1,
    "MYSQL_OPT_READ_TIMEOUT"_L1,
    "MYSQL_OPT_WRITE_TIMEOUT"_L1,
    "SSL_KEY"_L1,
    "SSL_CERT"_L1,
    "SSL_CA"_L1,
    "SSL_CAPATH"_L1,
    "SSL_CIPHER"_L1,
};

// Qt's ODBC driver reaches SQL Server through a data source: the data layer asks nothing of the
// engine itself, and the settings go to the driver as given.
constexpr TSqlDialect SqlServerDialect{
    .Type = SQLServer,
    .Drivers = SqlServerDrivers,
    .Names = {.OpenQuote = u'[',
              .CloseQuote = u']',
              .MoreIdentifierCharacters = u"@#$",
              .ReservedWords = SqlServerReservedWords,
              .Folding = TCaseFolding::None},
    .Literals = {.Text = TTextLiteralWay::Plain,
                 .LikeEscape = TLikeEscapeWay::Brackets,
                 .LikeSpecials = u"%_[",
                 .DateQuote = u'\'',
                 .Dates = TDateForm::AsTyped,
                 .MostExactDigits = std::nullopt,
                 .MostExactScale = std::nullopt,
                 .BoundDecimals = TBoundDecimalWay::Double},
    .Lexis = {.Brackets = TBracketNames::Doubled},
    .Engine = {},
};

// Access is reached through ODBC like SQL Server: QODBC answers SQLServer.
constexpr TSqlDialect AccessDialect{
    .Type = Access,
    .Drivers = {},
    .Names = {.OpenQuote = u'[',
              .CloseQuote = u']',
              .MoreIdentifierCharacters = {},
              .ReservedWords = AccessReservedWords,
              .Folding = TCaseFolding::None},
    .Literals = {.Text = TTextLiteralWay::Plain,
                 .LikeEscape = TLikeEscapeWay::Brackets,
                 .LikeSpecials = u"%_[",
                 .DateQuote = u'#',
                 .Dates = TDateForm::AsTyped,
                 .MostExactDigits = std::nullopt,
                 .MostExactScale = std::nullopt,
                 .BoundDecimals = TBoundDecimalWay::Double},
    .Lexis = {.Brackets = TBracketNames::Doubled},
    .Engine = {},
};

// Qt's Oracle driver takes a connect descriptor as its database: its settings go as given.
constexpr TSqlDialect OracleDialect{
    .Type = Oracle,
    .Drivers = OracleDrivers,
    .Names = {.OpenQuote = u'"',
              .CloseQuote = u'"',
              .MoreIdentifierCharacters = u"#$",
              .ReservedWords = OracleReservedWords,
              .Folding = TCaseFolding::ToUpper},
    .Literals = {.Text = TTextLiteralWay::Plain,
                 .LikeEscape = TLikeEscapeWay::Exclamation,
                 .LikeSpecials = u"%_",
                 .DateQuote = u'\'',
                 .Dates = TDateForm::AsTyped,
                 .MostExactDigits = std::nullopt,
                 .MostExactScale = std::nullopt,
                 .BoundDecimals = TBoundDecimalWay::Double},
    .Lexis = {},
    .Engine = {},
};

// Names says how a name is written and Lexis how one is read, and the two differ here: names are
// written in double quotes, yet bracketed ones are read too. With ToFirst, "[a]]" is the name "a"
// followed by a stray "]", where Doubled would still be inside the name. There is no server, hence
// port 0 and no link.
constexpr TSqlDialect SqliteDialect{
    .Type = SQLite,
    .Drivers = SqliteDrivers,
    .Names = {.OpenQuote = u'"',
              .CloseQuote = u'"',
              .MoreIdentifierCharacters = {},
              .ReservedWords = SqliteReservedWords,
              .Folding = TCaseFolding::None},
    .Literals = {.Text = TTextLiteralWay::Plain,
                 .LikeEscape = TLikeEscapeWay::Exclamation,
                 .LikeSpecials = u"%_",
                 .DateQuote = u'\'',
                 .Dates = TDateForm::StrftimeText,
                 .MostExactDigits = std::nullopt,
                 .MostExactScale = std::nullopt,
                 .BoundDecimals = TBoundDecimalWay::NumericCast},
    .Lexis = {.Brackets = TBracketNames::ToFirst, .NonAsciiNames = true},
    // The check refuses a statement that writes, so no transaction is needed.
    .Engine = {.Database = TDatabaseSetting::SqliteFile,
               .Options = TOptionsCheck::Listed,
               .ListedOptions = SqliteOptions,
               .TimeoutOption = {},
               .DefaultPort = 0,
               .Check = TStatementCheck::SqlitePrepare,
               .Placeholders = TPlaceholderForm::QuestionMarks,
               .ReadOnly = TReadOnlyTransaction::None,
               .LockingClauses = false,
               .Read = TReadWay::ResumedBatches,
               .BoundValues = TBoundValueWay::Apart,
               .Cancel = TCancelWay::SqliteInterrupt,
               .Abandon = TAbandonWay::Drop,
               .Link = TServerLink::None},
};

// Several values depend on each other. The transaction lasts until the last row because the
// statement runs that long, so leaving a result early needs the cancel request. The backslash is
// among the LIKE specials because PostgreSQL takes it as the escape character when a pattern has
// no escape clause. Folding to lower case means that a bare Orders is looked up as orders, so a
// name stored with capitals is found only when quoted.
constexpr TSqlDialect PostgresDialect{
    .Type = PostgreSQL,
    .Drivers = PostgresDrivers,
    .Names = {.OpenQuote = u'"',
              .CloseQuote = u'"',
              .MoreIdentifierCharacters = u"$",
              .ReservedWords = PostgresReservedWords,
              .Folding = TCaseFolding::ToLower},
    .Literals = {.Text = TTextLiteralWay::EscapeStringForBackslash,
                 .LikeEscape = TLikeEscapeWay::Exclamation,
                 .LikeSpecials = u"%_\\",
                 .DateQuote = u'\'',
                 .Dates = TDateForm::IsoText,
                 .MostExactDigits = std::nullopt,
                 .MostExactScale = std::nullopt,
                 .BoundDecimals = TBoundDecimalWay::NumericCast},
    .Lexis = {.NestedComments = true, .DollarQuotes = true, .EscapeStrings = true, .NonAsciiNames = true},
    .Engine = {.Database = TDatabaseSetting::DatabaseName,
               .Options = TOptionsCheck::LibpqKeywords,
               .ListedOptions = {},
               .TimeoutOption = "connect_timeout"_L1,
               .DefaultPort = 5432,
               .Check = TStatementCheck::PostgresDescribe,
               .Placeholders = TPlaceholderForm::DollarNumbers,
               .ReadOnly = TReadOnlyTransaction::UntilLastRow,
               .LockingClauses = true,
               .Read = TReadWay::OneStatement,
               .BoundValues = TBoundValueWay::EscapedByConnectSetting,
               .Cancel = TCancelWay::PostgresCancel,
               .Abandon = TAbandonWay::PostgresCancel,
               .Link = TServerLink::LibpqSocket},
};

// BackslashDoubled and BackslashEscapes are the writing and the reading side of one rule and must
// change together: the text a\b is written 'a\\b' and read back as a\b. Both decimal limits must
// hold: 40 digits with 31 of them after the point pass the 65 but not the 30, so that value is
// written as a double.
constexpr TSqlDialect MySqlDialect{
    .Type = MySQL,
    .Drivers = MySqlDrivers,
    .Names = {.OpenQuote = u'`',
              .CloseQuote = u'`',
              .MoreIdentifierCharacters = u"$",
              .ReservedWords = MySqlReservedWords,
              .Folding = TCaseFolding::None},
    .Literals = {.Text = TTextLiteralWay::BackslashDoubled,
                 .LikeEscape = TLikeEscapeWay::Exclamation,
                 .LikeSpecials = u"%_\\",
                 .DateQuote = u'\'',
                 .Dates = TDateForm::IsoText,
                 .MostExactDigits = 65,
                 .MostExactScale = 30,
                 .BoundDecimals = TBoundDecimalWay::DecimalCast},
    .Lexis = {.BackslashEscapes = true,
              .DashCommentsNeedBlank = true,
              .HashComments = true,
              .OrOperators = true,
              .NonAsciiNames = true,
              .RunComments = true},
    // Qt's MariaDB driver reads the whole result while the statement runs: the transaction ends
    // then, and dropping the result is enough.
    .Engine = {.Database = TDatabaseSetting::DatabaseName,
               .Options = TOptionsCheck::Listed,
               .ListedOptions = MySqlOptions,
               .TimeoutOption = "MYSQL_OPT_CONNECT_TIMEOUT"_L1,
               .DefaultPort = 3306,
               .Check = TStatementCheck::MySqlPrepare,
               .Placeholders = TPlaceholderForm::QuestionMarks,
               .ReadOnly = TReadOnlyTransaction::UntilRun,
               .LockingClauses = true,
               .Read = TReadWay::OneStatement,
               .BoundValues = TBoundValueWay::Apart,
               .Cancel = TCancelWay::KillQuery,
               .Abandon = TAbandonWay::Drop,
               .Link = TServerLink::MySqlSocket},
};

} // namespace

// No default: the library is built with -Werror=switch, so a new enumerator without a
// description fails the build here.
const TSqlDialect &DialectOf(TDatabaseType Type)
{
    // Each case returns a reference to a constant of this file, so a caller may keep its address,
    // as DialectOfDriver does.
    switch (Type) {
    case SQLServer:
        return SqlServerDialect;
    case Access:
        return AccessDialect;
    case Oracle:
        return OracleDialect;
    case SQLite:
        return SqliteDialect;
    case PostgreSQL:
        return PostgresDialect;
    case MySQL:
        return MySqlDialect;
    }
    // Reached only by a value that is no enumerator, such as one cast from a stray integer.
    // Running off the end of a function that returns a reference would be undefined behaviour.
    return SqlServerDialect;
}

// The comparison is exact and respects letter case: "QSQLITE" is found, "qsqlite" is not. Access
// is never the result, because its description lists no drivers.
const TSqlDialect *DialectOfDriver(const QString &DriverName)
{
    // Every enumerator, as the meta-object system lists them: no second list to keep.
    const QMetaEnum Types = QMetaEnum::fromType<TDatabaseType>();
    for (int Index = 0; Index < Types.keyCount(); ++Index) {
        // Index is only a position among the keys; value() turns it into the enumerator's number,
        // which need not be the same.
        const TSqlDialect &Dialect = DialectOf(static_cast<TDatabaseType>(Types.value(Index)));
        for (const QLatin1StringView Driver : Dialect.Drivers) {
            if (DriverName == Driver)
                return &Dialect;
        }
    }
    // An unknown or empty name ends here, so callers must test the pointer before using it.
    return nullptr;
}

const TEngineRules &EngineRulesOfDriver(const QString &DriverName)
{
    // Static because a reference to it is returned; an ordinary local would be gone by then. Its
    // members have their default values, the same rules that QODBC and QOCI get from their empty
    // Engine.
    static constexpr TEngineRules Unknown{};
    const TSqlDialect *Dialect = DialectOfDriver(DriverName);
    // Both arms are constant lvalues of one type, so the result refers to the stored rules and no
    // temporary copy is made.
    return Dialect != nullptr ? Dialect->Engine : Unknown;
}

// "QMARIADB" gives MySQL, and "QODBC" gives SQLServer even when the data source leads to Access.
// An unknown driver gives an empty optional, not a default type.
std::optional<TDatabaseType> DatabaseTypeOfDriver(const QString &DriverName)
{
    const TSqlDialect *Dialect = DialectOfDriver(DriverName);
    // The explicit std::optional gives the two arms a common type; a bare enumerator and
    // std::nullopt have none.
    return Dialect ? std::optional(Dialect->Type) : std::nullopt;
}

} // namespace Gleaner
