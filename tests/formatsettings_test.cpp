/*
 * Checks how format settings are derived from a QLocale, and how the shared settings and the clock
 * can be replaced and put back. FormatSettings() follows the default locale until
 * SetFormatSettings installs a replacement, which holds until ResetFormatSettings. The
 * replacements and the default locale outlast a test, so a test that changes one restores it
 * before it ends.
 */
#include "gleaner/platform/application/formatsettings.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

TEST(format_settings, taken_from_the_locale)
{
    const struct {
        QLocale Locale;
        QChar DateSeparator;
        QChar DecimalSeparator;
        const char *AM;
        const char *PM;
        const char *FirstField; // which of y, M, d the short date format starts with
    } Cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), u'/', u'.', "上午", "下午", "y"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u'/', u'.', "AM", "PM", "M"},
        {QLocale(QLocale::German, QLocale::Germany), u'.', u',', "AM", "PM", "d"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Locale.name().toStdString());
        const TFormatSettings Settings = TFormatSettings::FromLocale(Case.Locale);
        EXPECT_EQ(Settings.DateSeparator, Case.DateSeparator);
        EXPECT_EQ(Settings.TimeSeparator, QChar(u':'));
        EXPECT_EQ(Settings.DecimalSeparator, Case.DecimalSeparator);
        EXPECT_EQ(Settings.TimeAMString, QString::fromUtf8(Case.AM));
        EXPECT_EQ(Settings.TimePMString, QString::fromUtf8(Case.PM));
        // Only the first field is compared, since the rest of the pattern comes from Qt's locale
        // data: Germany must start with d, the United States with M.
        EXPECT_TRUE(Settings.ShortDateFormat.startsWith(QString::fromUtf8(Case.FirstField)))
            << Settings.ShortDateFormat.toStdString();
    }
}

TEST(format_settings, c_locale_gets_the_numeric_iso_form)
{
    const TFormatSettings Expected{QStringLiteral("yyyy-MM-dd"), u'-', u':', u'.', QStringLiteral("AM"),
                                   QStringLiteral("PM")};
    EXPECT_EQ(TFormatSettings::FromLocale(QLocale::c()), Expected);
}

TEST(format_settings, replaced_and_reset)
{
    const TFormatSettings System = FormatSettings();
    const TFormatSettings Fixed{QStringLiteral("d/M/yyyy"), u'/', u'.', u',', QStringLiteral("a"), QStringLiteral("p")};
    SetFormatSettings(Fixed);
    EXPECT_EQ(FormatSettings(), Fixed);
    ResetFormatSettings();
    EXPECT_EQ(FormatSettings(), System);
}

TEST(format_settings, follow_the_locale_the_host_sets_at_any_time)
{
    // A default-constructed QLocale copies the current default, so Before keeps it and the guard
    // puts it back however the test ends.
    const QLocale Before;
    const auto Restore = qScopeGuard([&Before] { QLocale::setDefault(Before); });
    for (const QLocale &Locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(Locale.name().toStdString());
        QLocale::setDefault(Locale);
        // Nothing is reset between the rounds, so settings cached from an earlier locale would
        // fail from the second round on.
        EXPECT_EQ(FormatSettings(), TFormatSettings::FromLocale(Locale));
    }
    // A replacement stays in force whatever the locale.
    const TFormatSettings Fixed{QStringLiteral("d/M/yyyy"), u'/', u'.', u',', QStringLiteral("a"), QStringLiteral("p")};
    SetFormatSettings(Fixed);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatSettings(), Fixed);
    ResetFormatSettings();
}

TEST(clock, replaced_and_reset)
{
    SetClock([] { return QDate(1999, 12, 31); });
    EXPECT_EQ(Today(), QDate(1999, 12, 31));
    EXPECT_EQ(CurrentYear(), 1999);
    // An empty function brings back the system's date.
    SetClock({});
    EXPECT_EQ(Today(), QDate::currentDate());
}

} // namespace
