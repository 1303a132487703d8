// Reading the text of a statement as its database reads it, by the database's lexical rules
// (TLexicalRules): where texts, quoted names and comments begin and end, and the words, numbers
// and symbols between them. The splice, the count of placeholders and SQLite's resumable read
// all read statements through it, so that what one of them takes for a "?" or a keyword, the
// others do too. The steps of the walk are inline: the splice walks statements of millions of
// characters.
#pragma once

#include "gleaner/platform/sql/sqldialect_p.h"

#include <QChar>
#include <QStringView>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <string_view>

namespace Gleaner {

// Blanks are no tokens: they only part the tokens.
enum class TSqlTokenKind : quint8 {
    Comment,    ///< "--" (or "#") to the end of its line, the line break not included, or /* */
    Word,       ///< a keyword or a plain name: letters, digits, "_", "$", "@" and "#"
    Number,     ///< from a digit, or a "." before one, on over letters, digits, "." and an exponent's sign
    Text,       ///< '...', E'...', $tag$...$tag$
    QuotedName, ///< "...", `...`, [...] (MySQL reads "..." as a text)
    Open,       ///< "("
    Close,      ///< ")"
    Symbol,     ///< one character of any other kind: , ; . ? and the operators
};

struct TSqlToken {
    TSqlTokenKind Kind = TSqlTokenKind::Symbol;
    qsizetype Begin = 0; ///< index of its first character in the statement
    qsizetype End = 0;   ///< index behind its last
    bool Closed = true;  ///< false for a text, quoted name or block comment that runs to the end unclosed
};

// What the lexer knows of the ASCII characters, by the rules that change it.
namespace SqlLexis {

// What a character is where a token may begin.
enum TCharClass : quint8 {
    ccSymbol,
    ccBlank,
    ccWord,
    ccQuote, // ' " ` and, by the rules, [
    ccDash,  // maybe a comment
    ccSlash, // maybe a comment
    ccHash,  // a comment, by the rules
    ccOpen,
    ccClose,
};

constexpr std::array<TCharClass, 128> AsciiClasses(bool HashComments, bool BracketNames)
{
    std::array<TCharClass, 128> Classes{};
    for (char16_t C = 0; C < 128; ++C) {
        TCharClass &Class = Classes[C];
        if (C == u' ' || (C >= u'\t' && C <= u'\r'))
            Class = ccBlank;
        else if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_'
                 || C == u'$' || C == u'@' || C == u'#')
            Class = ccWord;
        else if (C == u'\'' || C == u'"' || C == u'`')
            Class = ccQuote;
        else if (C == u'-')
            Class = ccDash;
        else if (C == u'/')
            Class = ccSlash;
        else if (C == u'(')
            Class = ccOpen;
        else if (C == u')')
            Class = ccClose;
    }
    if (HashComments)
        Classes[u'#'] = ccHash;
    if (BracketNames)
        Classes[u'['] = ccQuote;
    return Classes;
}

// By (HashComments, BracketNames).
inline constexpr std::array<std::array<TCharClass, 128>, 4> ClassTables = {
    AsciiClasses(false, false),
    AsciiClasses(false, true),
    AsciiClasses(true, false),
    AsciiClasses(true, true),
};

// The characters that SkipToMark stops at, besides the rules' own mark ("$", "#"): "[" too,
// whether it quotes or not.
inline constexpr std::array<bool, 128> Marks = [] {
    std::array<bool, 128> Marks{};
    for (const char16_t C : std::u16string_view(u"()'\"`[-/"))
        Marks[C] = true;
    return Marks;
}();

} // namespace SqlLexis

/// Walks one statement from its start, token by token. The statement must outlive the lexer.
class TSqlLexer {
public:
    TSqlLexer(QStringView Statement, const TLexicalRules &Rules)
        : FBegin(Statement.utf16())
        , FEnd(FBegin + Statement.size())
        , FAt(FBegin)
        , FRules(Rules)
        , FClasses(
              &SqlLexis::ClassTables[(Rules.HashComments ? 2 : 0) + (Rules.Brackets != TBracketNames::None ? 1 : 0)])
        , FNestedMark(Rules.DollarQuotes   ? u'$'
                      : Rules.HashComments ? u'#'
                                           : u'(')
    {
    }

    /// The next token into Token, the lexer behind it; false when only blanks are left.
    bool Next(TSqlToken &Token);

    /// Moves on to the next character that can begin a text, a quoted name, a comment or a
    /// parenthesis: for a walk that needs nothing of what lies between, such as the inside of
    /// parentheses to one that looks for keywords.
    void SkipToMark();

private:
    using TUnit = const char16_t *;
    using TCharClass = SqlLexis::TCharClass;
    using enum SqlLexis::TCharClass;

    // Statements are mostly ASCII: a table answers for it, QChar for the rest.
    TCharClass ClassOf(char16_t C) const
    {
        if (C < FClasses->size())
            return (*FClasses)[C];
        if (FRules.NonAsciiNames)
            return ccWord;
        const QChar Unit(C);
        if (Unit.isSpace())
            return ccBlank;
        return Unit.isLetterOrNumber() ? ccWord : ccSymbol;
    }

