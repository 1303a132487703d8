// The integer and decimal tests of typed values. The number literals read the text with the same
// readers, so a literal exists exactly for the texts that pass.
#include "gleaner/component/glConditionNumberText_p.h"
#include "gleaner/component/glConditionValue_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Gleaner {

namespace {

qsizetype SkipBlanks(const QString &Text, qsizetype Pos)
{
    while (Pos < Text.size() && Text[Pos] == u' ')
        ++Pos;
    return Pos;
}

bool IsSign(QChar C)
{
    return C == u'+' || C == u'-';
}

bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// The value of C as a digit of Base (10 or 16); -1 when it is none.
int DigitValue(QChar C, int Base)
{
    if (IsDigit(C))
        return C.unicode() - u'0';
    if (Base == 16 && C >= u'a' && C <= u'f')
        return C.unicode() - u'a' + 10;
    if (Base == 16 && C >= u'A' && C <= u'F')
        return C.unicode() - u'A' + 10;
    return -1;
}

} // namespace

std::optional<TIntegerText> ReadInteger(const QString &Text)
{
    qsizetype Pos = SkipBlanks(Text, 0);
    const qsizetype NumberStart = Pos;
    const bool Negative = Pos < Text.size() && Text[Pos] == u'-';
    if (Pos < Text.size() && IsSign(Text[Pos]))
        ++Pos;
    bool Hexadecimal = false;
    if (Pos < Text.size() && (Text[Pos] == u'$' || Text[Pos] == u'x' || Text[Pos] == u'X')) {
        Hexadecimal = true;
        Pos += 1;
    } else if (Pos + 1 < Text.size() && Text[Pos] == u'0' && (Text[Pos + 1] == u'x' || Text[Pos + 1] == u'X')) {
        Hexadecimal = true;
        Pos += 2;
    }
    const int Base = Hexadecimal ? 16 : 10;
    const quint64 Limit = Hexadecimal ? 0xFFFFFFFFu : (Negative ? 2147483648u : 2147483647u);
    const qsizetype DigitsStart = Pos;
    quint64 Magnitude = 0;
    for (; Pos < Text.size(); ++Pos) {
        const int Digit = DigitValue(Text[Pos], Base);
        if (Digit < 0)
            return std::nullopt;
        Magnitude = Magnitude * Base + Digit;
        if (Magnitude > Limit)
            return std::nullopt;
    }
    if (Pos == DigitsStart)
        return std::nullopt;
    quint32 Bits = static_cast<quint32>(Magnitude);
    if (Negative)
        Bits = 0u - Bits;
    return TIntegerText{NumberStart, Hexadecimal, static_cast<qint32>(Bits)};
}

namespace {

// The value a double reads from the number of a valid decimal text (no blanks, no plus sign: from_chars
// takes neither); none when it is out of the range of a double.
std::optional<double> DoubleOf(const QString &Text)
{
    qsizetype Start = SkipBlanks(Text, 0);
    if (Text[Start] == u'+')
        ++Start;
    const std::string Number = Text.mid(Start).toStdString();
    double Value = 0;
    const auto Result = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    if (Result.ec == std::errc::result_out_of_range || std::isinf(Value))
        return std::nullopt;
    return Value;
}

// True when a double cannot hold the value of a valid decimal text: beyond its range, or so small
// that it reads as 0 though a digit of it is not zero. Engines refuse the first (or read it as
// infinity) and read the second as 0, so neither finds what was typed.
bool OutsideDouble(const QString &Text, const TDecimalText &Decimal)
{
    if (!Decimal.MantissaHasDigit)
        return false;
    const std::optional<double> Value = DoubleOf(Text);
    if (!Value)
        return true;
    const QStringView Mantissa = QStringView(Text).mid(Decimal.MantissaStart,
                                                       Decimal.MantissaEnd - Decimal.MantissaStart);
    const bool NonZero = std::any_of(Mantissa.begin(), Mantissa.end(), [](QChar C) { return C >= u'1' && C <= u'9'; });
    return *Value == 0 && NonZero;
}

} // namespace

std::optional<TDecimalText> ReadDecimal(const QString &Text)
{
    qsizetype Pos = SkipBlanks(Text, 0);
    if (Pos < Text.size() && IsSign(Text[Pos]))
        ++Pos;
    if (Pos == Text.size())
        return std::nullopt;
    TDecimalText Decimal{Pos, Pos, false};
    for (; Pos < Text.size() && IsDigit(Text[Pos]); ++Pos)
        Decimal.MantissaHasDigit = true;
    if (Pos < Text.size() && Text[Pos] == u'.') {
        for (++Pos; Pos < Text.size() && IsDigit(Text[Pos]); ++Pos)
            Decimal.MantissaHasDigit = true;
    }
    Decimal.MantissaEnd = Pos;
    if (Pos < Text.size() && (Text[Pos] == u'E' || Text[Pos] == u'e')) {
        ++Pos;
        if (Pos < Text.size() && IsSign(Text[Pos]))
            ++Pos;
        const qsizetype ExponentDigits = Pos;
        while (Pos < Text.size() && IsDigit(Text[Pos]))
            ++Pos;
        if (Pos == ExponentDigits)
            return std::nullopt;
    }
    if (Pos != Text.size() || OutsideDouble(Text, Decimal))
        return std::nullopt;
    return Decimal;
}

std::optional<double> DecimalValue(const QString &Text)
{
    const std::optional<TDecimalText> Decimal = ReadDecimal(Text);
    if (!Decimal)
        return std::nullopt;
    return Decimal->MantissaHasDigit ? DoubleOf(Text) : 0.0;
}

bool IsIntegerText(const QString &Text)
{
    return ReadInteger(Text).has_value();
}

bool IsFloatText(const QString &Text)
{
    return ReadDecimal(Text).has_value();
}

} // namespace Gleaner
