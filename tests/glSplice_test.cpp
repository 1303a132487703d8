/*
 * Pins down, as exact texts, how MergeCondition splices a search condition into a finished SQL
 * statement and how FindOccurrence counts positions. Most tests pass tables of statement,
 * condition and expected result to ExpectMerges, which calls the two-argument MergeCondition; the
 * dialect test calls the three-argument form itself. Results are compared to the last blank, so
 * the tables also fix where blanks and parentheses go. The tests handle strings alone and share no
 * state, so their order does not matter.
 */
#include "gleaner/component/glSplice.h"
#include "support/throwsmessage.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

struct TMergeCase {
    const char *Statement;
    const char *Condition;
    const char *Expected;
};

void ExpectMerges(const std::vector<TMergeCase> &Cases)
{
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Statement);
        // The left side is a std::string, so Expected is compared by content; two char pointers
        // would be compared by address.
        EXPECT_EQ(MergeCondition(QString::fromUtf8(Case.Statement), QString::fromUtf8(Case.Condition)).toStdString(),
                  Case.Expected);
    }
}

// The inserted text is a blank, "where" or "and", the condition in parentheses of its own, and a
// blank. It goes right in front of the clause that must follow, so "from T order by X" becomes
// "from T " + " where (...) " + "order by X", hence the two blanks before WHERE. The condition
// keeps its own outer blanks.
TEST(merge_condition, statements_read_literally_keep_their_result)
{
    // An ORDER BY inside a sub-query is passed over: in the row with two of them the condition
    // goes before the outer "order by x.a".
    ExpectMerges({
        {"select * from T order by X", "(Name = 'x')", "select * from T  where ((Name = 'x')) order by X"},
        {"select * from T where a=1 order by X", "(Name = 'x')",
         "select * from T where a=1  and ((Name = 'x')) order by X"},
        {"select * from T", "(Name = 'x')", "select * from T where ((Name = 'x')) "},
        {"select * from (select top 5 * from A order by a) x, (select top 5 * from B order by b) y order by x.a", "b=2",
         "select * from (select top 5 * from A order by a) x, (select top 5 * from B order by b) y  where (b=2) order by x.a"},
        {"order by X", "b=2", " where (b=2) order by X"},
        {"select * from CompanyInfo order by CompanyID", "   (CompanyInfo.CompanyName like '%科技%')  ",
         "select * from CompanyInfo  where (   (CompanyInfo.CompanyName like '%科技%')  ) order by CompanyID"},
    });
}

TEST(merge_condition, keywords_are_found_as_the_database_reads_them)
{
    // With both GROUP BY and ORDER BY present the condition goes before GROUP BY, since SQL wants
    // WHERE ahead of both. It also goes in front of a trailing "--" comment; behind it on the same
    // line, the condition would be part of the comment.
    ExpectMerges({
        {"select * from T where a=1 ORDER BY X", "b=2", "select * from T where a=1  and (b=2) ORDER BY X"},
        {"select somewhere from T order by X", "b=2", "select somewhere from T  where (b=2) order by X"},
        {"select * from (select top 5 * from A order by a) x", "b=2",
         "select * from (select top 5 * from A order by a) x where (b=2) "},
        {"select a, count(*) from T group by a order by a", "b=2",
         "select a, count(*) from T  where (b=2) group by a order by a"},
        {"select * from T where s = 'order by' order by X", "b=2",
         "select * from T where s = 'order by'  and (b=2) order by X"},
        {"select a from T where x=1 union select a from U order by a", "b=2",
         "select a from T where x=1 union select a from U  where (b=2) order by a"},
        {"select * from T -- newest first", "b=2", "select * from T  where (b=2) -- newest first"},
    });
}

