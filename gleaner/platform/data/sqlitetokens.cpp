/*
 * Splits a SQLite statement into a flat list of tokens in one pass over the lexer's pieces,
 * dropping comments, joining split parameters and tracking the depth of parentheses. Tokens hold
 * positions and no text, so the helpers that compare or unquote one must be given the same
 * statement it was made from.
 */
#include "gleaner/platform/data/sqlitetokens_p.h"

#include "gleaner/platform/sql/sqllexer_p.h"

namespace Gleaner {

namespace {

// "$x", "@x" and "#x" are parameters to SQLite.
bool IsParameterWord(QStringView Word)
{
    return Word[0] == u'$' || Word[0] == u'@' || Word[0] == u'#';
}

} // namespace

std::optional<QList<TSqliteToken>> SqliteTokens(QStringView Statement)
{
    QList<TSqliteToken> Tokens;
    int Depth = 0;
    TSqlLexer Lexer(Statement, DialectOf(SQLite).Lexis);
    for (TSqlToken Lexed; Lexer.Next(Lexed);) {
        const QStringView Text = Statement.sliced(Lexed.Begin, Lexed.End - Lexed.Begin);
        // "?NNN" and ":x" are one parameter: the number or word right behind the "?" or ":".
        TSqliteToken *Previous = Tokens.isEmpty() ? nullptr : &Tokens.last();
        // Only pieces that touch are joined: "?12" becomes one Parameter, while "? 12" stays a
        // Placeholder and a Number. The joined token is no longer a Placeholder or Symbol, so
        // nothing further is added to it.
        if ((Lexed.Kind == TSqlTokenKind::Number || Lexed.Kind == TSqlTokenKind::Word) && Previous
            && Previous->End == Lexed.Begin
            && (Previous->Kind == TSqliteTokenKind::Placeholder ? Lexed.Kind == TSqlTokenKind::Number
                                                                : IsSymbol(Statement, *Previous, u':'))) {
            Previous->Kind = TSqliteTokenKind::Parameter;
            Previous->End = Lexed.End;
            continue;
        }
        // Depth is read before the switch changes it, so "(" keeps the outer depth. In "f(a)" the
        // depths are 0, 0, 1, 0.
        TSqliteToken Token{TSqliteTokenKind::Symbol, Lexed.Begin, Lexed.End, Depth};
        switch (Lexed.Kind) {
        case TSqlTokenKind::Comment: // an open one runs to the end, as SQLite reads it
            continue;
        case TSqlTokenKind::Text:
        case TSqlTokenKind::QuotedName:
            if (!Lexed.Closed)
                return std::nullopt;
            Token.Kind = Lexed.Kind == TSqlTokenKind::Text ? TSqliteTokenKind::String : TSqliteTokenKind::Name;
            break;
        case TSqlTokenKind::Number:
            Token.Kind = TSqliteTokenKind::Number;
            break;
        case TSqlTokenKind::Word:
            Token.Kind = IsParameterWord(Text) ? TSqliteTokenKind::Parameter : TSqliteTokenKind::Word;
            break;
        case TSqlTokenKind::Open:
            ++Depth;
            break;
        case TSqlTokenKind::Close:
            // Checked at each ")", because ")(" would be back at zero by the end and pass the last
            // test.
            if (--Depth < 0)
                return std::nullopt;
            Token.Depth = Depth;
            break;
        case TSqlTokenKind::Symbol:
            if (Text[0] == u'?')
                Token.Kind = TSqliteTokenKind::Placeholder;
            break;
        }
        Tokens.append(Token);
    }
    if (Depth != 0)
        return std::nullopt;
    return Tokens;
}

bool IsWord(QStringView Statement, const TSqliteToken &Token, QLatin1StringView Word)
{
    return Token.Kind == TSqliteTokenKind::Word
           && Statement.sliced(Token.Begin, Token.End - Token.Begin).compare(Word, Qt::CaseInsensitive) == 0;
}

bool IsSymbol(QStringView Statement, const TSqliteToken &Token, QChar Symbol)
{
    return Token.Kind == TSqliteTokenKind::Symbol && Statement[Token.Begin] == Symbol;
}

QString Unquoted(QStringView Statement, const TSqliteToken &Token)
{
    const QStringView Text = Statement.sliced(Token.Begin, Token.End - Token.Begin);
    if (Token.Kind != TSqliteTokenKind::Name && Token.Kind != TSqliteTokenKind::String)
        return Text.toString();
    // SqliteTokens refuses unclosed quotes, so both end characters are there to cut; an empty name
    // gives an empty text.
    const QStringView Inner = Text.sliced(1, Text.size() - 2);
    // Brackets have no doubled form to undo.
    if (Text[0] == u'[')
        return Inner.toString();
    const QString Quote(Text[0]);
    // For example, 'it''s' gives it's.
    return Inner.toString().replace(Quote + Quote, Quote);
}

} // namespace Gleaner
