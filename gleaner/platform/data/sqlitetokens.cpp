#include "gleaner/platform/data/sqlitetokens_p.h"

namespace Gleaner {

namespace {

bool IsWordCharacter(QChar C)
{
    return C.isLetterOrNumber() || C == u'_' || C == u'$' || C.unicode() >= 0x80;
}

bool StartsWord(QChar C)
{
    return C.isLetter() || C == u'_' || C.unicode() >= 0x80;
}

// The index behind a quote opened at From and closed by Close, which a doubled Close escapes
// (but not inside [...]); -1 when it is not closed.
qsizetype QuoteEnd(QStringView Text, qsizetype From, QChar Close)
{
    const bool Doubles = Close != u']';
    for (qsizetype I = From + 1; I < Text.size(); ++I) {
        if (Text[I] != Close)
            continue;
        if (Doubles && I + 1 < Text.size() && Text[I + 1] == Close) {
            ++I;
            continue;
        }
        return I + 1;
    }
    return -1;
}

qsizetype NumberEnd(QStringView Text, qsizetype I)
{
    while (I < Text.size()) {
        const QChar C = Text[I];
        if ((C == u'e' || C == u'E') && I + 1 < Text.size() && (Text[I + 1] == u'+' || Text[I + 1] == u'-'))
            I += 2;
        else if (C.isLetterOrNumber() || C == u'.' || C == u'_')
            ++I;
        else
            break;
    }
    return I;
}

qsizetype WordEnd(QStringView Text, qsizetype I)
{
    while (I < Text.size() && IsWordCharacter(Text[I]))
        ++I;
    return I;
}

} // namespace

std::optional<QList<TSqliteToken>> SqliteTokens(QStringView Statement)
{
    QList<TSqliteToken> Tokens;
    int Depth = 0;
    qsizetype I = 0;
    const qsizetype Size = Statement.size();
    while (I < Size) {
        const QChar C = Statement[I];
        const QChar Next = I + 1 < Size ? Statement[I + 1] : QChar();
        if (C.isSpace()) {
            ++I;
            continue;
        }
        if (C == u'-' && Next == u'-') {
            const qsizetype LineEnd = Statement.indexOf(u'\n', I);
            I = LineEnd < 0 ? Size : LineEnd + 1;
            continue;
        }
        if (C == u'/' && Next == u'*') {
            // An open comment runs to the end, as SQLite reads it.
            const qsizetype CommentEnd = Statement.indexOf(u"*/", I + 2);
            I = CommentEnd < 0 ? Size : CommentEnd + 2;
            continue;
        }
        TSqliteToken Token{TSqliteTokenKind::Symbol, I, I + 1, Depth};
        if (C == u'\'' || C == u'"' || C == u'`' || C == u'[') {
            Token.Kind = C == u'\'' ? TSqliteTokenKind::String : TSqliteTokenKind::Name;
            Token.End = QuoteEnd(Statement, I, C == u'[' ? QChar(u']') : C);
            if (Token.End < 0)
                return std::nullopt;
        } else if (C.isDigit() || (C == u'.' && Next.isDigit())) {
            Token.Kind = TSqliteTokenKind::Number;
            Token.End = NumberEnd(Statement, I);
        } else if (StartsWord(C)) {
            Token.Kind = TSqliteTokenKind::Word;
            Token.End = WordEnd(Statement, I);
        } else if (C == u'?') {
            while (Token.End < Size && Statement[Token.End].isDigit())
                ++Token.End;
            Token.Kind = Token.End > I + 1 ? TSqliteTokenKind::Parameter : TSqliteTokenKind::Placeholder;
        } else if ((C == u':' || C == u'@' || C == u'$') && IsWordCharacter(Next)) {
            Token.Kind = TSqliteTokenKind::Parameter;
            Token.End = WordEnd(Statement, I + 1);
        } else if (C == u'(') {
            ++Depth;
        } else if (C == u')') {
            if (--Depth < 0)
                return std::nullopt;
            Token.Depth = Depth;
        }
        Tokens.append(Token);
        I = Token.End;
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
    const QStringView Inner = Text.sliced(1, Text.size() - 2);
    if (Text[0] == u'[')
        return Inner.toString();
    const QString Quote(Text[0]);
    return Inner.toString().replace(Quote + Quote, Quote);
}

} // namespace Gleaner
