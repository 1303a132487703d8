#include "oraclereference.h"

#include <QStringView>

namespace {

using TValue = std::variant<QString, qint64, double>;

constexpr qint64 MillisecondsPerDay = 86'400'000;

// The next code point of Text from Pos on, and Pos behind it.
char32_t NextCodePoint(QStringView Text, qsizetype &Pos)
{
    const char16_t First = Text[Pos++].unicode();
    if (QChar::isHighSurrogate(First) && Pos < Text.size() && QChar::isLowSurrogate(Text[Pos].unicode()))
        return QChar::surrogateToUcs4(First, Text[Pos++].unicode());
    return First;
}

// Code point by code point: UTF-16 code units would put U+E000 to U+FFFF behind the characters
// beyond U+FFFF, which no engine does.
int CompareTexts(QStringView Left, QStringView Right)
{
    qsizetype L = 0;
    qsizetype R = 0;
    while (L < Left.size() && R < Right.size()) {
        const char32_t A = NextCodePoint(Left, L);
        const char32_t B = NextCodePoint(Right, R);
        if (A != B)
            return A < B ? -1 : 1;
    }
    if (L < Left.size())
        return 1;
    return R < Right.size() ? -1 : 0;
}

long double AsNumber(const TValue &Value)
{
    if (const qint64 *Integer = std::get_if<qint64>(&Value))
        return static_cast<long double>(*Integer);
    return static_cast<long double>(std::get<double>(Value));
}

// -1, 0 or 1 as Left stands to Right; a long double holds every qint64 and every double exactly.
int Compare(const TValue &Left, const TValue &Right)
{
    if (std::holds_alternative<QString>(Left))
        return CompareTexts(std::get<QString>(Left), std::get<QString>(Right));
    const long double A = AsNumber(Left);
    const long double B = AsNumber(Right);
    return A < B ? -1 : A > B ? 1 : 0;
}

QString FoldedAsciiCase(const QString &Text)
{
    QString Folded = Text;
    for (QChar &C : Folded) {
        if (C >= u'A' && C <= u'Z')
            C = QChar(C.unicode() + (u'a' - u'A'));
    }
    return Folded;
}

// The text LIKE operators: 0 contains, 4 does not contain, 9 begins with, 10 ends with.
bool Matches(int OperatorRow, const QString &Cell, const QString &Typed, const TTextRules &Rules)
{
    const QString Text = Rules.LikeFoldsAsciiCase ? FoldedAsciiCase(Cell) : Cell;
    const QString Sought = Rules.LikeFoldsAsciiCase ? FoldedAsciiCase(Typed) : Typed;
    switch (OperatorRow) {
    case 0:
        return Text.contains(Sought);
    case 4:
        return !Text.contains(Sought);
    case 9:
        return Text.startsWith(Sought);
    default:
        return Text.endsWith(Sought);
    }
}

} // namespace

qint64 MomentCode(qint64 JulianDay, int MillisecondsOfDay)
{
    return JulianDay * MillisecondsPerDay + MillisecondsOfDay;
}

std::optional<bool> Holds(const TCell &Cell, const TAsked &Asked, const TTextRules &Rules)
{
    if (!Cell)
        return std::nullopt;
    const TValue &Value = *Cell;
    const TValue &From = *Asked.From;
    switch (Asked.OperatorRow) {
    case 0:
    case 4:
    case 9:
    case 10:
        return Matches(Asked.OperatorRow, std::get<QString>(Value), std::get<QString>(From), Rules);
    case 1:
        return Compare(Value, From) == 0;
    case 2:
        return Compare(Value, From) >= 0 && Compare(Value, *Asked.To) <= 0;
    case 3:
        return Compare(Value, From) != 0;
    case 5:
        return Compare(Value, From) > 0;
    case 6:
        return Compare(Value, From) >= 0;
    case 7:
        return Compare(Value, From) < 0;
    default:
        return Compare(Value, From) <= 0;
    }
}

std::optional<bool> And(std::optional<bool> Left, std::optional<bool> Right)
{
    if (Left == false || Right == false)
        return false;
    if (!Left || !Right)
        return std::nullopt;
    return true;
}

std::optional<bool> Or(std::optional<bool> Left, std::optional<bool> Right)
{
    if (Left == true || Right == true)
        return true;
    if (!Left || !Right)
        return std::nullopt;
    return false;
}

bool Selects(const std::vector<TCell> &Row, const std::vector<TAskedItem> &Items, const TTextRules &Rules)
{
    std::optional<bool> Either = false;
    std::optional<bool> Run;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        const std::optional<bool> This = Holds(Row[static_cast<std::size_t>(Items[I].Asked.Column)], Items[I].Asked,
                                               Rules);
        if (I == 0 || !Items[I].AndJoin) {
            if (I > 0)
                Either = Or(Either, Run);
            Run = This;
        } else {
            Run = And(Run, This);
        }
    }
    return Or(Either, Run) == true;
}
