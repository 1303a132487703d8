#include "gleaner/component/glSplice.h"

#include "gleaner/platform/sql/sqldialect_p.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Gleaner {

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

// What the scanner makes of one UTF-16 code unit.
enum TCharClass : quint8 {
    ccOther, // "?", "{", "}" and the like: they end an operand
    ccSpace,
    ccWord,  // letters, digits and _ $ @ #: a name or a keyword goes on
    ccQuote, // ' " ` and [: a text or a quoted name begins
    ccDash,
    ccSlash,
    ccSemicolon,
    ccOpen,
    ccClose,
    ccOperator, // = < > ! + * % | & ^ ~ : . , : an operand must follow
    ccHash,     // "#" where it begins a comment
};

constexpr std::array<TCharClass, 128> AsciiClasses = [] {
    std::array<TCharClass, 128> Classes{};
    for (char16_t C = 0; C < 128; ++C) {
        TCharClass &Class = Classes[C];
        if (C == u' ' || (C >= u'\t' && C <= u'\r'))
            Class = ccSpace;
        else if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_'
                 || C == u'$' || C == u'@' || C == u'#')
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
        else if (std::u16string_view(u"=<>!+*%|&^~:.,").find(C) != std::u16string_view::npos)
            Class = ccOperator;
    }
    return Classes;
}();

// For a dialect that reads "#" as the start of a comment wherever it stands outside a text.
constexpr std::array<TCharClass, 128> HashCommentClasses = [] {
    std::array<TCharClass, 128> Classes = AsciiClasses;
    Classes[u'#'] = ccHash;
    return Classes;
}();

// How a dialect's statements are read beyond what every dialect shares ('...' texts with the
// quote doubled, "...", [...] and `...` names, -- and /* */ comments).
struct TLexis {
    const std::array<TCharClass, 128> *Classes = &AsciiClasses;
    bool NestedComments = false;        ///< PostgreSQL: /* /* */ */
    bool DollarQuotes = false;          ///< PostgreSQL: $tag$...$tag$
    bool EscapeStrings = false;         ///< PostgreSQL: E'...' with backslash escapes
    bool BackslashEscapes = false;      ///< MySQL: a backslash escapes the next character in '...' and "..."
    bool DashCommentsNeedBlank = false; ///< MySQL: "--" begins a comment only before a blank or control character
    bool OrOperators = false;           ///< MySQL: "||" and "xor" join as loosely as "or"
    /// The character besides the shared ones that matters inside parentheses ("$", "#"); one of
    /// the shared ones when there is none.
    char16_t NestedMark = u'(';
};

TLexis LexisOf(TDatabaseType Dialect)
{
    const TLexicalRules &Rules = DialectOf(Dialect).Lexis;
    TLexis Lexis;
    Lexis.Classes = Rules.HashComments ? &HashCommentClasses : &AsciiClasses;
    Lexis.NestedComments = Rules.NestedComments;
    Lexis.DollarQuotes = Rules.DollarQuotes;
    Lexis.EscapeStrings = Rules.EscapeStrings;
    Lexis.BackslashEscapes = Rules.BackslashEscapes;
    Lexis.DashCommentsNeedBlank = Rules.DashCommentsNeedBlank;
    Lexis.OrOperators = Rules.OrOperators;
    Lexis.NestedMark = Rules.DollarQuotes ? u'$' : Rules.HashComments ? u'#' : u'(';
    return Lexis;
}

// Inside parentheses only these characters change what the scanner knows: the depth, and
// where texts and comments begin.
constexpr std::array<bool, 128> NestedMarks = [] {
    std::array<bool, 128> Marks{};
    for (const char16_t C : std::u16string_view(u"()'\"`[-/"))
        Marks[C] = true;
    return Marks;
}();

// What a word outside parentheses means to the splice.
enum TWordKind : quint8 {
    wkName,       // a name or a number: a complete operand
    wkOperand,    // a keyword an operand must follow ("and", "select", "like", ...)
    wkQuantifier, // "all", "distinct": a block goes on behind them
    wkValues,     // a block of values, which takes no WHERE
    wkBy,
    wkWith,
    wkOr,
    wkXor, // MySQL's exclusive or, which binds as loosely as "or"
    // Keywords only where a clause can start:
    wkCompound, // a new block begins
    wkFrom,
    wkWhere,
    wkClause,      // a clause that must follow WHERE
    wkCountClause, // the same, and its number may carry a sign ("limit -1")
    wkClauseBy,    // a clause when "by" follows
    wkClauseWith,  // a clause when "with" follows
};

