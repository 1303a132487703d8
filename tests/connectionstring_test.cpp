/*
 * Checks the parser that turns a connection string, Key=Value items separated by semicolons, into
 * a settings struct, and its refusal of bad text. Each test runs a table of cases: accepted text
 * is compared with a complete settings value, refused text with a complete EDatabaseError message.
 * Comparing the whole struct also catches an item that lands in the wrong member or disturbs
 * another.
 */
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

TEST(connection_string, items_are_read_into_the_settings)
{
    // Expected values that leave out the last member take the struct's own default, so the number
    // itself has to be pinned here.
    EXPECT_EQ(TConnectionSettings().ConnectTimeout, 10);
    // Empty items are skipped, keys match in any case, and spaces around keys and values are
    // dropped while those inside a value stay. Quotes let a value hold semicolons, and a doubled
    // quote inside them stands for one. Only the first equals sign splits an item, so
    // Options=options=-csearch_path=s1 gives the value options=-csearch_path=s1.
    const struct {
        const char *Text;
        // Members in order: driver, database, host, port, user, options, connect timeout. A port
        // of -1 means none was given.
        TConnectionSettings Expected;
    } Cases[] = {
        {"Driver=QSQLITE;Database=GleanerTest.db", {"QSQLITE", "GleanerTest.db", {}, -1, {}, {}}},
        {"Driver=QPSQL;Host=/tmp/x;Port=55432;Database=gleaner_test;User=gleaner",
         {"QPSQL", "gleaner_test", "/tmp/x", 55432, "gleaner", {}}},
        {"  driver = QSQLITE ; DATABASE= 公司 数据.db ;", {"QSQLITE", "公司 数据.db", {}, -1, {}, {}}},
        {";;Driver=QSQLITE;;", {"QSQLITE", {}, {}, -1, {}, {}}},
        {R"(Driver=QPSQL;Options="connect_timeout=5;sslmode=disable")",
         {"QPSQL", {}, {}, -1, {}, "connect_timeout=5;sslmode=disable"}},
        {R"(Driver=QPSQL;Options = "a ""quoted"" word" ;User=u)", {"QPSQL", {}, {}, -1, "u", R"(a "quoted" word)"}},
        {"Driver=QPSQL;Options=options=-csearch_path=s1", {"QPSQL", {}, {}, -1, {}, "options=-csearch_path=s1"}},
        {R"(Driver=QSQLITE;Database="")", {"QSQLITE", {}, {}, -1, {}, {}}},
        {"Driver=QPSQL;Port=1", {"QPSQL", {}, {}, 1, {}, {}}},
        {"Driver=QPSQL;Port=65535", {"QPSQL", {}, {}, 65535, {}, {}}},
        {"Driver=QPSQL;connecttimeout=1", {"QPSQL", {}, {}, -1, {}, {}, 1}},
        {"Driver=QPSQL;ConnectTimeout=3600", {"QPSQL", {}, {}, -1, {}, {}, 3600}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // The case texts hold Chinese file names in UTF-8, which a Latin-1 conversion would
        // garble.
        EXPECT_EQ(ParseConnectionString(QString::fromUtf8(Case.Text)), Case.Expected);
    }
}

TEST(connection_string, bad_text_is_refused_with_what_is_wrong)
{
    // An empty Driver counts as missing. Items are numbered from 1, so the bare file name after
    // Driver is item 2. A repeated key is found whatever its case. The numbers 0, 65536 and 3601
    // lie just outside the accepted ranges, and 5432x shows that the whole value must be a number,
    // not just its start.
    const struct {
        const char *Text;
        const char *Message;
    } Cases[] = {
        {"", "Connection string: Driver is missing (for example Driver=QSQLITE)"},
        {"Database=x.db", "Connection string: Driver is missing (for example Driver=QSQLITE)"},
        {"Driver=", "Connection string: Driver is missing (for example Driver=QSQLITE)"},
        {"Driver=QSQLITE;GleanerTest.db", "Connection string: item 2 is not of the form Key=Value"},
        {"Driver=QSQLITE;=x", "Connection string: item 2 has no key before \"=\""},
        {"Driver=QSQLITE;Provider=Jet", "Connection string: unknown key \"Provider\" (known keys: Driver, "
                                        "Database, Host, Port, User, ConnectTimeout, Options)"},
        {"Driver=QSQLITE;driver=QPSQL", "Connection string: Driver is given twice"},
        {"Driver=QPSQL;Password=secret", "Connection string: a password may not be stored in it; PostgreSQL "
                                         "reads one from PGPASSWORD or ~/.pgpass"},
        {"Driver=QPSQL;pwd=secret", "Connection string: a password may not be stored in it; PostgreSQL "
                                    "reads one from PGPASSWORD or ~/.pgpass"},
        {"Driver=QPSQL;Port=0", "Connection string: Port must be a whole number from 1 to 65535"},
        {"Driver=QPSQL;Port=65536", "Connection string: Port must be a whole number from 1 to 65535"},
        {"Driver=QPSQL;Port=5432x", "Connection string: Port must be a whole number from 1 to 65535"},
        {"Driver=QPSQL;Port=", "Connection string: Port must be a whole number from 1 to 65535"},
        {"Driver=QPSQL;ConnectTimeout=0",
         "Connection string: ConnectTimeout must be a whole number of seconds from 1 to 3600"},
        {"Driver=QPSQL;ConnectTimeout=3601",
         "Connection string: ConnectTimeout must be a whole number of seconds from 1 to 3600"},
        {"Driver=QPSQL;ConnectTimeout=2.5",
         "Connection string: ConnectTimeout must be a whole number of seconds from 1 to 3600"},
        {R"(Driver=QPSQL;Options="a;b)", "Connection string: the quoted value of Options has no closing quote"},
        {R"(Driver=QPSQL;Options="a" b)", "Connection string: unexpected text after the quoted value of Options"},
    };
    // Whole messages: none of them may repeat the password that the text gives ("secret").
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_THROW_MSG(ParseConnectionString(QString::fromUtf8(Case.Text)), EDatabaseError, Case.Message);
    }
}

// A key is shown as it can be read: a NUL would end the message where it is shown as C text, and a
// megabyte would fill it.
TEST(connection_string, an_unknown_key_is_shown_escaped_and_shortened)
{
    // This list follows the key in the message, so the megabyte case also shows that a huge key
    // cannot crowd it out.
    const QString Known = QStringLiteral(" (known keys: Driver, Database, Host, Port, User, ConnectTimeout, Options)");
    const struct {
        // A short label for the trace, since the keys themselves hold a NUL, a line break or a
        // megabyte of text.
        const char *Name;
        QString Key;
        QString Shown;
    } Cases[] = {
        {"NUL", QStringLiteral("Pro") + QChar(0) + QStringLiteral("vider"), QStringLiteral("Pro\\u0000vider")},
        {"line break", QStringLiteral("Pro\nvider"), QStringLiteral("Pro\\u000Avider")},
        {"a megabyte", QStringLiteral("Provider") + QString(1 << 20, u'x') + QStringLiteral("End"),
         QStringLiteral("Provider") + QString(52, u'x') + u'…' + QString(16, u'x') + QStringLiteral("End")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_THROW_MSG(ParseConnectionString(QStringLiteral("Driver=QSQLITE;") + Case.Key + QStringLiteral("=1")),
                         EDatabaseError,
                         QStringLiteral("Connection string: unknown key \"") + Case.Shown + u'"' + Known);
    }
}

} // namespace
