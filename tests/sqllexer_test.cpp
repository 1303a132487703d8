// The lexer of SQL text under each database's lexical rules: where texts, quoted names and
// comments begin and end, and what the words, numbers and symbols between them are.
#include "gleaner/platform/sql/sqllexer_p.h"
#include "support/qtprinters.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// The returned words are the prefixes in the expected lists below. The switch has no default,
// which lets a compiler warn when an enumerator is missing; "?" is reached only by a value without
// a case.
const char *KindName(TSqlTokenKind Kind)
{
    switch (Kind) {
    case TSqlTokenKind::Comment:
        return "comment";
    case TSqlTokenKind::Word:
        return "word";
    case TSqlTokenKind::Number:
        return "number";
    case TSqlTokenKind::Text:
        return "text";
    case TSqlTokenKind::QuotedName:
        return "name";
    case TSqlTokenKind::Open:
        return "open";
    case TSqlTokenKind::Close:
        return "close";
    case TSqlTokenKind::Symbol:
        return "symbol";
    }
    return "?";
}

// Each token as "kind:text", "kind!:text" when it runs to the end unclosed.
QStringList Tokens(const QString &Statement, TDatabaseType Dialect)
{
    QStringList Tokens;
    TSqlLexer Lexer(Statement, DialectOf(Dialect).Lexis);
    // Next() fills Token and returns false once nothing is left. Begin and End bound a half-open
    // range of the statement, quotes and comment marks included, so the slice shows exactly what
    // the lexer took.
    for (TSqlToken Token; Lexer.Next(Token);)
        Tokens << QString::fromLatin1(KindName(Token.Kind))
                      + (Token.Closed ? QStringLiteral(":") : QStringLiteral("!:"))
                      + Statement.sliced(Token.Begin, Token.End - Token.Begin);
    return Tokens;
}

// Whole lists are compared, so a token too many or too few fails as well as a wrong one. Blanks
// give no token, and a line comment ends before its line feed.
TEST(sql_lexer, reads_each_dialect_by_its_own_rules)
{
    const struct {
        const char *Name;
        TDatabaseType Dialect;
        const char16_t *Statement;
        // In PostgreSQL a dollar quote is closed only by its own tag, so "$$" inside $t$...$t$ is
        // plain text, and a "$" within a word opens nothing. A backslash escapes only after E or e
        // as a word of its own: "name" also ends in "e", yet the text after it closes at the next
        // quote.
        QStringList Expected;
    } Cases[] = {
        {"shared quotes and comments",
         SQLServer,
         u"select [a b],\"c\"\"d\", `e` -- x?\n/* y */'it''s'",
         {"word:select", "name:[a b]", "symbol:,", "name:\"c\"\"d\"", "symbol:,", "name:`e`", "comment:-- x?",
          "comment:/* y */", "text:'it''s'"}},
        {"numbers, names and symbols",
         SQLServer,
         u"f(1.5e-3, .5, 0x1F, t.a, @v, #t, a$b) <= ?",
         {"word:f",   "open:(",   "number:1.5e-3", "symbol:,", "number:.5", "symbol:,", "number:0x1F",
          "symbol:,", "word:t",   "symbol:.",      "word:a",   "symbol:,",  "word:@v",  "symbol:,",
          "word:#t",  "symbol:,", "word:a$b",      "close:)",  "symbol:<",  "symbol:=", "symbol:?"}},
        {"no escapes and no nesting",
         SQLServer,
         u"'a\\' /* a /* b */ $$x$$",
         {"text:'a\\'", "comment:/* a /* b */", "word:$$x$$"}},
        {"non-ASCII letters in names, other characters apart",
         SQLServer,
         u"名字€x",
         {"word:名字", "symbol:€", "word:x"}},
        {"unclosed text and comment", SQLServer, u"'abc", {"text!:'abc"}},
        {"unclosed comment", Oracle, u"a /* b", {"word:a", "comment!:/* b"}},
        {"brackets without names", Oracle, u"a[1]", {"word:a", "symbol:[", "number:1", "symbol:]"}},
        // PostgreSQL: dollar quotes, E'...' texts, nested comments, array brackets
        {"dollar quotes",
         PostgreSQL,
         u"$$it's ?$$ $t$a$$b$t$ $1 a$b$",
         {"text:$$it's ?$$", "text:$t$a$$b$t$", "word:$1", "word:a$b$"}},
        {"E texts",
         PostgreSQL,
         u"E'it\\'s' e'\\\\' name'\\'",
         {"word:E", "text:'it\\'s'", "word:e", "text:'\\\\'", "word:name", "text:'\\'"}},
        {"nested comments", PostgreSQL, u"/* a /* ? */ b */ c", {"comment:/* a /* ? */ b */", "word:c"}},
        {"array brackets", PostgreSQL, u"a[?]", {"word:a", "symbol:[", "symbol:?", "symbol:]"}},
        {"any character beyond ASCII in names", PostgreSQL, u"a€\u00A0b", {"word:a€\u00A0b"}},
        // MySQL: # comments, backslashes in '...' and "...", -- only before a blank
        {"hash comments", MySQL, u"a#b ?\nc", {"word:a", "comment:#b ?", "word:c"}},
        {"backslash escapes", MySQL, u"'it\\'s' \"\\\"\" `a\\`", {"text:'it\\'s'", "name:\"\\\"\"", "name:`a\\`"}},
        {"-- without a blank", MySQL, u"1--2 -- c", {"number:1", "symbol:-", "symbol:-", "number:2", "comment:-- c"}},
        // SQLite: [...] names, any character beyond ASCII in names
        {"SQLite names", SQLite, u"[a]]b] €x", {"name:[a]", "symbol:]", "word:b", "symbol:]", "word:€x"}},
        {"doubled brackets", SQLServer, u"[a]]b]", {"name:[a]]b]"}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Tokens(QString::fromUtf16(Case.Statement), Case.Dialect), Case.Expected);
    }
}

