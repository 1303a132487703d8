// The SQL literals: the one place where a typed value becomes SQL text. Text and date values are
// quoted, numbers written only as number literals; a value that cannot be made a safe literal has
// none.
#include "gleaner/component/glConditionNumberText_p.h"
#include "gleaner/component/glConditionValue_p.h"

#include "gleaner/platform/sql/sqldialect_p.h"

#include <algorithm>
#include <cmath>

namespace Gleaner {

namespace {

// False for U+0000 and for a surrogate that is not part of a pair.
bool CanCarry(const QString &Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C.isNull() || C.isLowSurrogate())
            return false;
        if (C.isHighSurrogate()) {
            if (I + 1 == Text.size() || !Text[I + 1].isLowSurrogate())
                return false;
            ++I;
        }
    }
    return true;
}

QString DoubledSingleQuotes(const QString &Text)
{
    QString Doubled = Text;
    return Doubled.replace(u'\'', QStringLiteral("''"));
}

QString DoubledBackslashes(const QString &Text)
{
    QString Doubled = Text;
    return Doubled.replace(u'\\', QStringLiteral("\\\\"));
}

// Whether LIKE reads C in a pattern as more than itself under Rules.
bool IsSpecialInLike(QChar C, const TLiteralRules &Rules)
{
    return Rules.LikeSpecials.find(C.unicode()) != std::u16string_view::npos;
}

} // namespace

std::optional<QString> TextLiteral(const QString &Text, TDatabaseType Dialect)
{
    if (!CanCarry(Text))
        return std::nullopt;
    switch (DialectOf(Dialect).Literals.Text) {
    case TTextLiteralWay::Plain:
        break;
    case TTextLiteralWay::BackslashDoubled:
        return u'\'' + DoubledSingleQuotes(DoubledBackslashes(Text)) + u'\'';
    case TTextLiteralWay::EscapeStringForBackslash:
        // E'...' reads backslashes as escapes whatever standard_conforming_strings says; '...' only
        // when it is on.
        if (Text.contains(u'\\'))
            return QStringLiteral("E'") + DoubledSingleQuotes(DoubledBackslashes(Text)) + u'\'';
        break;
    }
    return u'\'' + DoubledSingleQuotes(Text) + u'\'';
}

TLikePattern LikePattern(const QString &Prefix, const QString &Text, const QString &Suffix, TDatabaseType Dialect)
{
    const TLiteralRules &Rules = DialectOf(Dialect).Literals;
    const bool Special = std::any_of(Text.begin(), Text.end(), [&Rules](QChar C) { return IsSpecialInLike(C, Rules); });
    if (!Special)
        return {Prefix + Text + Suffix, {}};
    QString Escaped;
    Escaped.reserve(Text.size() * 2);
    switch (Rules.LikeEscape) {
    case TLikeEscapeWay::Brackets:
        for (const QChar C : Text) {
            if (IsSpecialInLike(C, Rules)) {
                Escaped += u'[';
                Escaped += C;
                Escaped += u']';
            } else {
                Escaped += C;
            }
        }
        return {Prefix + Escaped + Suffix, {}};
    case TLikeEscapeWay::Exclamation:
        // "!" rather than a backslash: an escape clause with a backslash is itself read as an
        // escape by MySQL, and by PostgreSQL without standard_conforming_strings.
        for (const QChar C : Text) {
            if (C == u'!' || IsSpecialInLike(C, Rules))
                Escaped += u'!';
            Escaped += C;
        }
        break;
    }
    return {Prefix + Escaped + Suffix, QStringLiteral(" escape '!'")};
}

std::optional<QString> DateLiteral(const QString &Text, const QString &Quote)
{
    if (Quote.isEmpty() || !CanCarry(Text))
        return std::nullopt;
    // A single quote is kept inside by doubling; no escape exists for any other delimiter.
    for (const QChar C : Quote) {
        if (C != u'\'' && Text.contains(C))
            return std::nullopt;
    }
    return Quote + DoubledSingleQuotes(Text) + Quote;
}

