// One constant description per database: everything the library needs to know of a database to
// write SQL for it, to read SQL written for it and to run statements on its engine. Every site that
// depends on the database reads it here, and switches over the ways below with every case handled;
// a new database is a new TDatabaseType enumerator, its description and its reserved words.
#pragma once

#include "gleaner/platform/sql/databasetype.h"

#include <QLatin1StringView>

#include <optional>
#include <span>
#include <string_view>

namespace Gleaner {

/// What the engine does with the letter case of an unquoted name before it looks the name up.
enum class TCaseFolding : quint8 {
    None,    ///< nothing: the name is read as written
    ToLower, ///< folds it to lower case (PostgreSQL)
    ToUpper, ///< folds it to capitals (Oracle)
};

/// How column and table names are written.
struct TNameRules {
    char16_t OpenQuote = u'"';
    char16_t CloseQuote = u'"'; ///< doubled inside a quoted name
    /// What a plain identifier may hold besides letters, digits and "_", though not first.
    std::u16string_view MoreIdentifierCharacters{};
    /// The engine's reserved words (reservedwords_p.h): lower case, in byte order.
    std::span<const std::string_view> ReservedWords{};
    TCaseFolding Folding = TCaseFolding::None;
};

/// How a text becomes a string literal, beyond single quotes with each single quote doubled.
enum class TTextLiteralWay : quint8 {
    Plain,            ///< nothing more: a backslash stands for itself
    BackslashDoubled, ///< each backslash doubled too: the engine reads it as an escape (MySQL)
    /// a text holding a backslash as E'...' with the backslashes doubled, which reads the same
    /// whatever standard_conforming_strings says (PostgreSQL)
    EscapeStringForBackslash,
};

/// How a character that LIKE reads as special stands for itself in a pattern.
enum class TLikeEscapeWay : quint8 {
    Brackets,    ///< in brackets: "[%]", "[_]", "[[]" (SQL Server, Access)
    Exclamation, ///< behind "!", "!" itself doubled, and " escape '!'" after the pattern
};

/// How a date or time value the user typed is written, once it passes the date test, and what it
/// is compared with.
enum class TDateForm : quint8 {
    AsTyped, ///< as typed, between the date delimiter, compared with the column
    IsoText, ///< the ISO text of the value read, as a string literal, compared with the column
    /// the ISO text of the value read, milliseconds always, compared with the column's value as
    /// SQLite's strftime() writes it in the same form: SQLite keeps dates and times as the text
    /// they were stored as, which Qt's driver writes with a "T" and milliseconds, SQLite's own
    /// functions without them, and others without seconds (SQLite)
    StrftimeText,
};

/// How a decimal the user typed is bound in the bound form of a condition.
enum class TBoundDecimalWay : quint8 {
    Double, ///< as the double nearest to it, to a "?" (the engines not run here)
    /// as its exact text, to "cast(? as numeric)", which reads it as the engine reads the literal
    /// (SQLite, PostgreSQL)
    NumericCast,
    /// as its exact text, to "cast(? as decimal(M,D))" of the literal's own digits, or, where the
    /// literal is a double, to "cast(? as double)" (MySQL)
    DecimalCast,
};

/// How the values the user types are written.
struct TLiteralRules {
    TTextLiteralWay Text = TTextLiteralWay::Plain;
    TLikeEscapeWay LikeEscape = TLikeEscapeWay::Exclamation;
    /// The characters that LIKE reads as more than themselves in a pattern.
    std::u16string_view LikeSpecials = u"%_";
    /// The delimiter of a date written as typed.
    char16_t DateQuote = u'\'';
    TDateForm Dates = TDateForm::AsTyped;
    /// The most digits, and the most of them after the point, that the engine keeps of an exact
    /// decimal, when it silently cuts a longer one short or reads a decimal with an exponent as a
    /// double (MySQL: 65 and 30): a decimal within both is written without an exponent, which the
    /// engine reads exactly; any other as the double it is then compared as.
    std::optional<int> MostExactDigits{};
    std::optional<int> MostExactScale{};
    TBoundDecimalWay BoundDecimals = TBoundDecimalWay::Double;
};

/// Whether [...] quotes a name, and how a "]" stands inside one.
enum class TBracketNames : quint8 {
    None,    ///< "[" is a symbol (PostgreSQL's a[1])
    ToFirst, ///< a name runs to the first "]" (SQLite)
    Doubled, ///< a name runs to a "]" that is not doubled, "]]" standing for "]" (SQL Server)
};

/// How a database reads the text of a statement, beyond what every dialect shares: '...' texts
/// with the quote doubled, "..." and `...` names, -- line comments and /* */ comments.
struct TLexicalRules {
    bool NestedComments = false;        ///< /* /* */ */ nest (PostgreSQL)
    bool DollarQuotes = false;          ///< $$...$$ and $tag$...$tag$ texts (PostgreSQL)
    bool EscapeStrings = false;         ///< E'...' texts with backslash escapes (PostgreSQL)
    bool BackslashEscapes = false;      ///< a backslash escapes the next character in '...' and "..." (MySQL)
    bool DashCommentsNeedBlank = false; ///< "--" begins a comment only before a blank or control character (MySQL)
    bool HashComments = false;          ///< "#" begins a line comment outside texts (MySQL)
    bool OrOperators = false;           ///< "||" and "xor" join as loosely as "or" (MySQL)
    TBracketNames Brackets = TBracketNames::None;
    /// Every character beyond ASCII may stand in a plain name, blanks and signs too (SQLite,
    /// PostgreSQL, MySQL); elsewhere only letters and digits do.
    bool NonAsciiNames = false;
    /// "/*!" and MariaDB's "/*M!" comments hold SQL that the server runs, behind an optional
    /// version number (MySQL); the lexer gives them as comments, the check of locking clauses
    /// reads them.
    bool RunComments = false;
};

/// How the Database setting of a connection string is checked before a connection is tried.
enum class TDatabaseSetting : quint8 {
    AsGiven,      ///< not checked: the driver gets it as given
    SqliteFile,   ///< SQLite's file: required, and it must be there (SQLite would create it)
    DatabaseName, ///< the name of a database on the server: required
};

/// How the connect options of a connection string are checked before a connection is tried.
enum class TOptionsCheck : quint8 {
    AsGiven,       ///< not checked: the driver gets them as given
    Listed,        ///< only the options of TEngineRules::ListedOptions
    LibpqKeywords, ///< only the connection keywords that libpq lists
};

/// How a statement running on the engine is stopped from another thread.
enum class TCancelWay : quint8 {
    None,            ///< it cannot be: it runs to its end
    SqliteInterrupt, ///< interrupted on its handle; a progress handler stops one that had not started
    PostgresCancel,  ///< libpq's cancel request to the server
    KillQuery,       ///< KILL QUERY from a second connection of the same settings (MariaDB, MySQL)
};

/// How Qt's driver hands the engine the values bound to a statement's placeholders.
enum class TBoundValueWay : quint8 {
    Apart, ///< apart from the statement's text, which they can never become part of
    /// written into the text of an EXECUTE as string literals, escaped by the
    /// standard_conforming_strings the driver found when it connected (PostgreSQL): a session that
    /// turned the setting since reads them otherwise, so it is checked before each run
    EscapedByConnectSetting,
};

/// How a result left before its last row is let go.
enum class TAbandonWay : quint8 {
    Drop,           ///< the driver drops it
    PostgresCancel, ///< the server is sent a cancel request first: Qt's driver would read every row left
};

/// How the engine is asked, before a statement runs, whether it is one statement that only reads
/// and returns rows, by compiling it without running it.
enum class TStatementCheck : quint8 {
    None,             ///< it is not asked: a result without rows is refused after the fact
    SqlitePrepare,    ///< SQLite's prepare: one statement, read-only, with result columns
    PostgresDescribe, ///< libpq's prepare and description: one statement with result fields
    MySqlPrepare,     ///< the client library's statement prepare and its result metadata
};

/// How Qt's driver hands the engine the "?" placeholders of a prepared statement, which the
/// engine's own check must read the same way.
enum class TPlaceholderForm : quint8 {
    QuestionMarks, ///< as they are
    /// numbered $1, $2, ... by Qt's driver itself, every "?" outside '...', "..." and `...`, in
    /// comments and other texts too (PostgreSQL)
    DollarNumbers,
};

/// Whether a read runs in a read-only transaction, which stops what the check cannot show (a
/// data-modifying CTE, a function that writes, DML), and how long it lasts. A transaction keeps
/// the locks of what it read until it ends (ALTER TABLE of the table waits for them), so it lasts
/// no longer than the server has rows of the result left to send.
enum class TReadOnlyTransaction : quint8 {
    None, ///< no transaction of its own
    /// "start transaction read only", ended by "rollback" once the last row is read, or when the
    /// read is left before: the driver fetches the rows from the server as they are asked for, and
    /// the statement runs until then (PostgreSQL)
    UntilLastRow,
    /// the same, ended as soon as the statement has run: the driver holds the whole result by
    /// then (MariaDB, MySQL)
    UntilRun,
};

/// How the rows of a read are fetched.
enum class TReadWay : quint8 {
    OneStatement, ///< through one statement that stays open until its last row
    /// in batches, each a statement of its own that resumes behind the last row read, so that no
    /// statement locks writers out between them (SQLite, for a statement over one table)
    ResumedBatches,
};

/// How the socket of a connection to the engine's server is reached (to shut it down when the server
/// does not answer) and how it gets its keepalives (serverlink_p.h).
enum class TServerLink : quint8 {
    None,        ///< no socket the library reaches (a file, a driver it does not know)
    LibpqSocket, ///< PQsocket; the keepalives as libpq's keywords in the connect options
    MySqlSocket, ///< the client library's socket of the connection; the keepalives set on it
};

/// What the data layer needs of the engine behind a Qt driver: how its connection settings are
/// checked, and how a statement is checked, run, read and stopped on it.
struct TEngineRules {
    TDatabaseSetting Database = TDatabaseSetting::AsGiven;
    TOptionsCheck Options = TOptionsCheck::AsGiven;
    std::span<const QLatin1StringView> ListedOptions{};
    /// The driver's own connect-timeout option, which the ConnectTimeout setting is handed in;
    /// empty when the driver has none.
    QLatin1StringView TimeoutOption{};
    /// The port of the server when the settings give none; 0 for an engine that a failed
    /// connection does not name a host and port for (a file, an ODBC data source).
    int DefaultPort = 0;
    TStatementCheck Check = TStatementCheck::None;
    TPlaceholderForm Placeholders = TPlaceholderForm::QuestionMarks;
    TReadOnlyTransaction ReadOnly = TReadOnlyTransaction::None;
    /// Whether the engine's SELECT has clauses that lock the rows it reads (FOR UPDATE, FOR SHARE,
    /// LOCK IN SHARE MODE, ...), which the statement check looks for and refuses: a writer of
    /// those rows would wait for the lock, and the read for a writer's (MariaDB takes such locks
    /// in a read-only transaction too).
    bool LockingClauses = false;
    TReadWay Read = TReadWay::OneStatement;
    TBoundValueWay BoundValues = TBoundValueWay::Apart;
    TCancelWay Cancel = TCancelWay::None;
    TAbandonWay Abandon = TAbandonWay::Drop;
    TServerLink Link = TServerLink::None;
};

/// The description of one database.
struct TSqlDialect {
    TDatabaseType Type = SQLServer;
    /// The Qt SQL drivers whose engine this is; a driver belongs to one description at most.
    std::span<const QLatin1StringView> Drivers{};
    TNameRules Names{};
    TLiteralRules Literals{};
    TLexicalRules Lexis{};
    TEngineRules Engine{};
};

/// The description of Type.
const TSqlDialect &DialectOf(TDatabaseType Type);

/// The description whose Drivers hold DriverName, or none.
const TSqlDialect *DialectOfDriver(const QString &DriverName);

/// What the data layer does on the engine behind DriverName: the rules of its description, or for
/// a driver that no description names the defaults, which ask nothing of the engine.
const TEngineRules &EngineRulesOfDriver(const QString &DriverName);

} // namespace Gleaner