// Statements with something left open are merged too. An unterminated block comment runs to the
// end, so the condition goes in front of it. An unclosed parenthesis leaves the end of the text as
// the place, or the start of a comment that ends the text.
TEST(merge_condition, quotes_comments_and_words_that_only_look_like_keywords)
{
    ExpectMerges({
        // quoted names and texts hide keywords; a doubled quote stays inside
        {"select \"where\", [order by], `group by` from T", "b=2",
         "select \"where\", [order by], `group by` from T where (b=2) "},
        {"select * from T where s = 'it''s order by' order by X", "b=2",
         "select * from T where s = 'it''s order by'  and (b=2) order by X"},
        // comments hide keywords; a trailing block comment or ";" stays behind the condition
        {"select * from T /* where */ order by X", "b=2", "select * from T /* where */  where (b=2) order by X"},
        {"select * from T;", "b=2", "select * from T where (b=2) ;"},
        {"select * from T where a=1 ; -- done\n", "b=2", "select * from T where a=1  and (b=2) ; -- done\n"},
        {"select * from T -- note\nwhere a=1", "b=2", "select * from T -- note\nwhere a=1 and (b=2) "},
        {"select * from T /* unterminated", "b=2", "select * from T  where (b=2) /* unterminated"},
        // inside parentheses quotes and comments still count; text after a comment ends its run
        {"select * from T where (s = ')' or s = '(') order by X", "b=2",
         "select * from T where (s = ')' or s = '(')  and (b=2) order by X"},
        {"select * from T where (a = 1 -- one)\n or a = 2) order by X", "b=2",
         "select * from T where (a = 1 -- one)\n or a = 2)  and (b=2) order by X"},
        {"select * from T where (a = 1 -- one\n or a = 2", "b=2",
         "select * from T where (a = 1 -- one\n or a = 2 and (b=2) "},
        {"select * from T where (a = 1 -- one\n", "b=2", "select * from T where (a = 1  and (b=2) -- one\n"},
        // names in other scripts are words; U+3000 is a blank
        {"select 公司\u3000from 表 order by 公司", "b=2", "select 公司\u3000from 表  where (b=2) order by 公司"},
        // whole words only, in any letter case, with any blanks between two words
        {"select orders, forum, limited from T", "b=2", "select orders, forum, limited from T where (b=2) "},
        {"SELECT * FROM T WHERE a=1 Order\n\t By X", "b=2", "SELECT * FROM T WHERE a=1  and (b=2) Order\n\t By X"},
        // words in front of FROM name columns, not clauses
        {"select limit, offset from T order by limit", "b=2",
         "select limit, offset from T  where (b=2) order by limit"},
        // other clauses that must follow WHERE
        {"select * from T limit 10", "b=2", "select * from T  where (b=2) limit 10"},
        {"select * from T where a=1 for update", "b=2", "select * from T where a=1  and (b=2) for update"},
        {"select * from T start with p is null connect by prior id = p", "b=2",
         "select * from T  where (b=2) start with p is null connect by prior id = p"},
        // a WHERE of an earlier block does not count for the last one
        {"select a from T where x=1 except select a from U", "b=2",
         "select a from T where x=1 except select a from U where (b=2) "},
        {"select a from T where x in (select y from U where z=1 order by y)", "b=2",
         "select a from T where x in (select y from U where z=1 order by y) and (b=2) "},
    });
}

// Window, Offset, Limit and Minus can be column names as well as keywords, so their neighbours
// decide. In "a = 1 and Offset > 2 order by Limit" one stands behind AND and the other behind BY,
// so both are columns. Taking Offset for a clause would cut the WHERE apart after "and".
TEST(merge_condition, keywords_count_only_where_a_clause_can_start)
{
    // In "order by a limit 5 offset 2" three clauses count and the earliest gives the place. In
    // "limit -1" the minus must not be read as a subtraction: LIMIT would then be a column and the
    // condition would land too far back.
    ExpectMerges({
        // columns named like clauses, behind WHERE, AND, OR, BY, "," "(" or an operator
        {"select * from T where Window = 1", "b=2", "select * from T where Window = 1 and (b=2) "},
        {"select * from T where a = 1 and Offset > 2 order by Limit", "b=2",
         "select * from T where a = 1 and Offset > 2  and (b=2) order by Limit"},
        {"select Minus, a from T where Minus = 3", "b=2", "select Minus, a from T where Minus = 3 and (b=2) "},
        {"select a - Minus from T order by a, Offset", "b=2",
         "select a - Minus from T  where (b=2) order by a, Offset"},
        {"select * from T where (Limit) = 1 or -Window < 0", "b=2",
         "select * from T where ((Limit) = 1 or -Window < 0) and (b=2) "},
        // and in front of an operator, "." or ","
        {"select * from T join U on Window.a = 1", "b=2", "select * from T join U on Window.a = 1 where (b=2) "},
        {"select a Offset, b from T", "b=2", "select a Offset, b from T where (b=2) "},
        {"select * from T where a = 1 order by a limit 5 offset 2", "b=2",
         "select * from T where a = 1  and (b=2) order by a limit 5 offset 2"},
        // a sign behind LIMIT or OFFSET belongs to its number
        {"select * from T limit -1 offset 5", "b=2", "select * from T  where (b=2) limit -1 offset 5"},
        {"select * from T offset +5", "b=2", "select * from T  where (b=2) offset +5"},
        // "*" is all columns where an operand is due
        {"select t.*, * from T t window w as (order by a)", "b=2",
         "select t.*, * from T t  where (b=2) window w as (order by a)"},
        // a statement that begins with a clause takes the WHERE in front of it
        {"order by X", "b=2", " where (b=2) order by X"},
    });
}

