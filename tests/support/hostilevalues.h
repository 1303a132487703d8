// Values a user might type into the condition dialog, made to break a statement built around
// them: quotes and look-alike quotes, backslashes, the "#" delimiter, LIKE wildcards and escape
// characters, brackets, comment and statement separators of every engine, parentheses, SQL
// keywords, Unicode (Chinese, characters outside the BMP), very long texts, every number form the
// value tests accept and many they refuse, date/time texts under several regional settings with
// and without something behind the time. A seeded generator, so that every run types the same
// values and a failure can be reproduced from its seed.
#pragma once

#include "gleaner/platform/application/formatsettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

#include <random>
#include <vector>

using namespace Gleaner;

/// The texts the injection oracle's table holds in its text columns, so that generated values
/// match some rows and miss others.
const QStringList &HostileTableTexts();
/// Integers and decimals of the table's number columns.
const std::vector<qint64> &TableIntegers();
const std::vector<double> &TableDecimals();
/// Whole numbers of the table's exact decimal column: beyond the 53 bits of a double's mantissa
/// (so that a double reads their neighbours as them), and a few small ones.
const std::vector<qint64> &TableWholeDecimals();

/// A date, a time of day, or both.
struct TMoment {
    std::optional<QDate> Date;
    std::optional<QTime> Time;
};
/// The moments of the table's date/time columns, some at midnight, some with milliseconds.
const std::vector<TMoment> &TableMoments();

/// A typed date/time text, and the moment it names when the generator made it from one: the
/// moment written under the regional settings, perhaps with hostile text behind its time.
/// Hostile texts made of pieces name none that the generator knows.
struct TTypedDateTime {
    QString Text;
    std::optional<TMoment> Named;
    bool TextBehindTime = false; ///< hostile text follows the time of Named
};

class THostileValues {
public:
    explicit THostileValues(std::uint32_t Seed)
        : FRandom(Seed)
    {
    }

    /// A text value: a text of the table, a piece of one, or a few hostile pieces run together;
    /// now and then thousands of characters long, rarely a million.
    QString Text();
    /// An integer text in one of the forms the integer test accepts (decimal with blanks, sign and
    /// leading zeros; hexadecimal with "$", "x", "0x"), or something it must refuse.
    QString Integer();
    /// A decimal text in one of the forms the decimal test accepts, or something it must refuse;
    /// now and then a number beyond a double's 53 bits, near a whole decimal of the table, written
    /// as digits, with a fraction, or with an exponent and up to 28 digits of mantissa.
    QString Decimal();
    /// A date and/or time written under Settings, a date without its year (the current year),
    /// often with hostile text behind the time (which the date/time test does not look at); or
    /// something the test must refuse, mostly in the year-month-day form.
    TTypedDateTime DateTime(const TFormatSettings &Settings, int CurrentYear);

    /// A whole number from 0 to Bound - 1.
    int Below(int Bound) { return std::uniform_int_distribution<int>(0, Bound - 1)(FRandom); }
    /// True with the chance Percent in a hundred.
    bool Chance(int Percent) { return Below(100) < Percent; }

private:
    QString Pick(const QStringList &Texts) { return Texts[Below(static_cast<int>(Texts.size()))]; }
    QString Pieces(int MaxCount);
    QString Lengthened(const QString &Text);
    QString HostileDateTime();
    QString BeyondDouble();
    TTypedDateTime Written(const TMoment &Moment, const TFormatSettings &Settings, bool WithYear);

    std::mt19937 FRandom;
};
