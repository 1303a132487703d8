/*
 * Evaluates search conditions on rows in memory. Selects asks Holds about each item and folds the
 * answers with And and Or, where an empty optional stands for unknown. Holds passes the text
 * operators to Matches and the rest to Compare, which orders texts by code point and hands numbers
 * to CompareNumbers. That one chooses between doubles, exact digits and long double, by the types
 * of both sides and the engine's rules.
 */
#include "oraclereference.h"

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

using TValue = std::variant<QString, qint64, double, TExactNumber>;

constexpr qint64 MillisecondsPerDay = 86'400'000;

// The next code point of Text from Pos on, and Pos behind it.
char32_t NextCodePoint(QStringView Text, qsizetype &Pos)
{
    // A surrogate without its partner is returned as it stands, so Pos moves on by at least one
    // unit and the callers' loops end.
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
    // One text is a prefix of the other, or they are equal; the longer one is greater, so trailing
    // blanks count.
    if (L < Left.size())
        return 1;
    return R < Right.size() ? -1 : 0;
}

TExactNumber ExactOf(qint64 Integer)
{
    return TExactNumber::Of(QString::number(Integer));
}

// -1, 0 or 1 as the magnitude of Left stands to that of Right.
int CompareMagnitudes(const TExactNumber &Left, const TExactNumber &Right)
{
    // Zero has to be settled first: its PointAt of 0 would put it above 0.05, whose PointAt is -1.
    if (Left.Digits.isEmpty() || Right.Digits.isEmpty())
        return Left.Digits.isEmpty() ? (Right.Digits.isEmpty() ? 0 : -1) : 1;
    // Without leading zeros the place of the point decides the size: 12 has PointAt 2, 9.5 has 1.
    if (Left.PointAt != Right.PointAt)
        return Left.PointAt < Right.PointAt ? -1 : 1;
    // With the point in the same place, text order is number order: 1.2 against 1.15 compares "12"
    // with "115", and "12" is greater.
    const int Digits = Left.Digits.compare(Right.Digits);
    return Digits < 0 ? -1 : Digits > 0 ? 1 : 0;
}

int CompareExact(const TExactNumber &Left, const TExactNumber &Right)
{
    // Zero has sign 0 whatever Negative says, so -0 equals 0.
    const auto Sign = [](const TExactNumber &N) { return N.Digits.isEmpty() ? 0 : N.Negative ? -1 : 1; };
    if (Sign(Left) != Sign(Right))
        return Sign(Left) < Sign(Right) ? -1 : 1;
    // The sign turns the order round for negatives: 3 is greater than 2 in magnitude, so -3 comes
    // out below -2.
    return Sign(Left) * CompareMagnitudes(Left, Right);
}

template <typename T>
int Ordered(T A, T B)
{
    return A < B ? -1 : A > B ? 1 : 0;
}

// -1, 0 or 1 as the number Left stands to the number Right, by Rules.
int CompareNumbers(const TValue &Left, const TValue &Right, const TTextRules &Rules)
{
    const bool EitherDouble = std::holds_alternative<double>(Left) || std::holds_alternative<double>(Right);
    // 9007199254740993 against the double 9007199254740992 is equal here, as the integer rounds to
    // that double; without DoublesWin the comparison below finds it greater.
    if (EitherDouble && Rules.DoublesWin) {
        const auto Nearest = [](const TValue &Value) {
            if (const qint64 *Integer = std::get_if<qint64>(&Value))
                return static_cast<double>(*Integer);
            if (const TExactNumber *Exact = std::get_if<TExactNumber>(&Value))
                return Exact->Nearest();
            return std::get<double>(Value);
        };
        return Ordered(Nearest(Left), Nearest(Right));
    }
    const bool EitherExact = std::holds_alternative<TExactNumber>(Left) || std::holds_alternative<TExactNumber>(Right);
    if (EitherExact && !EitherDouble) {
        const auto Exact = [](const TValue &Value) {
            const qint64 *Integer = std::get_if<qint64>(&Value);
            return Integer ? ExactOf(*Integer) : std::get<TExactNumber>(Value);
        };
        return CompareExact(Exact(Left), Exact(Right));
    }
    // A long double holds every qint64 and every double exactly.
    const auto Wide = [](const TValue &Value) {
        if (const qint64 *Integer = std::get_if<qint64>(&Value))
            return static_cast<long double>(*Integer);
        if (const TExactNumber *Exact = std::get_if<TExactNumber>(&Value))
            return static_cast<long double>(Exact->Nearest()); // no engine the oracle runs gets here
        return static_cast<long double>(std::get<double>(Value));
    };
    return Ordered(Wide(Left), Wide(Right));
}