    static bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

    // Nothing of a word stands right in front of P.
    bool StartsToken(TUnit P) const { return P == FBegin || ClassOf(P[-1]) != ccWord; }

    TUnit WordEnd(TUnit P) const
    {
        while (P < FEnd && ClassOf(*P) == ccWord)
            ++P;
        return P;
    }

    bool StartsDashComment(TUnit P) const
    {
        return P + 1 < FEnd && P[1] == u'-' && (!FRules.DashCommentsNeedBlank || P + 2 == FEnd || P[2] <= u' ');
    }

    TUnit NumberEnd(TUnit P) const;
    TUnit LineEnd(TUnit P) const;
    // From behind the "/*".
    TUnit BlockCommentEnd(TUnit P, bool &Closed) const;
    // From the opening quote.
    TUnit QuoteEnd(TUnit P, bool &Closed) const;
    // From the first "$"; none when no tag and "$" follow it ("$1" is a parameter).
    TUnit DollarQuoteEnd(TUnit P, bool &Closed) const;

    const TUnit FBegin;
    const TUnit FEnd;
    TUnit FAt;
    const TLexicalRules FRules;
    const std::array<TCharClass, 128> *const FClasses;
    // The character besides the shared marks that can begin a text or a comment; one of the
    // shared marks when there is none.
    const char16_t FNestedMark;
};

inline bool TSqlLexer::Next(TSqlToken &Token)
{
    while (FAt < FEnd && ClassOf(*FAt) == ccBlank)
        ++FAt;
    if (FAt == FEnd)
        return false;
    const TUnit From = FAt;
    TUnit P = From + 1;
    TSqlTokenKind Kind = TSqlTokenKind::Symbol;
    bool Closed = true;
    switch (ClassOf(*From)) {
    case ccWord:
        if (IsDigit(*From)) {
            Kind = TSqlTokenKind::Number;
            P = NumberEnd(P);
        } else if (*From == u'$' && FRules.DollarQuotes && StartsToken(From)) {
            const TUnit Quoted = DollarQuoteEnd(From, Closed);
            Kind = Quoted ? TSqlTokenKind::Text : TSqlTokenKind::Word;
            P = Quoted ? Quoted : WordEnd(P);
        } else {
            Kind = TSqlTokenKind::Word;
            P = WordEnd(P);
        }
        break;
    case ccQuote:
        Kind = *From == u'\'' ? TSqlTokenKind::Text : TSqlTokenKind::QuotedName;
        P = QuoteEnd(From, Closed);
        break;
    case ccDash:
        if (StartsDashComment(From)) {
            Kind = TSqlTokenKind::Comment;
            P = LineEnd(P);
        }
        break;
    case ccSlash:
        if (P < FEnd && *P == u'*') {
            Kind = TSqlTokenKind::Comment;
            P = BlockCommentEnd(P + 1, Closed);
        }
        break;
    case ccHash:
        Kind = TSqlTokenKind::Comment;
        P = LineEnd(P);
        break;
    case ccOpen:
        Kind = TSqlTokenKind::Open;
        break;
    case ccClose:
        Kind = TSqlTokenKind::Close;
        break;
    case ccBlank: // not left by the loop above
    case ccSymbol:
        if (*From == u'.' && P < FEnd && IsDigit(*P)) {
            Kind = TSqlTokenKind::Number;
            P = NumberEnd(P);
        }
        break;
    }
    FAt = P;
    Token = {Kind, From - FBegin, P - FBegin, Closed};
    return true;
}

inline void TSqlLexer::SkipToMark()
{
    TUnit P = FAt;
#if defined(__SSE2__)
    // Eight code units at a time: most of a large statement lies inside parentheses.
    const auto Same = [](__m128i Units, char16_t C) {
        return _mm_cmpeq_epi16(Units, _mm_set1_epi16(static_cast<short>(C)));
    };
    for (; FEnd - P >= 8; P += 8) {
        const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(P));
        // "(" and ")" differ in the lowest bit only, "-" and "/" in the second lowest.
        const __m128i Found = _mm_or_si128(
            _mm_or_si128(Same(_mm_andnot_si128(_mm_set1_epi16(1), Units), u'('),
                         Same(_mm_or_si128(Units, _mm_set1_epi16(2)), u'/')),
            _mm_or_si128(_mm_or_si128(_mm_or_si128(Same(Units, u'\''), Same(Units, u'"')),
                                      _mm_or_si128(Same(Units, u'`'), Same(Units, u'['))),
                         Same(Units, FNestedMark)));
        if (const int Mask = _mm_movemask_epi8(Found)) {
            FAt = P + std::countr_zero(static_cast<unsigned>(Mask)) / 2;
            return;
        }
    }
#endif
    while (P < FEnd && *P != FNestedMark && (*P >= SqlLexis::Marks.size() || !SqlLexis::Marks[*P]))
        ++P;
    FAt = P;
}

} // namespace Gleaner
