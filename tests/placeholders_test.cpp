// The "?" placeholders of a statement as each database finds them, and the statement in the form
// whose placeholders Qt's driver finds in the same places.
#include "gleaner/platform/data/placeholders_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Positions count from 0. In the first case the "?" at 3, 7, 11 and 15 are quoted and those at 21
// and 26 stand in comments, which leaves 0 and 31.
TEST(placeholder_positions, only_the_placeholders_outside_texts_names_and_comments_count)
{
    const struct {
        const char *Name;
        // Decides how the same characters are read. $$?$$ is one text to PostgreSQL, whose case
        // gives only 13, while SQLite sees plain characters and counts the "?" at 2 as well as the
        // one at 6. [?] is a quoted name to SQLServer, but in PostgreSQL's a[?] the "?" at 2
        // counts.
        TDatabaseType Dialect;
        const char *Statement;
        QList<qsizetype> Expected;
    } Cases[] = {
        {"texts, names and comments", SQLServer, "? '?' \"?\" `?` [?] -- ?\n/* ? */ ?", {0, 31}},
        {"a quote inside a comment", SQLServer, "/* it's */ ? -- don't\n?", {11, 22}},
        {"brackets where they quote nothing", PostgreSQL, "a[?] = ?", {2, 7}},
        {"dollar quotes and E texts", PostgreSQL, "$$?$$ E'\\'?' ?", {13}},
        {"nested comments", PostgreSQL, "/* /* ? */ ? */ ?", {16}},
        {"hash comments and backslashes", MySQL, "# ?\n'\\'?' \"\\\"?\" ?", {16}},
        {"-- only before a blank", MySQL, "1--?", {3}},
        {"no dollar quotes elsewhere", SQLite, "$$?$$ ?", {2, 6}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PlaceholderPositions(QString::fromUtf8(Case.Statement), DialectOf(Case.Dialect).Lexis),
                  Case.Expected);
    }
}

// Qt's PostgreSQL driver numbers every "?" outside '...', "..." and `...` itself: comments lose
// the characters it would misread, and a text it would misread is refused.
TEST(bindable_statement, comments_lose_what_a_driver_that_numbers_the_placeholders_misreads)
{
    const TSqlDialect &Postgres = DialectOf(PostgreSQL);
    // Each misread character in a comment becomes one blank, so the length stays the same and
    // nothing after it moves: "why? it's" turns into "why  it s". The comment marks stay, nested
    // ones included.
    const struct {
        const char *Statement;
        const char *Expected;
    } Cases[] = {
        {"select 1 /* why? it's \"so\" `x` */ where a = ? -- or '?'\n and b = ?",
         "select 1 /* why  it s  so   x  */ where a = ? -- or    \n and b = ?"},
        {"select 1 /* a /* ? */ ? */ where a = ?", "select 1 /* a /*   */   */ where a = ?"},
        {"select 'it''s ?', \"a\"\"?\", E'\\\\', $$ $$, $t$a$t$ where a = ?",
         "select 'it''s ?', \"a\"\"?\", E'\\\\', $$ $$, $t$a$t$ where a = ?"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Statement);
        // The last case comes back unchanged: a driver that knows only the plain quotes finds the
        // same ends in 'it''s ?' and in E'\\', and its dollar texts hold neither a quote nor a
        // "?".
        EXPECT_EQ(BindableStatement(QString::fromUtf8(Case.Statement), Postgres), QString::fromUtf8(Case.Expected));
    }

    // The text as the message shows it, from its first quote.
    const struct {
        // Blanks cannot help here, as they would change the value of the text. $$a?b$$ holds a "?"
        // that would be numbered, $t$it's$t$ a quote that would seem to open a text, and E'it\'s'
        // an escaped quote that would seem to end one.
        const char *Text;
        const char *Shown;
    } Refused[] = {{"$$a?b$$", "$$a?b$$"}, {"$t$it's$t$", "$t$it's$t$"}, {"E'it\\'s'", "'it\\'s'"}};
    for (const auto &Case : Refused) {
        SCOPED_TRACE(Case.Text);
        EXPECT_THROW_MSG(
            BindableStatement(QStringLiteral("select %1 where a = ?").arg(QString::fromUtf8(Case.Text)), Postgres),
            EDatabaseError,
            QStringLiteral("Cannot bind values to the statement: its driver would misread the text %1, "
                           "taking a \"?\" inside for a placeholder or a quote inside for its end. "
                           "Write the text as '...' with each quote inside doubled")
                .arg(QString::fromUtf8(Case.Shown)));
    }
}

TEST(bindable_statement, the_other_drivers_get_the_statement_as_it_is)
{
    // Holds what is refused or blanked for PostgreSQL: a "?" in a dollar text, and a "?" and a
    // single quote in a comment. Equality shows that for these five dialects even the comment
    // stays untouched.
    const QString Statement = QStringLiteral("select $$?$$ /* why? it's */ where a = ? # ?");
    for (const TDatabaseType Dialect : {SQLServer, Access, Oracle, SQLite, MySQL}) {
        SCOPED_TRACE(KeyOf(Dialect));
        EXPECT_EQ(BindableStatement(Statement, DialectOf(Dialect)), Statement);
    }
}

} // namespace
