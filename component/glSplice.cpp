/*
 * Works on SQL as plain text: it finds the position of a chosen occurrence of a substring, and it
 * puts a condition into the WHERE part of a statement. For the second task a scanner walks the
 * statement once, on construction, and records the offsets of WHERE, of the clauses that must
 * follow it and of the closing run of semicolons and comments. MergeCondition then takes the split
 * point and the choice between " where (" and " and (" from those offsets. A set operator such as
 * UNION clears the keyword offsets, so the last block counts.
 */
#include "component/glSplice.h"

#include <vector>

// Returns a 1-based position, or 0 when there is no such occurrence; a negative N counts from the
// end. For "ab" in "abxabab" the positions are 1, 4 and 6, so N = 2 gives 4, N = -1 gives 6 and N
// = -4 gives 0.
int FindOccurrence(const QString &Sought, const QString &Text, int N)
{
    // An empty Sought must leave here: it would match at every From, and From would never advance.
    if (Sought.isEmpty() || Text.isEmpty() || N == 0)
        return 0;
    // Occurrences never overlap: each search resumes behind the previous occurrence.
    std::vector<int> Positions;
    for (qsizetype From = 0;;) {
        const qsizetype Found = Text.indexOf(Sought, From);
        if (Found < 0)
            break;
        Positions.push_back(static_cast<int>(Found) + 1);
        if (N > 0 && static_cast<int>(Positions.size()) == N)
            return Positions.back();
        From = Found + Sought.size();
    }
    if (N > 0)
        return 0;
    const auto Count = static_cast<qint64>(Positions.size());
    // The sum is 64-bit because negating the smallest int would overflow.
    return Count >= -static_cast<qint64>(N) ? Positions[static_cast<std::size_t>(Count + N)] : 0;
}

namespace {

bool IsWordChar(QChar C)
{
    // The signs belong to the word, so that a name such as @limit or from_date is read whole and
    // not taken for a keyword.
    return C.isLetterOrNumber() || C == u'_' || C == u'$' || C == u'@' || C == u'#';
}

// Finds, in one pass, where a condition goes into the last top-level SELECT block of a statement.
class TStatementScanner {
public:
    explicit TStatementScanner(const QString &Statement)
        : S(Statement)
        , Length(Statement.size())
    {
        Scan();
    }

    /// Where the condition goes: in front of the first clause that must follow WHERE, else in
    /// front of the closing ";" or trailing comments, else at the end.
    qsizetype InsertionPoint() const
    {
        // Once a FROM was seen, clause words in front of it do not count: in "select limit from t
        // order by a" the condition goes before "order".
        const qsizetype Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        if (Clause >= 0)
            return Clause;
        return TrailStart >= 0 ? TrailStart : Length;
    }

    bool HasWhereBefore(qsizetype Position) const { return Where >= 0 && Where < Position; }

private:
    void Scan()
    {
        int Depth = 0;
        qsizetype I = 0;
        while (I < Length) {
            const QChar C = S[I];
            if (C == u'\'' || C == u'"' || C == u'`' || C == u'[') {
                Significant();
                I = SkipQuoted(I);
            } else if (C == u'-' && Next(I) == u'-') {
                Trail(I);
                I = SkipLineComment(I);
            } else if (C == u'/' && Next(I) == u'*') {
                Trail(I);
                I = SkipBlockComment(I);
            } else if (C.isSpace()) {
                ++I;
            } else if (C == u';' && Depth == 0) {
                Trail(I);
                ++I;
            } else if (C == u'(') {
                Significant();
                ++Depth;
                ++I;
            } else if (C == u')') {
                Significant();
                // An unmatched ")" leaves Depth at 0; below 0, no later keyword would be
                // recognised.
                if (Depth > 0)
                    --Depth;
                ++I;
            } else if (IsWordChar(C)) {
                Significant();
                const qsizetype End = WordEnd(I);
                // Words inside parentheses belong to a subquery or a call, so their FROM or ORDER
                // BY must not move the insertion point.
                if (Depth == 0 && (I == 0 || !IsWordChar(S[I - 1])))
                    Keyword(I, End);
                I = End;
            } else {
                Significant();
                ++I;
            }
        }
    }

    QChar Next(qsizetype I) const { return I + 1 < Length ? S[I + 1] : QChar(); }

    qsizetype WordEnd(qsizetype I) const
    {
        while (I < Length && IsWordChar(S[I]))
            ++I;
        return I;
    }