// What SkipToMark passes over is what a walk inside parentheses needs nothing of; the marks it
// stops at begin the same tokens as a walk from token to token finds.
TEST(sql_lexer, skipping_to_the_next_mark_stops_where_texts_comments_and_parentheses_begin)
{
    // Expected is the first token read after the skip, or null where the skip reaches the end. "/"
    // is a stop even as plain division, since it may begin a comment. In the case with E, the skip
    // passes over the letter, and the text behind it must still be read with backslash escapes.
    const struct {
        TDatabaseType Dialect;
        const char16_t *Statement;
        const char *Expected;
    } Cases[] = {
        {SQLServer, u"a + b.c >= 12 and d 'x'", "text:'x'"},
        {SQLServer, u"a + b -- c", "comment:-- c"},
        {SQLServer, u"a + b / c", "symbol:/"},
        {SQLServer, u"a + b [x]", "name:[x]"},
        {SQLServer, u"abcdefghijklmnopqrstuvwxyz )", "close:)"},
        {PostgreSQL, u"a = $$x$$", "text:$$x$$"},
        {PostgreSQL, u"a = E'\\''", "text:'\\''"},
        {MySQL, u"a = b # c", "comment:# c"},
        {SQLServer, u"a = b", nullptr},
    };
    for (const auto &Case : Cases) {
        const QString Statement = QString::fromUtf16(Case.Statement);
        SCOPED_TRACE(Statement.toStdString());
        TSqlLexer Lexer(Statement, DialectOf(Case.Dialect).Lexis);
        // Called before any token is read, so it starts at the beginning of the statement. It
        // returns nothing; where it stopped shows only in what Next() gives.
        Lexer.SkipToMark();
        TSqlToken Token;
        if (!Case.Expected) {
            EXPECT_FALSE(Lexer.Next(Token));
            continue;
        }
        // An assertion that ends the test, because the slice below would otherwise use the
        // positions of a token that was never read.
        ASSERT_TRUE(Lexer.Next(Token));
        EXPECT_EQ(QString::fromLatin1(KindName(Token.Kind)) + u':'
                      + Statement.sliced(Token.Begin, Token.End - Token.Begin),
                  QString::fromLatin1(Case.Expected));
    }
}

} // namespace