namespace {

// The value of a decimal text that passes the decimal test, exactly: its significant digits and
// where the point stands among them. Engines that read a decimal literal exactly hold this.
struct TExactDecimal {
    bool Negative = false;
    QString Digits;     ///< without leading and trailing zeros; empty for zero
    qint64 PointAt = 0; ///< the digits in front of the point; beyond Digits, or below 0, for zeros

    qint64 IntegerDigits() const { return Digits.isEmpty() ? 0 : std::max<qint64>(PointAt, 0); }
    qint64 FractionDigits() const { return std::max<qint64>(Digits.size() - PointAt, 0); }

    // The number without an exponent: "-12.5", "0.001", "1500", "0".
    QString Positional() const
    {
        const qsizetype Count = Digits.size();
        const QString Integer = PointAt <= 0
                                    ? QStringLiteral("0")
                                    : Digits.left(PointAt) + QString(std::max<qint64>(PointAt - Count, 0), u'0');
        const QString Fraction = PointAt >= Count ? QString()
                                                  : QString(std::max<qint64>(-PointAt, 0), u'0')
                                                        + Digits.mid(std::max<qint64>(PointAt, 0));
        return (Negative && Count > 0 ? QStringLiteral("-") : QString()) + Integer
               + (Fraction.isEmpty() ? QString() : u'.' + Fraction);
    }
};

// An exponent is read up to a bound far beyond any that an engine holds exactly.
constexpr qint64 ExponentBound = 1'000'000;

TExactDecimal ExactDecimal(const QString &Text, const TDecimalText &Decimal)
{
    TExactDecimal Exact;
    Exact.Negative = Decimal.MantissaStart > 0 && Text[Decimal.MantissaStart - 1] == u'-';
    bool PointSeen = false;
    for (qsizetype Pos = Decimal.MantissaStart; Pos < Decimal.MantissaEnd; ++Pos) {
        if (Text[Pos] == u'.') {
            PointSeen = true;
            Exact.PointAt = Exact.Digits.size();
        } else {
            Exact.Digits += Text[Pos];
        }
    }
    if (!PointSeen)
        Exact.PointAt = Exact.Digits.size();
    if (Decimal.MantissaEnd < Text.size()) {
        qsizetype Pos = Decimal.MantissaEnd + 1;
        const bool NegativeExponent = Text[Pos] == u'-';
        if (Text[Pos] == u'-' || Text[Pos] == u'+')
            ++Pos;
        qint64 Exponent = 0;
        for (; Pos < Text.size(); ++Pos)
            Exponent = std::min(Exponent * 10 + (Text[Pos].unicode() - u'0'), ExponentBound);
        Exact.PointAt += NegativeExponent ? -Exponent : Exponent;
    }
    qsizetype Leading = 0;
    while (Leading < Exact.Digits.size() && Exact.Digits[Leading] == u'0')
        ++Leading;
    Exact.Digits.remove(0, Leading);
    Exact.PointAt -= Leading;
    while (Exact.Digits.endsWith(u'0'))
        Exact.Digits.chop(1);
    if (Exact.Digits.isEmpty())
        Exact.PointAt = 0;
    return Exact;
}

// Whether the engine holds Exact exactly, by the most digits Rules give; every engine without a
// limit does.
bool HoldsExactly(const TExactDecimal &Exact, const TLiteralRules &Rules)
{
    return (!Rules.MostExactDigits || Exact.IntegerDigits() + Exact.FractionDigits() <= *Rules.MostExactDigits)
           && (!Rules.MostExactScale || Exact.FractionDigits() <= *Rules.MostExactScale);
}

// A literal of a decimal text that passes the decimal test, with a digit in its mantissa.
std::optional<QString> DecimalLiteral(const QString &Text, const TDecimalText &Decimal, const TLiteralRules &Rules)
{
    if (!Rules.MostExactDigits && !Rules.MostExactScale)
        return Text;
    const bool Exponent = Decimal.MantissaEnd < Text.size();
    const QStringView Mantissa = QStringView(Text).mid(Decimal.MantissaStart,
                                                       Decimal.MantissaEnd - Decimal.MantissaStart);
    const qsizetype Point = Mantissa.indexOf(u'.');
    const auto Digits = [](QStringView Part) {
        return std::count_if(Part.begin(), Part.end(), [](QChar C) { return C.isDigit(); });
    };
    const qsizetype TypedFraction = Point < 0 ? 0 : Digits(Mantissa.mid(Point + 1));
    const bool TypedWithin = (!Rules.MostExactDigits || Digits(Mantissa) <= *Rules.MostExactDigits)
                             && (!Rules.MostExactScale || TypedFraction <= *Rules.MostExactScale);
    if (!Exponent && TypedWithin)
        return Text;
    const TExactDecimal Exact = ExactDecimal(Text, Decimal);
    if (HoldsExactly(Exact, Rules)) {
        const bool Signed = Decimal.MantissaStart > 0 && Text[Decimal.MantissaStart - 1] != u' ';
        return Text.left(Decimal.MantissaStart - (Signed ? 1 : 0)) + Exact.Positional();
    }
    // The engine reads a literal with an exponent as a double, which has to hold the value.
    const std::optional<double> Double = DecimalValue(Text);
    if (!Double || std::isinf(*Double))
        return std::nullopt;
    return Exponent ? Text : Text + QStringLiteral("e0");
}

} // namespace