struct TWord {
    std::u16string_view Text;
    TWordKind Kind = wkName;
};

// clang-format off
constexpr TWord Words[] = {
    {u"union", wkCompound},      {u"intersect", wkCompound}, {u"except", wkCompound},
    {u"minus", wkCompound},      {u"from", wkFrom},          {u"where", wkWhere},
    {u"having", wkClause},       {u"window", wkClause},      {u"fetch", wkClause},
    {u"for", wkClause},          {u"limit", wkCountClause},  {u"offset", wkCountClause},
    {u"group", wkClauseBy},      {u"order", wkClauseBy},     {u"connect", wkClauseBy},
    {u"start", wkClauseWith},    {u"by", wkBy},              {u"with", wkWith},
    {u"or", wkOr},               {u"xor", wkXor},               {u"all", wkQuantifier},     {u"distinct", wkQuantifier},
    {u"values", wkValues},       {u"and", wkOperand},        {u"not", wkOperand},
    {u"select", wkOperand},      {u"top", wkOperand},        {u"join", wkOperand},
    {u"on", wkOperand},          {u"using", wkOperand},      {u"as", wkOperand},
    {u"in", wkOperand},          {u"is", wkOperand},         {u"like", wkOperand},
    {u"between", wkOperand},     {u"escape", wkOperand},     {u"exists", wkOperand},
    {u"any", wkOperand},         {u"some", wkOperand},       {u"case", wkOperand},
    {u"when", wkOperand},        {u"then", wkOperand},       {u"else", wkOperand},
    {u"of", wkOperand},
};
// clang-format on

// The keywords by their first letter, for a look-up that compares few of them.
constexpr std::size_t MostWordsOfALetter = 6;
constexpr auto WordsByLetter = [] {
    std::array<std::array<TWord, MostWordsOfALetter>, 26> Table{};
    std::array<std::size_t, 26> Counts{};
    for (const TWord &Word : Words) {
        const std::size_t Letter = static_cast<std::size_t>(Word.Text[0] - u'a');
        Table[Letter][Counts[Letter]++] = Word; // out of bounds fails the compilation
    }
    return Table;
}();

// What a token outside parentheses is, for the words around it.
enum TTokenKind : quint8 {
    tkWord,
    tkOperand, // a quoted text or name, a closing parenthesis, "?" and the like
    tkOpen,
    tkOperator, // an operator, "." or ","
    tkSign,     // "+" or "-"
    tkStar,     // "*": all columns where an operand is expected, else an operator
};

// Finds, in one pass, where a condition goes into the last top-level SELECT block of a statement.
// It walks the code units directly: the statement can be large, and only the few words outside
// parentheses need a closer look.
class TStatementScanner {
public:
    TStatementScanner(const QString &Statement, const TLexis &Lexis)
        : Begin(reinterpret_cast<TUnit>(Statement.constData()))
        , End(Begin + Statement.size())
        , Lexis(Lexis)
    {
        Scan();
    }

    /// Where the condition goes: in front of the first clause that must follow WHERE, else in
    /// front of the closing ";" or trailing comments, else at the end.
    qsizetype InsertionPoint() const
    {
        const TClause &Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        if (Clause.Position >= 0)
            return Clause.Position;
        return TrailStart >= 0 ? TrailStart : End - Begin;
    }

    bool HasWhereBefore(qsizetype Position) const { return Where >= 0 && Where < Position; }

    /// The condition of the block's WHERE, from its first to its last significant character in
    /// front of Position, when an "or" outside parentheses joins its parts; else none.
    std::optional<std::pair<qsizetype, qsizetype>> WhereWithOr(qsizetype Position) const
    {
        const TClause &Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        const qsizetype BodyEnd = Clause.Position == Position ? Clause.BodyEnd : LastEnd;
        if (!HasWhereBefore(Position) || Or < 0 || Or >= Position || BodyStart < 0 || BodyEnd > Position
            || BodyStart >= BodyEnd)
            return std::nullopt;
        return std::pair{BodyStart, BodyEnd};
    }

