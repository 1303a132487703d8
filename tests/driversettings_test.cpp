/*
 * Checks how the text of a connection string becomes settings that a database driver can be given.
 * Each text goes through ParseConnectionString, and CheckDriverSettings then either throws an
 * EDatabaseError with an exact message or lets the settings pass. For settings that pass,
 * DriverConnectOptions builds the option string, which is compared whole, order included. The
 * tests are tables of cases run in a loop, and each case is traced so that a failure tells which
 * row it came from.
 */
#include "gleaner/platform/data/driversettings_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

TEST(driver_settings, what_a_known_driver_would_pass_over_is_refused_naming_it)
{
    // The rows go from a missing Database (blanks alone count as missing) over unknown option
    // names to options that repeat a setting with a key of its own, and end with Options that
    // libpq cannot parse. Names must match whole: SOCKET is refused although UNIX_SOCKET is known.
    // Where an unknown keyword stands decides the message: as an item of its own after a semicolon
    // it is named, but after a blank inside an item, as in "sslmode=require no_such_keyword=1",
    // the text is reported as unreadable for libpq.
    const struct {
        // Options that hold semicolons stand in double quotes, since a bare semicolon would end
        // the key's value; the raw string literals spare escaping those quotes.
        const char *Text;
        const char *Message;
    } Cases[] = {
        {"Driver=QSQLITE", "Connection string: Database is missing: QSQLITE needs the database file"},
        {"Driver=QSQLITE;Database=  ", "Connection string: Database is missing: QSQLITE needs the database file"},
        {"Driver=QPSQL;Host=db", "Connection string: Database is missing: QPSQL needs the database name"},
        {"Driver=QMYSQL;User=u", "Connection string: Database is missing: QMYSQL needs the database name"},
        {"Driver=QMARIADB", "Connection string: Database is missing: QMARIADB needs the database name"},
        {R"(Driver=QSQLITE;Database=a.db;Options="QSQLITE_BUSY_TIMEOUT=5;QSQLITE_OPEN_READ_ONLY")",
         "Connection string: QSQLITE does not know the option \"QSQLITE_OPEN_READ_ONLY\" (known options: "
         "QSQLITE_BUSY_TIMEOUT, QSQLITE_OPEN_READONLY, QSQLITE_OPEN_URI, QSQLITE_ENABLE_SHARED_CACHE, "
         "QSQLITE_ENABLE_REGEXP, QSQLITE_NO_USE_EXTENDED_RESULT_CODES)"},
        {R"(Driver=QPSQL;Database=d;Options="sslmode=require;no_such_keyword=1")",
         "Connection string: QPSQL does not know the option \"no_such_keyword\" (it takes libpq's connection "
         "keywords)"},
        {R"(Driver=QMYSQL;Database=d;Options="UNIX_SOCKET=/s;SOCKET=/s")",
         "Connection string: QMYSQL does not know the option \"SOCKET\" (known options: CLIENT_COMPRESS, "
         "CLIENT_FOUND_ROWS, CLIENT_IGNORE_SPACE, CLIENT_INTERACTIVE, CLIENT_NO_SCHEMA, CLIENT_ODBC, CLIENT_SSL, "
         "UNIX_SOCKET, MYSQL_OPT_RECONNECT, MYSQL_OPT_READ_TIMEOUT, MYSQL_OPT_WRITE_TIMEOUT, SSL_KEY, SSL_CERT, "
         "SSL_CA, SSL_CAPATH, SSL_CIPHER)"},
        {R"(Driver=QPSQL;Database=d;Options="connect_timeout=5;sslmode=require")",
         "Connection string: the connect timeout is given as ConnectTimeout, not as the option connect_timeout"},
        {"Driver=QMYSQL;Database=d;Options=MYSQL_OPT_CONNECT_TIMEOUT=5",
         "Connection string: the connect timeout is given as ConnectTimeout, not as the option "
         "MYSQL_OPT_CONNECT_TIMEOUT"},
        {"Driver=QPSQL;Database=d;Options=password=secret",
         "Connection string: a password may not be stored in it, not in Options either"},
        // libpq splits at blanks as well, and a later keyword overrides what the keys set.
        {R"(Driver=QPSQL;Database=d;Options="sslmode=require password=secret")",
         "Connection string: a password may not be stored in it, not in Options either"},
        {R"(Driver=QPSQL;Database=d;Options="application_name=x   sslpassword = 'se cret'")",
         "Connection string: a password may not be stored in it, not in Options either"},
        {"Driver=QPSQL;Database=d;Options=dbname=postgres",
         "Connection string: the database is given as Database, not as the option dbname"},
        {R"(Driver=QPSQL;Database=d;Options="sslmode=disable dbname='other db'")",
         "Connection string: the database is given as Database, not as the option dbname"},
        {R"(Driver=QPSQL;Database=d;Host=db;Options="application_name='a b' host=elsewhere")",
         "Connection string: the host is given as Host, not as the option host"},
        {"Driver=QPSQL;Database=d;Options=port=5433",
         "Connection string: the port is given as Port, not as the option port"},
        {"Driver=QPSQL;Database=d;Options=user=postgres",
         "Connection string: the user is given as User, not as the option user"},
        {R"(Driver=QPSQL;Database=d;Options="sslmode=require connect_timeout=100")",
         "Connection string: the connect timeout is given as ConnectTimeout, not as the option connect_timeout"},
        {R"(Driver=QPSQL;Database=d;Options="sslmode=require secret")",
         "Connection string: libpq cannot read Options: write them as keyword=value items separated by semicolons, "
         "a value that holds blanks in single quotes"},
        {R"(Driver=QPSQL;Database=d;Options="sslmode=require no_such_keyword=1")",
         "Connection string: libpq cannot read Options: write them as keyword=value items separated by semicolons, "
         "a value that holds blanks in single quotes"},
        {R"(Driver=QPSQL;Database=d;Options="application_name='not closed")",
         "Connection string: libpq cannot read Options: write them as keyword=value items separated by semicolons, "
         "a value that holds blanks in single quotes"},
    };
    // Whole messages: none of them may repeat the password that the text gives ("secret").
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // Parsing happens inside the macro too, so the expected error may come from either of the
        // two calls.
        EXPECT_THROW_MSG(CheckDriverSettings(ParseConnectionString(QString::fromUtf8(Case.Text))), EDatabaseError,
                         Case.Message);
    }
}

