#include "gleaner/component/glSplice.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <string_view>
#include <vector>

int FindOccurrence(const QString &Sought, const QString &Text, int N)
{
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
    return Count >= -static_cast<qint64>(N) ? Positions[static_cast<std::size_t>(Count + N)] : 0;
}

namespace {

using namespace std::string_view_literals;

// What the scanner makes of one UTF-16 code unit.
enum TCharClass : quint8 {
    ccOther,
    ccSpace,
    ccWord, // letters, digits and _ $ @ #: a name or a keyword goes on
    ccQuote, // ' " ` and [: a text or a quoted name begins
    ccDash,
    ccSlash,
    ccSemicolon,
    ccOpen,
    ccClose,
};

constexpr std::array<TCharClass, 128> AsciiClasses = [] {
    std::array<TCharClass, 128> Classes{};
    for (char16_t C = 0; C < 128; ++C) {
        TCharClass &Class = Classes[C];
        if (C == u' ' || (C >= u'\t' && C <= u'\r'))
            Class = ccSpace;
        else if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9')
                 || C == u'_' || C == u'$' || C == u'@' || C == u'#')
            Class = ccWord;
        else if (C == u'\'' || C == u'"' || C == u'`' || C == u'[')
            Class = ccQuote;
        else if (C == u'-')
            Class = ccDash;
        else if (C == u'/')
            Class = ccSlash;
        else if (C == u';')
            Class = ccSemicolon;
        else if (C == u'(')
            Class = ccOpen;
        else if (C == u')')
            Class = ccClose;
    }
    return Classes;
}();

// Inside parentheses only these characters change what the scanner knows: the depth, and
// where texts and comments begin.
constexpr std::array<bool, 128> NestedMarks = [] {
    std::array<bool, 128> Marks{};
    for (const char16_t C : std::u16string_view(u"()'\"`[-/"))
        Marks[C] = true;
    return Marks;
}();

// Statements are mostly ASCII: a table answers for it, QChar for the rest.
inline TCharClass ClassOf(char16_t C)
{
    if (C < AsciiClasses.size())
        return AsciiClasses[C];
    const QChar Unit(C);
    if (Unit.isSpace())
        return ccSpace;
    return Unit.isLetterOrNumber() ? ccWord : ccOther;
}

// Finds, in one pass, where a condition goes into the last top-level SELECT block of a statement.
// It walks the code units directly: the statement can be large, and only the few words outside
// parentheses need a closer look.
class TStatementScanner {
public:
    explicit TStatementScanner(const QString &Statement)
        : Begin(reinterpret_cast<TUnit>(Statement.constData()))
        , End(Begin + Statement.size())
    {
        Scan();
    }

    /// Where the condition goes: in front of the first clause that must follow WHERE, else in
    /// front of the closing ";" or trailing comments, else at the end.
    qsizetype InsertionPoint() const
    {
        const qsizetype Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        if (Clause >= 0)
            return Clause;
        return TrailStart >= 0 ? TrailStart : End - Begin;
    }

    bool HasWhereBefore(qsizetype Position) const { return Where >= 0 && Where < Position; }

private:
    using TUnit = const char16_t *;

    void Scan()
    {
        int Depth = 0;
        TUnit P = Begin;
        while (P < End) {
            // Inside parentheses no word is a keyword of this block: run to the next mark, unless
            // a comment in front waits for a character that ends the closing run.
            if (Depth > 0 && TrailStart < 0) {
                P = SkipToNestedMark(P);
                if (P == End)
                    break;
            }
            switch (ClassOf(*P)) {
            case ccSpace:
                ++P;
                break;
            case ccWord: {
                Significant();
                const TUnit WordEnd = SkipWord(P);
                // A word always starts behind a character that is not part of a word.
                if (Depth == 0)
                    Keyword(P, WordEnd);
                P = WordEnd;
                break;
            }
            case ccQuote:
                Significant();
                P = SkipQuoted(P);
                break;
            case ccDash:
                if (Next(P) == u'-') {
                    Trail(P);
                    P = SkipPast(P, u"\n", 0);
                } else {
                    Significant();
                    ++P;
                }
                break;
            case ccSlash:
                if (Next(P) == u'*') {
                    Trail(P);
                    P = SkipPast(P + 2, u"*/", 2);
                } else {
                    Significant();
                    ++P;
                }
                break;
            case ccSemicolon:
                if (Depth == 0)
                    Trail(P);
                else
                    Significant();
                ++P;
                break;
            case ccOpen:
                Significant();
                ++Depth;
                ++P;
                break;
            case ccClose:
                Significant();
                if (Depth > 0)
                    --Depth;
                ++P;
                break;
            case ccOther:
                Significant();
                ++P;
                break;
            }
        }
    }

