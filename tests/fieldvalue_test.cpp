/*
 * Checks the two steps that take a value from the database driver to the screen. FieldValue turns
 * the raw variant into one that suits the field's type, and FieldDisplayText turns the result into
 * text under given format settings. Neither needs a database here: the tests feed in variants of
 * the kinds a driver may deliver and compare what comes back. Values that cannot or need not be
 * converted, nulls among them, have to pass through unchanged.
 */
#include "gleaner/platform/data/fieldvalue_p.h"
#include "support/qtprinters.h"

#include <QByteArray>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

TEST(field_value, texts_of_date_and_time_fields_become_dates_and_times)
{
    const QDateTime Noon(QDate(2005, 3, 4), QTime(12, 30, 15));
    // Text that cannot be read as a date comes back as the same text, not as a null or an error,
    // and a date without a time becomes midnight.
    const struct {
        const char *Name;
        TFieldType DataType;
        QVariant Raw;
        QVariant Expected;
    } Cases[] = {
        {"blank between", ftDateTime, QStringLiteral("2005-03-04 12:30:15"), Noon},
        {"T between, fraction", ftDateTime, QStringLiteral("2005-03-04T12:30:15.000"), Noon},
        {"date only", ftDateTime, QStringLiteral("2005-03-04"), QDateTime(QDate(2005, 3, 4), QTime(0, 0))},
        {"date of a date-time", ftDate, QStringLiteral("2005-03-04 12:30:15"), QDate(2005, 3, 4)},
        {"time", ftTime, QStringLiteral("12:30:15"), QTime(12, 30, 15)},
        {"not a date stays text", ftDateTime, QStringLiteral("yesterday"), QStringLiteral("yesterday")},
        {"a date-time stays", ftDateTime, Noon, Noon},
        {"null stays null", ftDateTime, QVariant(), QVariant()},
        {"texts of text fields stay", ftString, QStringLiteral("2005-03-04"), QStringLiteral("2005-03-04")},
        {"numbers stay", ftInteger, 42, 42},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QVariant Value = FieldValue(Case.DataType, Case.Raw);
        // The type is checked on its own because variants holding different number types can
        // compare equal, such as 42 as int and as long long.
        EXPECT_EQ(Value.metaType(), Case.Expected.metaType());
        EXPECT_EQ(Value, Case.Expected);
    }
}

// The MySQL driver hands a TINYINT over as a char; a field shows it as the number it is.
TEST(field_value, one_byte_numbers_become_numbers_or_booleans)
{
    EXPECT_EQ(FieldValue(ftBoolean, QVariant::fromValue<char>(1)), QVariant(true));
    EXPECT_EQ(FieldValue(ftBoolean, QVariant::fromValue<char>(0)), QVariant(false));
    EXPECT_EQ(FieldValue(ftSmallint, QVariant::fromValue<char>(-5)), QVariant(-5));
    // 200 does not fit a signed byte, where the same bits would read as -56.
    EXPECT_EQ(FieldValue(ftSmallint, QVariant::fromValue<uchar>(200)), QVariant(200));
    // 65 is the character code of "A", so a char passed on as it came could show as a letter.
    EXPECT_EQ(FieldDisplayText(FieldValue(ftSmallint, QVariant::fromValue<char>(65)), FormatSettings()),
              QStringLiteral("65"));
    // A null that carries the char type must stay null and not turn into False.
    EXPECT_TRUE(FieldValue(ftBoolean, QVariant(QMetaType(QMetaType::Char))).isNull());
}

TEST(field_value, display_texts)
{
    // Milliseconds appear only when they are not zero: 250 gives ".250", and the same time without
    // them ends at the seconds.
    const struct {
        QVariant Value;
        const char *Expected;
    } Cases[] = {
        {QDateTime(QDate(2005, 3, 4), QTime(9, 5, 7, 250)), "2005-03-04 09:05:07.250"},
        {QDateTime(QDate(2005, 3, 4), QTime(9, 5, 7)), "2005-03-04 09:05:07"},
        {QDate(2005, 3, 4), "2005-03-04"},
        {QTime(9, 5, 7), "09:05:07"},
        {QVariant(), ""},
        {QVariant(QMetaType(QMetaType::QString)), ""},
        {QStringLiteral("北京华信科技有限公司"), "北京华信科技有限公司"},
        {1234, "1234"},
        {qlonglong(5000000000), "5000000000"},
        {2.5, "2.5"},
        {true, "true"},
        {QByteArray("\x01\x02"), "(BLOB)"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        // The fixed C locale keeps the result independent of the machine's regional settings.
        EXPECT_EQ(FieldDisplayText(Case.Value, TFormatSettings::FromLocale(QLocale::c())),
                  QString::fromUtf8(Case.Expected));
    }
}

TEST(field_display_text, dates_and_times_in_the_regional_form_the_dialog_reads)
{
    const QDateTime Value(QDate(2005, 3, 4), QTime(9, 5, 7));
    const struct {
        QLocale Locale;
        const char *DateTime, *Date, *Time;
    } Cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), "2005/3/4 09:05:07", "2005/3/4", "09:05:07"},
        {QLocale(QLocale::German, QLocale::Germany), "04.03.2005 09:05:07", "04.03.2005", "09:05:07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/4/2005 09:05:07", "3/4/2005", "09:05:07"},
    };
    // Only the date follows the locale here; the time reads 09:05:07 in all three.
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Locale.name().toStdString());
        const TFormatSettings Settings = TFormatSettings::FromLocale(Case.Locale);
        EXPECT_EQ(FieldDisplayText(Value, Settings), QString::fromUtf8(Case.DateTime));
        EXPECT_EQ(FieldDisplayText(Value.date(), Settings), QString::fromUtf8(Case.Date));
        EXPECT_EQ(FieldDisplayText(Value.time(), Settings), QString::fromUtf8(Case.Time));
    }
}

} // namespace