// AND binds tighter than OR, so "where a=1 or b=2 and (c=3)" would let a row with a=1 and c=4
// through. With "(a=1 or b=2) and (c=3)" that row is left out, as the condition narrows the whole
// WHERE.
TEST(merge_condition, an_or_in_the_where_is_put_in_parentheses)
{
    // The added pair encloses the WHERE's content without its outer blanks and trailing comments.
    // The row with "-- two" shows why: a closing parenthesis at the end of that comment would be
    // swallowed by it, so it stands in front, while " and (c=3) " follows the line break that ends
    // the comment.
    ExpectMerges({
        {"select * from T where a=1 or b=2 order by X", "c=3",
         "select * from T where (a=1 or b=2)  and (c=3) order by X"},
        {"select * from T WHERE a=1 OR b=2", "c=3", "select * from T WHERE (a=1 OR b=2) and (c=3) "},
        {"select * from T where\n  a=1 -- one\n  or b=2 -- two\ngroup by a", "c=3",
         "select * from T where\n  (a=1 -- one\n  or b=2) -- two\n and (c=3) group by a"},
        {"select * from T where a=1 or b=2 /* both */;", "c=3",
         "select * from T where (a=1 or b=2)  and (c=3) /* both */;"},
        // an "or" in parentheses, in a text, behind the clause or in an earlier block does not count
        {"select * from T where (a=1 or b=2) order by X", "c=3",
         "select * from T where (a=1 or b=2)  and (c=3) order by X"},
        {"select * from T where s = 'x or y' and a in (select a from U where p or q)", "c=3",
         "select * from T where s = 'x or y' and a in (select a from U where p or q) and (c=3) "},
        {"select a from T where a=1 group by a having a=1 or a=2", "c=3",
         "select a from T where a=1  and (c=3) group by a having a=1 or a=2"},
        {"select a from T where a=1 or a=2 union select a from U where b=1", "c=3",
         "select a from T where a=1 or a=2 union select a from U where b=1 and (c=3) "},
        {"select a from T where orders = 1 or_else", "c=3", "select a from T where orders = 1 or_else and (c=3) "},
        // without an "or" the WHERE stays as it is
        {"select * from T where a=1 and b=2 order by X", "c=3",
         "select * from T where a=1 and b=2  and (c=3) order by X"},
    });
}

// The last query decides, not the end of the statement: an ORDER BY or LIMIT behind the closing
// parenthesis changes nothing, and neither does a leading comment.
TEST(merge_condition, a_last_query_that_takes_no_where_is_refused)
{
    // The message names a way out: as a sub-query the parenthesized union stands inside an outer
    // SELECT, which can take a WHERE. The last row of this test merges into that form.
    const QString InParentheses = QStringLiteral(
        "Cannot add the search condition: the last query of the statement stands in parentheses, where no "
        "WHERE can follow it. Select from the statement as a sub-query instead: select * from (...) as T");
    const QString Values = QStringLiteral(
        "Cannot add the search condition: the last query of the statement is a VALUES list, "
        "which takes no WHERE");
    const struct {
        const char *Statement;
        // Refers to one of the two texts above, so they must stay declared before the table and
        // live as long as it.
        const QString &Message;
    } Cases[] = {
        {"(select a from T) union (select a from U) order by a", InParentheses},
        {"select a from T union all (select a from U)", InParentheses},
        {"/* note */ (select a from T)", InParentheses},
        {"select a from T UNION DISTINCT (select a from U) limit 3", InParentheses},
        {"select 1 union values (2), (3)", Values},
        {"VALUES (1)", Values},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Statement);
        EXPECT_THROW_MSG(MergeCondition(QString::fromUtf8(Case.Statement), QStringLiteral("b=2")), ESpliceError,
                         Case.Message);
        // Nothing is spliced, so nothing can be wrong.
        EXPECT_EQ(MergeCondition(QString::fromUtf8(Case.Statement), QString()), QString::fromUtf8(Case.Statement));
    }
    // A parenthesized query in front of the last one, or inside it, is no reason.
    ExpectMerges({
        {"(select a from T) union select a from U order by a", "b=2",
         "(select a from T) union select a from U  where (b=2) order by a"},
        {"select * from ((select a from T) union (select a from U)) x", "b=2",
         "select * from ((select a from T) union (select a from U)) x where (b=2) "},
    });
}

