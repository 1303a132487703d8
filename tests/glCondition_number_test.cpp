// The integer and decimal tests of typed values, and the number literals they are written as.
#include "gleaner/component/glCondition_p.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Gleaner;

namespace {

// Runs tables of typed texts through IsIntegerText, IsFloatText, NumberLiteral and BoundDecimal
// and compares each answer with the one listed beside it. The first two tests settle which texts
// count as numbers and share this row type. The later ones settle how an accepted text is written
// into SQL or bound as a parameter, which depends on the dialect for long decimals and exponents.
// Each loop names its row in the trace, so a failure shows the text that caused it.
struct TTextCase {
    std::string Text;
    bool Passes;
};

TEST(integer_text, accepted_and_refused_forms)
{
    // Decimal texts must fit a signed 32-bit integer, so 2147483647 passes and 2147483648 fails.
    // Hexadecimal texts may fill all 32 bits: $FFFFFFFF passes and $100000000 fails. Leading zeros
    // do not count towards either limit, as $000000001 shows with nine digits. Blanks may only
    // lead, before the sign; a tab is not taken as a blank.
    const TTextCase Cases[] = {
        {"5", true},
        {" 5", true},
        {"+5", true},
        {"-5", true},
        {"$1F", true},
        {"x1f", true},
        {"0X1F", true},
        {"-$10", true},
        {"2147483647", true},
        {"-2147483648", true},
        {"0x1f", true},
        {"X1F", true},
        {"  +0x0", true},
        {"$FFFFFFFF", true},
        {"-$FFFFFFFF", true},
        {"$000000001", true},
        {"0002147483647", true},
        {"", false},
        {" ", false},
        {"5 ", false},
        {"- 5", false},
        {"1.0", false},
        {"1,000", false},
        {"$", false},
        {"2147483648", false},
        {"$100000000", false},
        {"-2147483649", false},
        {"+2147483648", false},
        {"0x", false},
        {"--5", false},
        {"+-5", false},
        {"5-", false},
        {"$1G", false},
        {"\t5", false},
        {"1e3", false},
        {"$-1", false},
        {"0$1", false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(IsIntegerText(QString::fromStdString(Case.Text)), Case.Passes);
    }
}

// A power of ten just inside and just beyond the largest double.
std::string PowerOfTen(int Exponent)
{
    return "1E" + std::to_string(Exponent);
}

TEST(float_text, accepted_and_refused_forms)
{
    // For the usual 64-bit double this is 308, so 1E308 must pass and 1E309 must fail.
    const int Largest = std::numeric_limits<double>::max_exponent10;
    // A mantissa may lack digits if it has a point or an exponent, so "." and "E5" pass, while a
    // lone sign or a lone "e" does not. An exponent mark must be followed by digits, hence "1E"
    // and "1E+" fail. The range is judged on the whole value and not on the exponent: 0E99999 is
    // zero and passes.
    const TTextCase Cases[] = {
        {"1", true},
        {"-1.5", true},
        {" 1.5", true},
        {".5", true},
        {"5.", true},
        {".", true},
        {"1E10", true},
        {"1e-3", true},
        {"E5", true},
        {"+.e+7", true},
        {"-.e3", true},
        {"2147483648", true},
        {"1E300", true},
        {"1.7976931348623157E308", true},
        {PowerOfTen(Largest), true},
        // a zero stays zero whatever its exponent; the smallest doubles are still not zero
        {"0E99999", true},
        {"0.000E99999999999999999999", true},
        {"-0.0e-400", true},
        {"5e-324", true},
        {"2.2250738585072014e-308", true},
        {"1e-310", true},
        {"", false},
        {" ", false},
        {"+", false},
        {"1,5", false},
        {"1.5 ", false},
        {"1E", false},
        {"1E+", false},
        {"1.2.3", false},
        {"$10", false},
        {"5E", false},
        {"- 1", false},
        {"1 E5", false},
        {"e", false},
        {"++1", false},
        {"1e5.5", false},
        // beyond the largest double: engines refuse it or read infinity
        {PowerOfTen(Largest + 1), false},
        {"1E400", false},
        {"-1E400", false},
        {"1E5000", false},
        {"1.8E308", false},
        {"0.001E99999999999999999999", false},
        {"1" + std::string(400, '0'), false},
        // so small that a double holds 0: engines refuse it or read 0, though it is not zero
        {"1E-400", false},
        {"-1e-400", false},
        {"1E-99999", false},
        {"2e-324", false},
        {"0." + std::string(400, '0') + "1", false},
    };
    for (const auto &Case : Cases) {
        // Cuts the trace of the rows with 400 zeros; shorter texts are shown whole.
        SCOPED_TRACE(Case.Text.substr(0, 40));
        EXPECT_EQ(IsFloatText(QString::fromStdString(Case.Text)), Case.Passes);
    }
}

TEST(number_literal, hexadecimal_integers_become_decimal)
{
    // The digits are read as a 32-bit two's complement pattern and the typed sign is applied
    // afterwards. $FFFFFFFF is -1, so -$FFFFFFFF is 1. Negating $80000000 gives -2147483648 again,
    // because its positive counterpart does not fit. A plus sign is dropped, and minus zero
    // becomes plain 0.
    const struct {
        const char *Typed;
        const char *Literal;
    } Cases[] = {
        {"$1F", "31"},
        {"x1f", "31"},
        {"0X1F", "31"},
        {"-$10", "-16"},
        {"$FFFFFFFF", "-1"},
        {"$80000000", "-2147483648"},
        {"-$80000000", "-2147483648"},
        {"-$FFFFFFFF", "1"},
        {"+$10", "16"},
        {"-$0", "0"},
        // leading blanks stay as typed, as in every other number
        {"  x1f", "  31"},
        {" -$10", " -16"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        // The result can also be std::nullopt, which equals no text, so a refused number fails
        // here too.
        EXPECT_EQ(NumberLiteral(QString::fromUtf8(Case.Typed)), QString::fromUtf8(Case.Literal));
    }
}

TEST(number_literal, decimals_without_a_leading_digit_get_zero)
{
    // The zero goes in after blanks and sign, where the digits would start: " -e7" becomes "
    // -0e7". A point with no digits on either side is replaced by the zero, so ".E-2" becomes
    // "0E-2".
    const struct {
        const char *Typed;
        const char *Literal;
    } Cases[] = {
        {".", "0"}, {"E5", "0E5"}, {"-.e3", "-0e3"}, {" +.", " +0"}, {".E-2", "0E-2"}, {" -e7", " -0e7"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        EXPECT_EQ(NumberLiteral(QString::fromUtf8(Case.Typed)), QString::fromUtf8(Case.Literal));
    }
}

TEST(number_literal, other_numbers_stay_as_typed)
{
    // One digit on either side of the point is enough for a text to be left alone, so ".5" and
    // "5." get no zero. Leading zeros, a plus sign and blanks are kept as well.
    const char *Cases[] = {"5",  " 5",   "+5",   "-5",   "007",        "-2147483648", ".5",
                           "5.", "-1.5", "1E10", "1e-3", "2147483648", "1E-300"};
    for (const char *Typed : Cases) {
        SCOPED_TRACE(Typed);
        EXPECT_EQ(NumberLiteral(QString::fromUtf8(Typed)), QString::fromUtf8(Typed));
    }
}

TEST(number_literal, mysql_reads_long_decimals_as_doubles)
{
    // 64 nines and an 8 make 65 digits, the longest number that MySQL is still given as an exact
    // decimal here.
    const QString Digits65 = QString(64, u'9') + u'8';
    // Format 'f' with precision 0 writes every digit out without an exponent.
    const QString Largest = QString::number(1.7976931348623157e308, 'f', 0); // 309 digits
    const QString Tiny = QStringLiteral("0.") + QString(100, u'0') + u'5';
    // Appending e0 leaves the value as it is but makes MySQL read a double. One digit past the
    // limit is enough: 65 digits stay as typed, while the same digits with ".5" make 66 and get
    // the suffix. A text that already has an exponent needs none, and the other dialects get the
    // text unchanged.
    const struct {
        QString Typed;
        TDatabaseType Dialect;
        QString Literal;
    } Cases[] = {
        {Largest, MySQL, Largest + QStringLiteral("e0")},
        {QStringLiteral("  +") + Largest, MySQL, QStringLiteral("  +") + Largest + QStringLiteral("e0")},
        {Tiny, MySQL, Tiny + QStringLiteral("e0")},
        {Digits65, MySQL, Digits65},
        {Digits65 + QStringLiteral(".5"), MySQL, Digits65 + QStringLiteral(".5e0")},
        {Largest + QStringLiteral("E-300"), MySQL, Largest + QStringLiteral("E-300")},
        {Largest, PostgreSQL, Largest},
        {Largest, SQLite, Largest},
        {Tiny, SQLServer, Tiny},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed.toStdString());
        EXPECT_EQ(NumberLiteral(Case.Typed, Case.Dialect), Case.Literal);
    }
}

TEST(number_literal, mysql_reads_decimals_with_an_exponent_exactly_once_written_without_it)
{
    const QString Zeros70 = QString(70, u'0');
    // Where the digits fit, the exponent is worked into the position of the point. The first row
    // has 1 digit before the point and 28 after it; moving the point 18 places leaves 19 before
    // and 10 after. The limits are 65 digits in all and 30 decimals, so 1e64 and 1e-30 are written
    // out while 1e65 and 1e-31 stay. A rewritten number loses its plus sign but keeps leading
    // blanks.
    const struct {
        QString Typed;
        QString MySql; ///< SQLite and PostgreSQL keep every text as typed
    } Cases[] = {
        {QStringLiteral("1.2345678901234567890123456789e18"), QStringLiteral("1234567890123456789.0123456789")},
        {QStringLiteral("1.5e3"), QStringLiteral("1500")},
        {QStringLiteral(" -1e-3"), QStringLiteral(" -0.001")},
        {QStringLiteral("+1.5E2"), QStringLiteral("150")},
        {QStringLiteral("-0.0e5"), QStringLiteral("0")},
        {QStringLiteral("12.5e-1"), QStringLiteral("1.25")},
        {QStringLiteral("1e64"), QStringLiteral("1") + QString(64, u'0')},
        {QStringLiteral("1e-30"), QStringLiteral("0.") + QString(29, u'0') + u'1'},
        // more digits than MySQL holds exactly: the double, as typed
        {QStringLiteral("1e65"), QStringLiteral("1e65")},
        {QStringLiteral("1e-31"), QStringLiteral("1e-31")},
        {QStringLiteral("1.5e300"), QStringLiteral("1.5e300")},
        // typed with more digits than significant ones
        {Zeros70 + QStringLiteral("5"), QStringLiteral("5")},
        {QStringLiteral("-") + Zeros70 + QStringLiteral("1.5") + Zeros70, QStringLiteral("-1.5")},
        {QStringLiteral("007.50"), QStringLiteral("007.50")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed.toStdString());
        EXPECT_EQ(NumberLiteral(Case.Typed, MySQL), Case.MySql);
        EXPECT_EQ(NumberLiteral(Case.Typed, PostgreSQL), Case.Typed);
        EXPECT_EQ(NumberLiteral(Case.Typed, SQLite), Case.Typed);
    }
}

TEST(bound_decimal, the_exact_number_as_text_read_by_the_engines_cast)
{
    // A one and 69 zeros are 70 digits, too many for an exact MySQL decimal, so the row below
    // expects a cast to double.
    const QString Digits70 = QStringLiteral("1") + QString(69, u'0');
    // For MySQL the cast is sized from the number itself: total digits, then decimals.
    // 1234567890123456789.0123456789 gives decimal(29,10), and -0.001 gives decimal(3,3), as the
    // zero before the point is not counted. Leading blanks are removed from the bound text. SQL
    // Server, Access and Oracle take a plain placeholder with a double.
    const struct {
        QString Typed;
        TDatabaseType Dialect;
        const char *Placeholder;
        QVariant Value;
    } Cases[] = {
        {QStringLiteral("1234567890123456789"), SQLite, "cast(? as numeric)", QStringLiteral("1234567890123456789")},
        {QStringLiteral(" +1.5e3"), SQLite, "cast(? as numeric)", QStringLiteral("+1.5e3")},
        {QStringLiteral("."), PostgreSQL, "cast(? as numeric)", QStringLiteral("0")},
        {QStringLiteral("-.5"), PostgreSQL, "cast(? as numeric)", QStringLiteral("-.5")},
        {QStringLiteral("1234567890123456789"), MySQL, "cast(? as decimal(19,0))",
         QStringLiteral("1234567890123456789")},
        {QStringLiteral("1.2345678901234567890123456789e18"), MySQL, "cast(? as decimal(29,10))",
         QStringLiteral("1234567890123456789.0123456789")},
        {QStringLiteral(" -0.001"), MySQL, "cast(? as decimal(3,3))", QStringLiteral("-0.001")},
        {QStringLiteral("E5"), MySQL, "cast(? as decimal(1,0))", QStringLiteral("0")},
        {QStringLiteral("1.5e300"), MySQL, "cast(? as double)", QStringLiteral("1.5e300")},
        {Digits70, MySQL, "cast(? as double)", Digits70 + QStringLiteral("e0")},
        {QStringLiteral("1.5e3"), SQLServer, "?", 1500.0},
        {QStringLiteral("."), Access, "?", 0.0},
        {QStringLiteral("-0.25"), Oracle, "?", -0.25},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Typed.toStdString() + ' ' + KeyOf(Case.Dialect));
        const std::optional<TBoundNumber> Bound = BoundDecimal(Case.Typed, Case.Dialect);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(Bound.has_value());
        EXPECT_EQ(Bound->Placeholder, QString::fromLatin1(Case.Placeholder));
        EXPECT_EQ(Bound->Value, Case.Value);
        // The type matters as much as the value: the dialects with a cast must be handed text,
        // which keeps digits that a double would lose.
        EXPECT_EQ(Bound->Value.metaType(), Case.Value.metaType());
    }
    // A text that merely starts with a number is refused whole, not cut down to its first part.
    EXPECT_EQ(BoundDecimal(QStringLiteral("1 or 1=1"), SQLite), std::nullopt);
}

TEST(number_literal, none_for_texts_that_are_no_number)
{
    // Each of these must give no literal at all, so nothing but a complete number can reach the
    // SQL text. 1E5000 has the form of a number but is beyond the range of a double.
    const char *Cases[] = {"",  " ", "abc",    "1 or 1=1",    "5)", "1;drop table T",
                           "$", "x", "1E5000", "0x1f or 1=1", "- 5"};
    for (const char *Typed : Cases) {
        SCOPED_TRACE(Typed);
        EXPECT_EQ(NumberLiteral(QString::fromUtf8(Typed)), std::nullopt);
    }
}

} // namespace
