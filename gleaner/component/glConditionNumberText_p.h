// The readers behind the integer and decimal tests, shared with the number literals so that a
// literal exists exactly for the texts that pass.
#pragma once

#include <QString>

#include <optional>

namespace Gleaner {

struct TIntegerText {
    qsizetype NumberStart; ///< behind the leading blanks, at the sign or the first digit
    bool Hexadecimal;
    qint32 Value; ///< hexadecimal digits are taken as 32 bits and negated, wrapping, after "-"
};

/// The integer Text denotes, when it passes the integer test.
std::optional<TIntegerText> ReadInteger(const QString &Text);

struct TDecimalText {
    qsizetype MantissaStart; ///< behind the blanks and the sign
    qsizetype MantissaEnd;   ///< at the exponent or the end
    bool MantissaHasDigit;
};

/// Where the parts of a decimal Text lie, when it passes the decimal test.
std::optional<TDecimalText> ReadDecimal(const QString &Text);

/// The value of a text that passes the decimal test; 0 for one without a digit before its exponent.
std::optional<double> DecimalValue(const QString &Text);

} // namespace Gleaner