// The dialect decides where a text or comment ends, and so which keywords are seen. In MySQL a
// backslash escapes the quote, so 'it\' order by' is one text; in SQLite 'x\' ends at that quote
// and the ORDER BY behind it is a real clause. The C++ literals write each backslash twice.
TEST(merge_condition, each_dialect_reads_its_own_texts_and_comments)
{
    const struct {
        const char *Name;
        TDatabaseType Dialect;
        // In the row with $x$ the text ends only at the next $x$, so the $$, the parenthesis and
        // the ORDER BY between them are data and the condition goes to the end.
        const char *Statement;
        // In MySQL "a=1--1" subtracts minus one; taken for a comment, "--1" would end up behind
        // the condition and split the expression. "||" is a logical OR in MySQL by default but
        // joins texts in PostgreSQL, so of the two "||" rows only the MySQL one gets parentheses
        // around its WHERE.
        const char *Expected;
    } Cases[] = {
        // PostgreSQL: dollar quotes with and without a tag, E'...' texts, nested comments
        {"dollar quote", PostgreSQL, "select * from T where s <> $$ order by ' $$ order by a",
         "select * from T where s <> $$ order by ' $$  and (b=2) order by a"},
        {"tagged dollar quote", PostgreSQL, "select * from T where s <> $x$ $$ ) order by $x$",
         "select * from T where s <> $x$ $$ ) order by $x$ and (b=2) "},
        {"dollar quote in parentheses", PostgreSQL, "select * from T where s in ($q$)$q$, 'a') order by a",
         "select * from T where s in ($q$)$q$, 'a')  and (b=2) order by a"},
        {"parameter and name with $", PostgreSQL, "select a$b from T where a = $1 order by a$b",
         "select a$b from T where a = $1  and (b=2) order by a$b"},
        {"E text", PostgreSQL, "select * from T where s <> E'it\\' order by' order by a",
         "select * from T where s <> E'it\\' order by'  and (b=2) order by a"},
        {"e text in parentheses", PostgreSQL, "select * from T where (s <> e'\\')' or s = '(') order by a",
         "select * from T where (s <> e'\\')' or s = '(')  and (b=2) order by a"},
        {"a name ending in E before a text", PostgreSQL, "select * from T where name'\\' order by a",
         "select * from T where name'\\'  and (b=2) order by a"},
        {"nested comment", PostgreSQL, "select * from T /* a /* b */ order by x */ order by a",
         "select * from T /* a /* b */ order by x */  where (b=2) order by a"},
        // MySQL: # comments, backslashes in '...' and "...", -- only before a blank, || and xor
        {"hash comment", MySQL, "select * from T # order by x\norder by a",
         "select * from T # order by x\n where (b=2) order by a"},
        {"hash comment at the end", MySQL, "select * from T where a=1 # newest",
         "select * from T where a=1  and (b=2) # newest"},
        {"backslash in a text", MySQL, "select * from T where s <> 'it\\' order by' order by a",
         "select * from T where s <> 'it\\' order by'  and (b=2) order by a"},
        {"backslash in a double-quoted text", MySQL, "select * from T where s <> \"\\\" order by\" order by a",
         "select * from T where s <> \"\\\" order by\"  and (b=2) order by a"},
        {"no escapes in a quoted name", MySQL, "select `a\\` from T order by a",
         "select `a\\` from T  where (b=2) order by a"},
        {"-- without a blank", MySQL, "select * from T where a=1--1 order by a",
         "select * from T where a=1--1  and (b=2) order by a"},
        {"-- before a tab", MySQL, "select * from T where a=1 --\tone\norder by a",
         "select * from T where a=1 --\tone\n and (b=2) order by a"},
        {"|| joins like or", MySQL, "select * from T where a=1 || b=2 order by a",
         "select * from T where (a=1 || b=2)  and (b=2) order by a"},
        {"xor joins like or", MySQL, "select * from T where a=1 xor b=2",
         "select * from T where (a=1 xor b=2) and (b=2) "},
        // Elsewhere none of these: # is part of a name, a backslash is a character like any other
        {"# in a name", SQLServer, "select * from #tmp order by a", "select * from #tmp  where (b=2) order by a"},
        {"backslash elsewhere", SQLite, "select * from T where s <> 'x\\' order by a",
         "select * from T where s <> 'x\\'  and (b=2) order by a"},
        {"$$ elsewhere", SQLite, "select * from T where s = $$ order by a",
         "select * from T where s = $$  and (b=2) order by a"},
        {"|| elsewhere", PostgreSQL, "select * from T where s || 'x' = 'ax' order by a",
         "select * from T where s || 'x' = 'ax'  and (b=2) order by a"},
        {"comments do not nest elsewhere", Oracle, "select * from T /* a /* b */ order by a",
         "select * from T /* a /* b */  where (b=2) order by a"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(MergeCondition(QString::fromUtf8(Case.Statement), QStringLiteral("b=2"), Case.Dialect).toStdString(),
                  Case.Expected);
    }
    // The two-argument form reads statements as SQL Server does.
    EXPECT_EQ(MergeCondition(QStringLiteral("select * from T where s <> $$ order by a"), QStringLiteral("b=2")),
              QStringLiteral("select * from T where s <> $$  and (b=2) order by a"));
}

// The parentheses hold a text, a line comment and a block comment, each with a ")" that must not
// close them. The "or" lies inside them as well, so the WHERE gets no further pair.
TEST(merge_condition, quotes_and_comments_count_wherever_they_stand_in_long_parentheses)
{
    // Each round moves the quotes and comment signs one character on. A scan that takes several
    // characters at a time thus meets them at each offset within a block, for blocks of up to 20
    // characters.
    for (int Filler = 0; Filler < 20; ++Filler) {
        SCOPED_TRACE(Filler);
        // With Filler 0 the column name is missing, which does no harm, as the text is merged and
        // not run. The line break ends the "--" comment; without it the closing parenthesis would
        // be part of the comment.
        const QString Inside = QString(Filler, u'x')
                               + QStringLiteral(" = ') order by' -- ) order by\n or y = /* ) */ 1");
        EXPECT_EQ(MergeCondition(QStringLiteral("select * from T where (") + Inside + QStringLiteral(") order by X"),
                                 QStringLiteral("b=2")),
                  QStringLiteral("select * from T where (") + Inside + QStringLiteral(")  and (b=2) order by X"));
    }
}

// An empty condition adds neither WHERE nor parentheses, even to an empty statement or one that is
// not valid SQL.
TEST(merge_condition, empty_condition_leaves_the_statement)
{
    for (const char *Statement : {"", "select * from T", "order by where"}) {
        SCOPED_TRACE(Statement);
        EXPECT_EQ(MergeCondition(QString::fromUtf8(Statement), QString()), QString::fromUtf8(Statement));
    }
}

// Positions start at 1. The result is 0 for an empty sought text, an empty text, N = 0 or an N
// beyond the number of matches. Matches do not overlap: "aa" is in "aaaa" at 1 and 3, not at 2.
TEST(find_occurrence, positions_counted_forward_and_backward)
{
    const struct {
        const char *Sought;
        const char *Text;
        // Positive counts from the front, negative from the back, over the same matches: "aaa" in
        // "aaaaa" gives 1 for -1, while a search begun at the end would give 3.
        int N;
        // Counted in QString characters, not in UTF-8 bytes: 科技 in 大科技公司 is at 2, although the
        // character before it takes three bytes.
        int Expected;
    } Cases[] = {
        {"ab", "abXabXabXab", 1, 1},
        {"ab", "abXabXabXab", 2, 4},
        {"ab", "abXabXabXab", 3, 7},
        {"ab", "abXabXabXab", 4, 10},
        {"ab", "abXabXabXab", 5, 0},
        {"ab", "abXabXabXab", -1, 10},
        {"ab", "abXabXabXab", -2, 7},
        {"ab", "abXabXabXab", -4, 1},
        {"ab", "abXabXabXab", -5, 0},
        {"aa", "aaaa", 1, 1},
        {"aa", "aaaa", 2, 3},
        {"aa", "aaaa", -1, 3},
        {"aaa", "aaaaa", 1, 1},
        {"aaa", "aaaaa", 2, 0},
        {"aaa", "aaaaa", -1, 1},
        {"", "abc", 1, 0},
        {"", "abc", -1, 0},
        {"a", "", 1, 0},
        {"a", "", -1, 0},
        {"a", "abc", 0, 0},
        {"科技", "大科技公司", 1, 2},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Sought << " in " << Case.Text << " N=" << Case.N);
        EXPECT_EQ(FindOccurrence(QString::fromUtf8(Case.Sought), QString::fromUtf8(Case.Text), Case.N), Case.Expected);
    }
}

} // namespace
