#include "gleaner/platform/data/placeholders_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/sql/sqllexer_p.h"

#include <algorithm>

namespace Gleaner {

namespace {

// What a driver that numbers the "?" itself reads as a placeholder or the start of a text.
bool IsDriverMark(QChar C)
{
    return C == u'?' || C == u'\'' || C == u'"' || C == u'`';
}

// Whether such a driver reads the text or quoted name Text as the database does: to the same
// end, with no placeholder inside. It runs from a quote to the next same one, so a doubled quote
// inside closes and opens again and comes out right; a lone one ends the text too early. A
// dollar-quoted text is no text to it at all.
bool DriverReadsAlike(QStringView Text, bool Closed)
{
    if (Text.startsWith(u'$'))
        return std::none_of(Text.begin(), Text.end(), IsDriverMark);
    const QChar Close = Text[0] == u'[' ? QChar(u']') : Text[0];
    const QStringView Inside = Text.sliced(1, Text.size() - (Closed ? 2 : 1));
    for (qsizetype I = 0; I < Inside.size();) {
        qsizetype Run = 0;
        while (I < Inside.size() && Inside[I] == Close) {
            ++Run;
            ++I;
        }
        if (Run % 2 != 0)
            return false;
        if (Run == 0)
            ++I;
    }
    return true;
}

} // namespace

QList<qsizetype> PlaceholderPositions(QStringView Statement, const TLexicalRules &Rules)
{
    QList<qsizetype> Positions;
    TSqlLexer Lexer(Statement, Rules);
    for (TSqlToken Token; Lexer.Next(Token);) {
        if (Token.Kind == TSqlTokenKind::Symbol && Statement[Token.Begin] == u'?')
            Positions.append(Token.Begin);
    }
    return Positions;
}

QString BindableStatement(const QString &Statement, const TSqlDialect &Dialect)
{
    switch (Dialect.Engine.Placeholders) {
    case TPlaceholderForm::QuestionMarks:
        return Statement;
    case TPlaceholderForm::DollarNumbers:
        break;
    }
    QString Bindable = Statement;
    TSqlLexer Lexer(Statement, Dialect.Lexis);
    for (TSqlToken Token; Lexer.Next(Token);) {
        const QStringView Text = QStringView(Statement).sliced(Token.Begin, Token.End - Token.Begin);
        if (Token.Kind == TSqlTokenKind::Comment) {
            for (qsizetype I = Token.Begin; I < Token.End; ++I)
                if (IsDriverMark(Statement[I]))
                    Bindable[I] = u' ';
        } else if ((Token.Kind == TSqlTokenKind::Text || Token.Kind == TSqlTokenKind::QuotedName)
                   && !DriverReadsAlike(Text, Token.Closed)) {
            constexpr qsizetype Shown = 40;
            const QString Quoted = Text.size() > Shown ? Text.first(Shown).toString() + QStringLiteral("...")
                                                       : Text.toString();
            throw EDatabaseError(
                QStringLiteral("Cannot bind values to the statement: its driver would misread the text %1, "
                               "taking a \"?\" inside for a placeholder or a quote inside for its end. Write "
                               "the text as '...' with each quote inside doubled")
                    .arg(Quoted));
        }
    }
    return Bindable;
}

} // namespace Gleaner