    /// Why the last block cannot take a WHERE, or empty when it can.
    QString Refusal() const
    {
        switch (Shape) {
        case bsParenthesized:
            return QStringLiteral("Cannot add the search condition: the last query of the statement "
                                  "stands in parentheses, where no WHERE can follow it. Select from the "
                                  "statement as a sub-query instead: select * from (...) as T");
        case bsValues:
            return QStringLiteral("Cannot add the search condition: the last query of the statement is "
                                  "a VALUES list, which takes no WHERE");
        case bsSelect:
            break;
        }
        return {};
    }

private:
    using TUnit = const char16_t *;

    enum TBlockShape : quint8 { bsSelect, bsParenthesized, bsValues };

    struct TClause {
        qsizetype Position = -1;
        qsizetype BodyEnd = -1; ///< end of the last significant character in front of it
    };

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
            const TUnit From = P;
            switch (ClassOf(*P)) {
            case ccSpace:
                ++P;
                break;
            case ccWord:
                if (*P == u'$' && Lexis.DollarQuotes && StartsToken(P)) {
                    if (const TUnit Quoted = SkipDollarQuoted(P)) {
                        P = Quoted;
                        Significant(Depth, tkOperand, From, P);
                        break;
                    }
                }
                P = SkipWord(P);
                Significant(Depth, tkWord, From, P);
                break;
            case ccQuote:
                P = SkipQuoted(P);
                Significant(Depth, tkOperand, From, P);
                break;
            case ccHash:
                Trail(P);
                P = SkipPast(P, u"\n", 0);
                break;
            case ccDash:
                if (Next(P) == u'-' && (!Lexis.DashCommentsNeedBlank || P + 2 == End || P[2] <= u' ')) {
                    Trail(P);
                    P = SkipPast(P, u"\n", 0);
                } else {
                    ++P;
                    Significant(Depth, tkSign, From, P);
                }
                break;
            case ccSlash:
                if (Next(P) == u'*') {
                    Trail(P);
                    P = SkipBlockComment(P + 2);
                } else {
                    ++P;
                    Significant(Depth, tkOperator, From, P);
                }
                break;
            case ccSemicolon:
                ++P;
                if (Depth == 0)
                    Trail(From);
                else
                    Significant(Depth, tkOperator, From, P);
                break;
            case ccOpen:
                ++P;
                Significant(Depth, tkOpen, From, P);
                ++Depth;
                break;
            case ccClose:
                ++P;
                if (Depth > 0)
                    --Depth;
                Significant(Depth, tkOperand, From, P);
                break;
            case ccOperator:
                ++P;
                if (*From == u'|' && Lexis.OrOperators && P < End && *P == u'|')
                    NoteOr(Depth, From);
                Significant(Depth, *From == u'*' ? tkStar : *From == u'+' ? tkSign : tkOperator, From, P);
                break;
            case ccOther:
                ++P;
                Significant(Depth, tkOperand, From, P);
                break;
            }
        }
        // A keyword at the very end has nothing behind it that could make it a name.
        if (Pending)
            Apply(*Pending);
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
                _mm_or_si128(_mm_or_si128(_mm_or_si128(Same(Units, u'\''), Same(Units, u'"')),
                                          _mm_or_si128(Same(Units, u'`'), Same(Units, u'['))),
                             Same(Units, Lexis.NestedMark)));
            if (const int Found = _mm_movemask_epi8(Marks))
                return P + std::countr_zero(static_cast<unsigned>(Found)) / 2;
        }