    TUnit SkipToNestedMark(TUnit P) const
    {
#if defined(__SSE2__)
        // Eight code units at a time: most of a large statement lies inside parentheses.
        const auto Same = [](__m128i Units, char16_t C) {
            return _mm_cmpeq_epi16(Units, _mm_set1_epi16(static_cast<short>(C)));
        };
        for (; End - P >= 8; P += 8) {
            const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
            // "(" and ")" differ in the lowest bit only, "-" and "/" in the second lowest.
            const __m128i Marks = _mm_or_si128(
                _mm_or_si128(Same(_mm_andnot_si128(_mm_set1_epi16(1), Units), u'('),
                             Same(_mm_or_si128(Units, _mm_set1_epi16(2)), u'/')),
                _mm_or_si128(_mm_or_si128(Same(Units, u'\''), Same(Units, u'"')),
                             _mm_or_si128(Same(Units, u'`'), Same(Units, u'['))));
            if (const int Found = _mm_movemask_epi8(Marks))
                return P + std::countr_zero(static_cast<unsigned>(Found)) / 2;
        }
#endif
        while (P < End && (*P >= NestedMarks.size() || !NestedMarks[*P]))
            ++P;
        return P;
    }

    char16_t Next(TUnit P) const { return P + 1 < End ? P[1] : u'\0'; }

    TUnit SkipWord(TUnit P) const
    {
        while (P < End && ClassOf(*P) == ccWord)
            ++P;
        return P;
    }

    // From P to the first Mark, and Skip units on (the end when there is no Mark): what a line
    // comment leaves (its line break stays) or a block comment skips.
    TUnit SkipPast(TUnit P, QStringView Mark, qsizetype Skip) const
    {
        const qsizetype Found = QStringView(P, End).indexOf(Mark);
        return Found < 0 ? End : P + Found + Skip;
    }

    // A quoted text or name; a doubled closing character stands for itself.
    TUnit SkipQuoted(TUnit P) const
    {
        const char16_t Close = *P == u'[' ? u']' : *P;
        ++P;
        for (;;) {
            const qsizetype Found = QStringView(P, End).indexOf(QChar(Close));
            if (Found < 0)
                return End;
            P += Found + 1;
            if (P == End || *P != Close)
                return P;
            ++P;
        }
    }

    // Word is a keyword in lower case; the text matches it in any letter case of ASCII.
    static bool WordIs(TUnit WordBegin, TUnit WordEnd, std::u16string_view Word)
    {
        if (WordEnd - WordBegin != static_cast<qsizetype>(Word.size()))
            return false;
        for (const char16_t Letter : Word) {
            const char16_t C = *WordBegin++;
            if ((C >= u'A' && C <= u'Z' ? C + (u'a' - u'A') : C) != Letter)
                return false;
        }
        return true;
    }

    // The word after the blanks behind WordEnd is Word: the second word of a two-word keyword.
    bool FollowedBy(TUnit WordEnd, std::u16string_view Word) const
    {
        TUnit P = WordEnd;
        while (P < End && ClassOf(*P) == ccSpace)
            ++P;
        if (P == WordEnd)
            return false;
        return WordIs(P, SkipWord(P), Word);
    }

    void Keyword(TUnit WordBegin, TUnit WordEnd)
    {
        // Most words are names: every keyword has 3 to 9 letters.
        const qsizetype Length = WordEnd - WordBegin;
        if (Length < 3 || Length > 9)
            return;
        const qsizetype Position = WordBegin - Begin;
        if (WordIs(WordBegin, WordEnd, u"union"sv) || WordIs(WordBegin, WordEnd, u"intersect"sv)
            || WordIs(WordBegin, WordEnd, u"except"sv) || WordIs(WordBegin, WordEnd, u"minus"sv)) {
            HasFrom = false;
            Where = ClauseAnywhere = ClauseAfterFrom = -1;
        } else if (WordIs(WordBegin, WordEnd, u"from"sv)) {
            HasFrom = true;
        } else if (WordIs(WordBegin, WordEnd, u"where"sv)) {
            if (Where < 0)
                Where = Position;
        } else if (IsClause(WordBegin, WordEnd)) {
            if (ClauseAnywhere < 0)
                ClauseAnywhere = Position;
            if (HasFrom && ClauseAfterFrom < 0)
                ClauseAfterFrom = Position;
        }
    }

    // A clause that must stand after WHERE.
    bool IsClause(TUnit WordBegin, TUnit WordEnd) const
    {
        return WordIs(WordBegin, WordEnd, u"having"sv) || WordIs(WordBegin, WordEnd, u"window"sv)
               || WordIs(WordBegin, WordEnd, u"limit"sv) || WordIs(WordBegin, WordEnd, u"offset"sv)
               || WordIs(WordBegin, WordEnd, u"fetch"sv) || WordIs(WordBegin, WordEnd, u"for"sv)
               || ((WordIs(WordBegin, WordEnd, u"group"sv) || WordIs(WordBegin, WordEnd, u"order"sv)
                    || WordIs(WordBegin, WordEnd, u"connect"sv))
                   && FollowedBy(WordEnd, u"by"sv))
               || (WordIs(WordBegin, WordEnd, u"start"sv) && FollowedBy(WordEnd, u"with"sv));
    }

    void Significant() { TrailStart = -1; }

    void Trail(TUnit P)
    {
        if (TrailStart < 0)
            TrailStart = P - Begin;
    }

    const TUnit Begin;
    const TUnit End;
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
