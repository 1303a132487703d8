/*
 * Finds where a token ends for the kinds whose end takes a scan: numbers, comments, quoted texts
 * and names, and dollar quotes. Next chooses the function by the token's first character and goes
 * on from the pointer it returns. None of them moves the lexer itself or passes FEnd. Closed must
 * come in as true, since most paths write it only when the token is unclosed.
 */
#include "gleaner/platform/sql/sqllexer_p.h"

#include <algorithm>

namespace Gleaner {

TSqlLexer::TUnit TSqlLexer::NumberEnd(TUnit P) const
{
    while (P < FEnd) {
        const char16_t C = *P;
        // A sign belongs to the number only right behind an e: "1e+5" is one token, while "1+5"
        // ends before the "+".
        if ((C == u'e' || C == u'E') && P + 1 < FEnd && (P[1] == u'+' || P[1] == u'-'))
            P += 2;
        else if (C == u'.' || (ClassOf(C) == ccWord && C != u'$' && C != u'@' && C != u'#'))
            ++P;
        else
            break;
    }
    return P;
}

TSqlLexer::TUnit TSqlLexer::LineEnd(TUnit P) const
{
    const qsizetype Found = QStringView(P, FEnd).indexOf(u'\n');
    return Found < 0 ? FEnd : P + Found;
}

TSqlLexer::TUnit TSqlLexer::BlockCommentEnd(TUnit P, bool &Closed) const
{
    if (!FRules.NestedComments) {
        const qsizetype Found = QStringView(P, FEnd).indexOf(u"*/");
        Closed = Found >= 0;
        return Closed ? P + Found + 2 : FEnd;
    }
    for (int Depth = 1; P < FEnd;) {
        if (*P == u'*' && P + 1 < FEnd && P[1] == u'/') {
            P += 2;
            if (--Depth == 0)
                return P;
        } else if (*P == u'/' && P + 1 < FEnd && P[1] == u'*') {
            P += 2;
            ++Depth;
        } else {
            ++P;
        }
    }
    Closed = false;
    return FEnd;
}

// A doubled closing character stands for itself (but for a "]" where the rules say not), and so
// does one behind a backslash where the rules escape with it.
TSqlLexer::TUnit TSqlLexer::QuoteEnd(TUnit P, bool &Closed) const
{
    const char16_t Close = *P == u'[' ? u']' : *P;
    const bool Doubles = Close != u']' || FRules.Brackets == TBracketNames::Doubled;
    const bool Escapes = (FRules.BackslashEscapes && Close != u'`' && Close != u']')
                         || (FRules.EscapeStrings && Close == u'\'' && P > FBegin && (P[-1] | 0x20) == u'e'
                             && StartsToken(P - 1));
    ++P;
    for (;;) {
        if (Escapes) {
            while (P < FEnd && *P != Close && *P != u'\\')
                ++P;
            if (P < FEnd && *P == u'\\') {
                P = std::min(P + 2, FEnd);
                continue;
            }
        } else {
            const qsizetype Found = QStringView(P, FEnd).indexOf(QChar(Close));
            P = Found < 0 ? FEnd : P + Found;
        }
        if (P == FEnd) {
            Closed = false;
            return FEnd;
        }
        ++P;
        // In 'it''s' the quote behind the t has another behind it, so both are passed and the
        // search goes on to the last.
        if (!Doubles || P == FEnd || *P != Close)
            return P;
        ++P;
    }
}

TSqlLexer::TUnit TSqlLexer::DollarQuoteEnd(TUnit P, bool &Closed) const
{
    TUnit TagEnd = P + 1;
    if (TagEnd < FEnd && IsDigit(*TagEnd))
        return nullptr;
    while (TagEnd < FEnd && *TagEnd != u'$' && ClassOf(*TagEnd) == ccWord)
        ++TagEnd;
    if (TagEnd == FEnd || *TagEnd != u'$')
        return nullptr;
    // The tag keeps both its dollar signs, so in "$a$ x $b$ y $a$" the "$b$" is plain text.
    const QStringView Tag(P, TagEnd + 1);
    const qsizetype Found = QStringView(TagEnd + 1, FEnd).indexOf(Tag);
    if (Found < 0) {
        Closed = false;
        return FEnd;
    }
    return TagEnd + 1 + Found + Tag.size();
}

} // namespace Gleaner