#endif
        while (P < End && *P != Lexis.NestedMark && (*P >= NestedMarks.size() || !NestedMarks[*P]))
            ++P;
        return P;
    }

    // Statements are mostly ASCII: a table answers for it, QChar for the rest.
    TCharClass ClassOf(char16_t C) const
    {
        if (C < Lexis.Classes->size())
            return (*Lexis.Classes)[C];
        const QChar Unit(C);
        if (Unit.isSpace())
            return ccSpace;
        return Unit.isLetterOrNumber() ? ccWord : ccOther;
    }

    // Nothing of a word stands right in front of P.
    bool StartsToken(TUnit P) const
    {
        return P == Begin || ClassOf(P[-1]) != ccWord;
    }

    char16_t Next(TUnit P) const
    {
        return P + 1 < End ? P[1] : u'\0';
    }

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

    // A block comment from behind its "/*"; PostgreSQL's nest.
    TUnit SkipBlockComment(TUnit P) const
    {
        if (!Lexis.NestedComments)
            return SkipPast(P, u"*/", 2);
        for (int Depth = 1; P < End;) {
            if (*P == u'*' && Next(P) == u'/') {
                P += 2;
                if (--Depth == 0)
                    return P;
            } else if (*P == u'/' && Next(P) == u'*') {
                P += 2;
                ++Depth;
            } else {
                ++P;
            }
        }
        return End;
    }

    // A quoted text or name; a doubled closing character stands for itself, and so does one
    // behind a backslash where the dialect escapes with it.
    TUnit SkipQuoted(TUnit P) const
    {
        const char16_t Close = *P == u'[' ? u']' : *P;
        const bool Escapes = (Lexis.BackslashEscapes && Close != u'`' && Close != u']')
                             || (Lexis.EscapeStrings && Close == u'\'' && P > Begin && (P[-1] | 0x20) == u'e'
                                 && StartsToken(P - 1));
        ++P;
        for (;;) {
            if (Escapes) {
                while (P < End && *P != Close && *P != u'\\')
                    ++P;
                if (P < End && *P == u'\\') {
                    P = std::min(P + 2, End);
                    continue;
                }
            } else {
                const qsizetype Found = QStringView(P, End).indexOf(QChar(Close));
                P = Found < 0 ? End : P + Found;
            }
            if (P == End)
                return End;
            ++P;
            if (P == End || *P != Close)
                return P;
            ++P;
        }
    }

    // PostgreSQL's $tag$...$tag$ (the tag may be empty) from its first "$" to behind its last;
    // none when no tag follows the "$" ("$1" is a parameter).
    TUnit SkipDollarQuoted(TUnit P) const
    {
        TUnit TagEnd = P + 1;
        if (TagEnd < End && *TagEnd >= u'0' && *TagEnd <= u'9')
            return nullptr;
        while (TagEnd < End && *TagEnd != u'$' && ClassOf(*TagEnd) == ccWord)
            ++TagEnd;
        if (TagEnd == End || *TagEnd != u'$')
            return nullptr;
        const QStringView Tag(P, TagEnd + 1);
        const qsizetype Found = QStringView(TagEnd + 1, End).indexOf(Tag);
        return Found < 0 ? End : TagEnd + 1 + Found + Tag.size();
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

    static TWordKind KindOf(TUnit WordBegin, TUnit WordEnd)
    {
        // Most words are names: every keyword has 2 to 9 letters.
        const qsizetype Length = WordEnd - WordBegin;
        if (Length < 2 || Length > 9)
            return wkName;
        const char16_t First = *WordBegin | 0x20; // ASCII letters in lower case
        if (First < u'a' || First > u'z')
            return wkName;
        for (const TWord &Word : WordsByLetter[First - u'a']) {
            if (Word.Text.empty())
                break;
            if (WordIs(WordBegin, WordEnd, Word.Text))
                return Word.Kind;
        }
        return wkName;
    }

    // A character that is neither blank nor part of a comment or of the closing ";". Outside
    // parentheses it is a token, which decides what the words in front of and behind it are.
    void Significant(int Depth, TTokenKind Token, TUnit From, TUnit To)
    {
        TrailStart = -1;
        if (Depth > 0)
            return;
        const TWordKind Word = Token == tkWord ? KindOf(From, To) : wkName;
        if (Pending) {
            const TKeyword Keyword = *Pending;
            Pending.reset();
            if (Confirms(Keyword.Kind, Token, Word)) {
                Apply(Keyword);
                AfterOperand = false;
            } else {
                AfterOperand = true; // the word was a name
            }
        }
        if (AwaitBlockStart && !(Token == tkWord && Word == wkQuantifier)) {
            AwaitBlockStart = false;
            Shape = Token == tkOpen ? bsParenthesized : Token == tkWord && Word == wkValues ? bsValues : bsSelect;
        }
        if (AwaitBody) {
            AwaitBody = false;
            BodyStart = From - Begin;
        }
        switch (Token) {
        case tkWord:
            if (Word >= wkCompound && AfterOperand) {
                Pending = TKeyword{Word, From - Begin, LastEnd};
                AfterOperand = false;
            } else {
                if (Word == wkOr || (Word == wkXor && Lexis.OrOperators))
                    NoteOr(Depth, From);
                AfterOperand = Word == wkName || Word >= wkCompound || (Word == wkXor && !Lexis.OrOperators);
            }
            break;
        case tkOperand:
            AfterOperand = true;
            break;
        case tkStar:
            AfterOperand = !AfterOperand;
            break;
        case tkOpen:
        case tkOperator:
        case tkSign:
            AfterOperand = false;
            break;
        }
        LastEnd = To - Begin;
    }

    struct TKeyword {
        TWordKind Kind;
        qsizetype Position;
        qsizetype BodyEnd;
    };

    // Whether the token behind a keyword keeps it a keyword: an operator, "." or "," after it
    // makes it a name, and a two-word keyword needs its second word.
    static bool Confirms(TWordKind Keyword, TTokenKind Token, TWordKind Word)
    {
        switch (Keyword) {
        case wkClauseBy:
            return Token == tkWord && Word == wkBy;
        case wkClauseWith:
            return Token == tkWord && Word == wkWith;
        case wkCountClause:
            return Token != tkOperator && Token != tkStar;
        default:
            return Token != tkOperator && Token != tkSign && Token != tkStar;
        }
    }

    void Apply(const TKeyword &Keyword)
    {
        switch (Keyword.Kind) {
        case wkCompound:
            HasFrom = false;
            Where = BodyStart = Or = -1;
            AwaitBody = false;
            ClauseAnywhere = ClauseAfterFrom = TClause{};
            AwaitBlockStart = true;
            break;
        case wkFrom:
            HasFrom = true;
            break;
        case wkWhere:
            if (Where < 0) {
                Where = Keyword.Position;
                AwaitBody = true;
            }
            break;
        default:
            if (ClauseAnywhere.Position < 0)
                ClauseAnywhere = TClause{Keyword.Position, Keyword.BodyEnd};
            if (HasFrom && ClauseAfterFrom.Position < 0)
                ClauseAfterFrom = TClause{Keyword.Position, Keyword.BodyEnd};
            break;
        }
    }

    // An "or" (or what joins as loosely) at P: it matters in the block's WHERE.
    void NoteOr(int Depth, TUnit P)
    {
        if (Depth == 0 && Where >= 0 && Or < 0)
            Or = P - Begin;
    }

    void Trail(TUnit P)
    {
        if (TrailStart < 0)
            TrailStart = P - Begin;
    }

    const TUnit Begin;
    const TUnit End;
    const TLexis Lexis;
    // A clause can start here: at the start, or behind a complete operand.
    bool AfterOperand = true;
    std::optional<TKeyword> Pending; // a keyword that the next token confirms or makes a name
    bool AwaitBlockStart = true;
    TBlockShape Shape = bsSelect;
    bool HasFrom = false;
    qsizetype Where = -1;
    bool AwaitBody = false;
    qsizetype BodyStart = -1; // first significant character of the WHERE's condition
    qsizetype Or = -1;        // first "or" outside parentheses behind the WHERE
    qsizetype LastEnd = 0;    // end of the last significant character outside parentheses
    TClause ClauseAnywhere;
    TClause ClauseAfterFrom;
    qsizetype TrailStart = -1; // start of the closing run of ";" and comments
};

} // namespace