// -1, 0 or 1 as Left stands to Right.
int Compare(const TValue &Left, const TValue &Right, const TTextRules &Rules)
{
    // Both sides must be of one kind: a text against a number makes std::get throw.
    if (std::holds_alternative<QString>(Left))
        return CompareTexts(std::get<QString>(Left), std::get<QString>(Right));
    return CompareNumbers(Left, Right, Rules);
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

// Collects the digits and notes where the point falls, then normalises, so that equal numbers get
// equal Digits and PointAt. "0.050" is read as "0050" with PointAt 1; dropping two leading zeros
// gives "50" and -1, and the trailing zero goes, leaving "5" and -1.
TExactNumber TExactNumber::Of(const QString &Text)
{
    TExactNumber Number;
    qsizetype Pos = 0;
    while (Pos < Text.size() && Text[Pos] == u' ')
        ++Pos;
    if (Pos < Text.size() && (Text[Pos] == u'-' || Text[Pos] == u'+'))
        Number.Negative = Text[Pos++] == u'-';
    bool Point = false;
    for (; Pos < Text.size() && (Text[Pos].isDigit() || Text[Pos] == u'.'); ++Pos) {
        if (Text[Pos] == u'.') {
            Point = true;
            Number.PointAt = Number.Digits.size();
        } else {
            Number.Digits += Text[Pos];
        }
    }
    if (!Point)
        Number.PointAt = Number.Digits.size();
    // Pos stands on the exponent's letter. "-1.5e3" has "15" with PointAt 1 so far, and 3 more
    // makes 4: -1500.
    if (Pos < Text.size()) // the exponent
        Number.PointAt += Text.mid(Pos + 1).toLongLong();
    while (Number.Digits.startsWith(u'0')) {
        Number.Digits.remove(0, 1);
        --Number.PointAt;
    }
    // PointAt counts from the front, so dropping trailing zeros leaves it alone.
    while (Number.Digits.endsWith(u'0'))
        Number.Digits.chop(1);
    if (Number.Digits.isEmpty())
        Number.PointAt = 0;
    return Number;
}

qint64 TExactNumber::IntegerDigits() const
{
    // 1500 is "15" with PointAt 4, so 4; 0.05 has PointAt -1, so 0.
    return Digits.isEmpty() ? 0 : std::max<qint64>(PointAt, 0);
}

qint64 TExactNumber::FractionDigits() const
{
    // 0.05 is one digit with PointAt -1, so 2; for 1500 the difference is -2, held at 0.
    return std::max<qint64>(Digits.size() - PointAt, 0);
}

double TExactNumber::Nearest() const
{
    if (Digits.isEmpty())
        return 0;
    // "0.<digits>e<point>": strtod rounds to the nearest double, as the engines' conversions do.
    const QByteArray Text = (Negative ? "-0." : "0.") + Digits.toLatin1() + 'e' + QByteArray::number(PointAt);
    // The C locale makes strtod_l read "." as the decimal point whatever locale the process has
    // set. It is created once and kept.
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(Text.constData(), nullptr, CLocale);
}

qint64 MomentCode(qint64 JulianDay, int MillisecondsOfDay)
{
    return JulianDay * MillisecondsPerDay + MillisecondsOfDay;
}

std::optional<bool> Holds(const TCell &Cell, const TAsked &Asked, const TTextRules &Rules)
{
    // Unknown under every operator, "not equal" and "does not contain" included.
    if (!Cell)
        return std::nullopt;
    const TValue &Value = *Cell;
    // From must hold a value, and To as well for row 2; neither is checked before it is
    // dereferenced.
    const TValue &From = *Asked.From;
    switch (Asked.OperatorRow) {
    case 0:
    case 4:
    case 9:
    case 10:
        return Matches(Asked.OperatorRow, std::get<QString>(Value), std::get<QString>(From), Rules);
    case 1:
        return Compare(Value, From, Rules) == 0;
    case 2:
        // Both ends belong to the range; with From above To no value fits.
        return Compare(Value, From, Rules) >= 0 && Compare(Value, *Asked.To, Rules) <= 0;
    case 3:
        return Compare(Value, From, Rules) != 0;
    case 5:
        return Compare(Value, From, Rules) > 0;
    case 6:
        return Compare(Value, From, Rules) >= 0;
    case 7:
        return Compare(Value, From, Rules) < 0;
    default:
        return Compare(Value, From, Rules) <= 0;
    }
}

std::optional<bool> And(std::optional<bool> Left, std::optional<bool> Right)
{
    // An empty optional equals neither true nor false, so a known false decides here even beside
    // an unknown.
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
    // Stays unknown for an empty list, which therefore selects no row.
    std::optional<bool> Run;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        const std::optional<bool> This = Holds(Row[static_cast<std::size_t>(Items[I].Asked.Column)], Items[I].Asked,
                                               Rules);
        if (I == 0 || !Items[I].AndJoin) {
            // An "or" closes the current run. For A or B and C, A moves into Either, Run restarts
            // as B and becomes B and C, and the end returns A or (B and C).
            if (I > 0)
                Either = Or(Either, Run);
            Run = This;
        } else {
            Run = And(Run, This);
        }
    }
    // The last run is still open here. Unknown compares unequal to true, so such a row is left
    // out, as WHERE does.
    return Or(Either, Run) == true;
}