    // A quoted text or name; a doubled closing character stands for itself.
    qsizetype SkipQuoted(qsizetype I) const
    {
        const QChar Close = S[I] == u'[' ? QChar(u']') : S[I];
        ++I;
        while (I < Length) {
            if (S[I] == Close) {
                if (I + 1 < Length && S[I + 1] == Close) {
                    I += 2;
                    continue;
                }
                return I + 1;
            }
            ++I;
        }
        return Length;
    }

    qsizetype SkipLineComment(qsizetype I) const
    {
        while (I < Length && S[I] != u'\n')
            ++I;
        return I;
    }

    qsizetype SkipBlockComment(qsizetype I) const
    {
        const qsizetype End = S.indexOf(QStringLiteral("*/"), I + 2);
        return End < 0 ? Length : End + 2;
    }

    bool WordIs(qsizetype Begin, qsizetype End, QStringView Word) const
    {
        return End - Begin == Word.size()
               && QStringView(S).sliced(Begin, End - Begin).compare(Word, Qt::CaseInsensitive) == 0;
    }

    // The word after the blanks behind End is Word: the second word of a two-word keyword.
    bool FollowedBy(qsizetype End, QStringView Word) const
    {
        qsizetype I = End;
        while (I < Length && S[I].isSpace())
            ++I;
        if (I == End)
            return false;
        return WordIs(I, WordEnd(I), Word);
    }

    void Keyword(qsizetype Begin, qsizetype End)
    {
        if (WordIs(Begin, End, u"union") || WordIs(Begin, End, u"intersect")
            || WordIs(Begin, End, u"except") || WordIs(Begin, End, u"minus")) {
            HasFrom = false;
            Where = ClauseAnywhere = ClauseAfterFrom = -1;
        } else if (WordIs(Begin, End, u"from")) {
            HasFrom = true;
        } else if (WordIs(Begin, End, u"where")) {
            if (Where < 0)
                Where = Begin;
        } else if (IsClause(Begin, End)) {
            if (ClauseAnywhere < 0)
                ClauseAnywhere = Begin;
            if (HasFrom && ClauseAfterFrom < 0)
                ClauseAfterFrom = Begin;
        }
    }

    // A clause that must stand after WHERE.
    bool IsClause(qsizetype Begin, qsizetype End) const
    {
        // The last four words count only with their partner, so a column named start is no clause.
        return WordIs(Begin, End, u"having") || WordIs(Begin, End, u"window")
               || WordIs(Begin, End, u"limit") || WordIs(Begin, End, u"offset")
               || WordIs(Begin, End, u"fetch") || WordIs(Begin, End, u"for")
               || ((WordIs(Begin, End, u"group") || WordIs(Begin, End, u"order")
                    || WordIs(Begin, End, u"connect"))
                   && FollowedBy(End, u"by"))
               || (WordIs(Begin, End, u"start") && FollowedBy(End, u"with"));
    }

    void Significant() { TrailStart = -1; }

    // Keeps the first offset of the run until Significant drops it. In "select a from t; -- end"
    // the run starts at 15, the semicolon, which keeps the condition out of the comment.
    void Trail(qsizetype I)
    {
        if (TrailStart < 0)
            TrailStart = I;
    }

    const QString &S;
    const qsizetype Length;
    bool HasFrom = false;
    qsizetype Where = -1;
    qsizetype ClauseAnywhere = -1;
    qsizetype ClauseAfterFrom = -1;
    qsizetype TrailStart = -1; // start of the closing run of ";" and comments
};

} // namespace

QString MergeCondition(const QString &Statement, const QString &Condition)
{
    if (Condition.isEmpty())
        return Statement;
    const TStatementScanner Scanner(Statement);
    const qsizetype Split = Scanner.InsertionPoint();
    // The parentheses keep an "or" inside Condition from mixing with the tests already there.
    // "select a from t;" with "c=2" becomes "select a from t where (c=2) ;".
    const QString Opening =
        Scanner.HasWhereBefore(Split) ? QStringLiteral(" and (") : QStringLiteral(" where (");
    QString Result;
    Result.reserve(Statement.size() + Condition.size() + Opening.size() + 2);
    Result.append(QStringView(Statement).first(Split))
        .append(Opening)
        .append(Condition)
        .append(QStringLiteral(") "))
        .append(QStringView(Statement).sliced(Split));
    return Result;
}