QString MergeCondition(const QString &Statement, const QString &Condition)
{
    return MergeCondition(Statement, Condition, SQLServer);
}

QString MergeCondition(const QString &Statement, const QString &Condition, TDatabaseType Dialect)
{
    if (Condition.isEmpty())
        return Statement;
    const TStatementScanner Scanner(Statement, LexisOf(Dialect));
    if (const QString Refusal = Scanner.Refusal(); !Refusal.isEmpty())
        throw ESpliceError(Refusal);
    const qsizetype Split = Scanner.InsertionPoint();
    const QStringView Text(Statement);
    QString Result;
    Result.reserve(Statement.size() + Condition.size() + 10);
    if (!Scanner.HasWhereBefore(Split)) {
        Result.append(Text.first(Split)).append(QStringLiteral(" where ("));
    } else if (const auto Body = Scanner.WhereWithOr(Split)) {
        // "and" binds before "or": the whole of the WHERE's condition must be what it joins.
        const auto [BodyStart, BodyEnd] = *Body;
        Result.append(Text.first(BodyStart))
            .append(u'(')
            .append(Text.sliced(BodyStart, BodyEnd - BodyStart))
            .append(u')')
            .append(Text.sliced(BodyEnd, Split - BodyEnd))
            .append(QStringLiteral(" and ("));
    } else {
        Result.append(Text.first(Split)).append(QStringLiteral(" and ("));
    }
    Result.append(Condition).append(QStringLiteral(") ")).append(Text.sliced(Split));
    return Result;
}

} // namespace Gleaner