TEST(driver_settings, settings_a_driver_takes_pass_and_get_the_connect_timeout)
{
    // Without ConnectTimeout the timeout is 10, as the first QPSQL row shows, and it is appended
    // last under the driver's own option name: connect_timeout for QPSQL,
    // MYSQL_OPT_CONNECT_TIMEOUT for QMYSQL and QMARIADB. QSQLITE gets none. An item whose keywords
    // are separated by blanks is passed on unsplit, quotes included, and a value may itself hold
    // an equals sign, as options=-csearch_path=s does. The QODBC row has no Database and still
    // passes, because that rule is applied to known drivers only.
    const struct {
        const char *Text;
        const char *Options;
    } Cases[] = {
        {"Driver=QSQLITE;Database=a.db", ""},
        {R"(Driver=QSQLITE;Database=:memory:;Options="QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=100")",
         "QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=100"},
        // libpq's keepalives first, so that the host's own keywords, later, win.
        {"Driver=QPSQL;Database=d",
         "keepalives_idle=30;keepalives_interval=10;keepalives_count=3;tcp_user_timeout=60000;connect_timeout=10"},
        {R"(Driver=QPSQL;Database=d;ConnectTimeout=3;Options="sslmode=disable;options=-csearch_path=s")",
         "keepalives_idle=30;keepalives_interval=10;keepalives_count=3;tcp_user_timeout=60000;"
         "sslmode=disable;options=-csearch_path=s;connect_timeout=3"},
        {R"(Driver=QPSQL;Database=d;Options="application_name='my app' sslmode=disable")",
         "keepalives_idle=30;keepalives_interval=10;keepalives_count=3;tcp_user_timeout=60000;"
         "application_name='my app' sslmode=disable;connect_timeout=10"},
        {R"(Driver=QMYSQL;Database=d;Options="UNIX_SOCKET=/tmp/s;CLIENT_COMPRESS")",
         "UNIX_SOCKET=/tmp/s;CLIENT_COMPRESS;MYSQL_OPT_CONNECT_TIMEOUT=10"},
        {"Driver=QMARIADB;Database=d;ConnectTimeout=3600", "MYSQL_OPT_CONNECT_TIMEOUT=3600"},
        // A driver Gleaner does not know gets its settings as given.
        {"Driver=QODBC;Options=ANYTHING=1", "ANYTHING=1"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // Parsed outside the expectations, so that the check and the option string below work on
        // the same settings; an exception here fails the test at once.
        const TConnectionSettings Settings = ParseConnectionString(QString::fromUtf8(Case.Text));
        EXPECT_NO_THROW(CheckDriverSettings(Settings));
        // An exact comparison, because order carries meaning: for libpq a later keyword overrides
        // an earlier one.
        EXPECT_EQ(DriverConnectOptions(Settings), QString::fromUtf8(Case.Options));
    }
}

// An option's name is shown as it can be read: a NUL would end the message where it is shown as
// C text, and a megabyte would fill it.
TEST(driver_settings, an_unknown_option_is_shown_escaped_and_shortened)
{
    // The options are QStrings and not C text as in the tables above, because a C string would end
    // at the NUL and the X behind it would be lost.
    const struct {
        const char *Name;
        QString Option;
        QString Shown;
    } Cases[] = {
        {"NUL", QStringLiteral("QSQLITE_") + QChar(0) + QStringLiteral("X"), QStringLiteral("QSQLITE_\\u0000X")},
        {"a megabyte", QString(1 << 20, u'X'), QString(60, u'X') + u'…' + QString(19, u'X')},
    };
    for (const auto &Case : Cases) {
        // The trace uses a short label, as the option itself would put the NUL or the megabyte
        // into the test's output.
        SCOPED_TRACE(Case.Name);
        // The list of known options must still follow the shown name in full, which proves that
        // neither the NUL nor the length cuts off the rest of the message.
        EXPECT_THROW_MSG(
            CheckDriverSettings(
                ParseConnectionString(QStringLiteral("Driver=QSQLITE;Database=a.db;Options=") + Case.Option)),
            EDatabaseError,
            QStringLiteral("Connection string: QSQLITE does not know the option \"") + Case.Shown
                + QStringLiteral("\" (known options: QSQLITE_BUSY_TIMEOUT, QSQLITE_OPEN_READONLY, QSQLITE_OPEN_URI, "
                                 "QSQLITE_ENABLE_SHARED_CACHE, QSQLITE_ENABLE_REGEXP, "
                                 "QSQLITE_NO_USE_EXTENDED_RESULT_CODES)"));
    }
}

} // namespace