std::optional<QString> NumberLiteral(const QString &Text, TDatabaseType Dialect)
{
    // "x1f" would be read as a column name, and "$1F" is no number in most dialects.
    if (const auto Integer = ReadInteger(Text); Integer && Integer->Hexadecimal)
        return Text.left(Integer->NumberStart) + QString::number(Integer->Value);
    const auto Decimal = ReadDecimal(Text);
    if (!Decimal)
        return std::nullopt;
    if (Decimal->MantissaHasDigit)
        return DecimalLiteral(Text, *Decimal, DialectOf(Dialect).Literals);
    // "." and "E5" are numbers to the test but no number literal to a database.
    return Text.left(Decimal->MantissaStart) + u'0' + Text.mid(Decimal->MantissaEnd);
}

std::optional<TBoundNumber> BoundDecimal(const QString &Text, TDatabaseType Dialect)
{
    const std::optional<TDecimalText> Decimal = ReadDecimal(Text);
    const std::optional<QString> Literal = NumberLiteral(Text, Dialect);
    if (!Decimal || !Literal)
        return std::nullopt;
    const TLiteralRules &Rules = DialectOf(Dialect).Literals;
    const QString Number = Literal->trimmed();
    switch (Rules.BoundDecimals) {
    case TBoundDecimalWay::Double: {
        const std::optional<double> Value = DecimalValue(Text);
        if (!Value)
            return std::nullopt;
        return TBoundNumber{QStringLiteral("?"), *Value};
    }
    case TBoundDecimalWay::NumericCast:
        return TBoundNumber{QStringLiteral("cast(? as numeric)"), Number};
    case TBoundDecimalWay::DecimalCast:
        break;
    }
    const TExactDecimal Exact = ExactDecimal(Text, *Decimal);
    if (!HoldsExactly(Exact, Rules))
        return TBoundNumber{QStringLiteral("cast(? as double)"), Number};
    const qint64 Scale = Exact.FractionDigits();
    const qint64 Precision = std::max<qint64>(Exact.IntegerDigits() + Scale, 1);
    return TBoundNumber{QStringLiteral("cast(? as decimal(%1,%2))").arg(Precision).arg(Scale), Exact.Positional()};
}

} // namespace Gleaner
