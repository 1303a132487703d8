// Fuzz target for MergeCondition: for any statement and condition it must not crash, and its
// result must be the statement cut once with the condition's piece put in between, that is
// statement[0, k) + piece + statement[k, end) for some k, the piece being " where (" or " and ("
// + condition + ") "; with " and (" the statement may also get one "(" and, behind it, one ")"
// in front of k (the WHERE's condition in parentheses). The only error is ESpliceError, and an
// empty condition leaves the statement as it is.
// Input: the statement, a NUL byte, the condition, and optionally a NUL byte and a character whose
// code picks the dialect the statement is read in.
#include "gleaner/component/glSplice.h"
#include "fuzz/fuzzinput.h"

using namespace Gleaner;

namespace {

// Whether Result is Statement with Piece inserted at some position.
bool IsInsertion(const QString &Result, const QString &Statement, const QString &Piece)
{
    if (Result.size() != Statement.size() + Piece.size())
        return false;
    // The cut lies where the common head ends or before, and where the common tail starts or after.
    qsizetype Head = 0;
    while (Head < Statement.size() && Result[Head] == Statement[Head])
        ++Head;
    qsizetype Tail = 0;
    while (Tail < Statement.size() && Result[Result.size() - 1 - Tail] == Statement[Statement.size() - 1 - Tail])
        ++Tail;
    for (qsizetype Cut = Statement.size() - Tail; Cut <= Head; ++Cut) {
        if (QStringView(Result).sliced(Cut, Piece.size()) == Piece)
            return true;
    }
    return false;
}

// The first position at which Result and Text differ, or the end of the shorter one.
qsizetype CommonHead(QStringView Result, QStringView Text)
{
    qsizetype Head = 0;
    while (Head < Text.size() && Head < Result.size() && Result[Head] == Text[Head])
        ++Head;
    return Head;
}

// Whether Result is Statement with "(" inserted, then ")" behind it, then Piece behind both.
bool IsParenthesizedInsertion(const QString &Result, const QString &Statement, const QString &Piece)
{
    if (Result.size() != Statement.size() + Piece.size() + 2)
        return false;
    QString Rest = Result;
    qsizetype From = 0;
    for (const QChar Parenthesis : {u'(', u')'}) {
        // Where several equal characters stand, removing the first of them gives the same text.
        From = From + CommonHead(QStringView(Rest).sliced(From), QStringView(Statement).sliced(From));
        if (From >= Rest.size() || Rest[From] != Parenthesis)
            return false;
        Rest.remove(From, 1);
    }
    return IsInsertion(Rest, Statement, Piece) && CommonHead(Rest, Statement) >= From;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const std::vector<QString> Texts = SplitInput(Data, Size, 3);
    const QString &Statement = Texts[0];
    const QString &Condition = Texts[1];
    constexpr TDatabaseType Dialects[] = {SQLServer, Access, Oracle, SQLite, PostgreSQL, MySQL};
    const TDatabaseType Dialect = Texts[2].isEmpty() ? SQLServer
                                                     : Dialects[Texts[2][0].unicode() % std::size(Dialects)];
    QString Result;
    try {
        Result = MergeCondition(Statement, Condition, Dialect);
    } catch (const ESpliceError &) {
        if (Condition.isEmpty())
            FuzzFailure("an empty condition was refused", {Statement});
        return 0;
    }
    if (Condition.isEmpty()) {
        if (Result != Statement)
            FuzzFailure("an empty condition changed the statement", {Statement, Result});
        return 0;
    }
    const QString Closing = Condition + QStringLiteral(") ");
    if (!IsInsertion(Result, Statement, QStringLiteral(" where (") + Closing)
        && !IsInsertion(Result, Statement, QStringLiteral(" and (") + Closing)
        && !IsParenthesizedInsertion(Result, Statement, QStringLiteral(" and (") + Closing))
        FuzzFailure("the result is not the statement with the condition put in once", {Statement, Condition, Result});
    return 0;
}
