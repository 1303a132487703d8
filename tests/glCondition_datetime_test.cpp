// The date/time test under several regional settings: the order of the date's numbers, the
// separators, two-digit years against a fixed current year, and AM/PM designators.
#include "gleaner/component/glCondition_p.h"

#include "support/conditionfixture.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

struct TDateTimeCase {
    const char *Text;
    bool Passes;
};

void ExpectDateTimeTexts(const TFormatSettings &Settings, int CurrentYear, std::initializer_list<TDateTimeCase> Cases)
{
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(IsDateTimeText(QString::fromUtf8(Case.Text), Settings, CurrentYear), Case.Passes);
    }
}

TEST(date_time_text, year_month_day_with_dashes)
{
    ExpectDateTimeTexts(YearMonthDaySettings(), FixedCurrentYear,
                        {
                            {"2005-1-1", true},
                            {"2005-1-1 10:30", true},
                            {"10:30", true},
                            {"1-1", true}, // the first of January of the current year
                            {"", false},
                            {"2005-2-30", false},
                            {"25:00", false},
                            {"abc", false},
                            // blanks before every number and separator, and after the whole
                            {" 2005 - 12 - 31 ", true},
                            {"2005-1-1-", true},
                            {"1-1-", true},
                            {"2005-1-1--", false},
                            {"2005-1-", false},
                            {"2005-1", false}, // two numbers are month and day: there is no month 2005
                            {"2005", false},
                            // leap years of the Gregorian calendar
                            {"2004-2-29", true},
                            {"2000-2-29", true},
                            {"1900-2-29", false},
                            {"2023-2-29", false},
                            {"2-29", true}, // the current year, 2024, is a leap year
                            {"2005-4-31", false},
                            {"2005-13-1", false},
                            {"2005-0-1", false},
                            {"2005-1-0", false},
                            // the year: 1 to 9999; one or two digits are placed around the current year
                            {"9999-12-31", true},
                            {"0000-1-1", false},
                            {"0-1-1", true},
                            {"10000-1-1", false}, // reading stops at 1000, leaving a digit where a separator belongs
                            {"2005/1/1", false},
                            // times: hours below 24, minutes and seconds below 60, milliseconds below 1000
                            {"23:59:59.999", true},
                            {"0:0", true},
                            {"10", true},
                            {" 10 : 30 : 15 . 5 ", true},
                            {"24:00", false},
                            {"10:60", false},
                            {"10:30:60", false},
                            {"10:30:15.1000", false},
                            {"10:", false},
                            {"10:30:", false},
                            {"10:30:15.", false},
                            {"10.30", false},
                            {"10:30 x", false},
                            // after a time that follows a date nothing more is read
                            {"2005-1-1 10:30 x", true},
                            {"2005-1-1 10:30' or '1'='1", true},
                            {"2005-1-1 x", false},
                            {"2005-2-30 10:30", false},
                            {"2005-1-1 25:00", false},
                        });
}

TEST(date_time_text, day_month_year_with_slashes_and_two_digit_years)
{
    const TFormatSettings Settings{QStringLiteral("dd/MM/yy"), u'/', u'.', u',', QStringLiteral("vm"),
                                   QStringLiteral("nm")};
    // The two-digit years of 1974 to 2073 belong to the current year 2024.
    ExpectDateTimeTexts(Settings, 2024,
                        {
                            {"31/12/2005", true},     {"12/31/2005", false},    {"29/2/2024", true},
                            {"29/2/23", false},  // 2023
                            {"29/2/24", true},   // 2024
                            {"29/2/72", true},   // 2072
                            {"29/2/76", true},   // 1976
                            {"29/2/00", true},   // 2000
                            {"29/2/0", true},    // 2000
                            {"29/2/100", false}, // three digits: the year 100, no leap year
                            {"29/2/096", true},  // three digits: the year 96
                            {"31/12", true},     // day and month of the current year
                            {"12/31", false},         {"31/12/99 23.59", true}, {"31/12/99 23.59.30,250", true},
                            {"31/12/99 23:59", true}, // the time 23 is followed by text that is not read
                            {"23:59", false},         {"23.59.30,5", true},     {"23.59.30.5", false},
                            {"11.00 nm", true},       {"VM 11.00", true},       {"11.00 pm", true},
                            {"13.00 nm", false},
                        });
    // The window moves with the current year: in 1990 it runs from 1940 to 2039.
    ExpectDateTimeTexts(Settings, 1990,
                        {
                            {"29/2/40", true},  // 1940
                            {"29/2/39", false}, // 2039
                            {"29/2/36", true},  // 2036
                        });
    // Where the window begins: the year 00 is 1900 (no leap year) from 1950 on, 2000 from 1951 on.
    ExpectDateTimeTexts(Settings, 1950, {{"29/2/00", false}, {"29/2/1900", false}});
    ExpectDateTimeTexts(Settings, 1951, {{"29/2/00", true}});
    ExpectDateTimeTexts(Settings, 2050, {{"29/2/00", true}});
    ExpectDateTimeTexts(Settings, 2150, {{"29/2/00", false}});
}

TEST(date_time_text, month_day_year_with_chinese_designators)
{
    const TFormatSettings Settings{QStringLiteral("M/d/yyyy"), u'/', u':', u'.', QStringLiteral("上午"),
                                   QStringLiteral("下午")};
    ExpectDateTimeTexts(Settings, FixedCurrentYear,
                        {
                            {"12/31/2005", true},
                            {"31/12/2005", false},
                            {"2/29/2005", false},
                            {"12/31", true},
                            {"31/12", false},
                            {"12/31/20051", true}, // the year's reading stops at 2005; the 1 behind it is an hour
                            // designators before or after the time, with or without blanks
                            {"上午10:30", true},
                            {"下午 10:30", true},
                            {"10:30下午", true},
                            {"10:30 上午", true},
                            {"12/31/2005 下午3:15:20", true},
                            {"12/31/2005 3:15:20.5 上午", true},
                            // plain AM and PM in any letter case
                            {"10:30 AM", true},
                            {"10:30 pm", true},
                            {"Pm 10:30", true},
                            {"aM10:30", true},
                            // with a designator the hour is 1 to 12
                            {"12:00 上午", true},
                            {"12:00 PM", true},
                            {"0:30 AM", false},
                            {"13:00 下午", false},
                            {"0:30", true},
                            {"13:00", true},
                            // a designator of its own, twice, or in the middle
                            {"下午", false},
                            {"上午 10:30 下午", false},
                            {"12/31/2005 上午 10:30 下午", true},
                            {"10 下午:30", false},
                        });
}

TEST(date_time_text, date_order_from_the_first_day_month_or_year_letter)
{
    const struct {
        const char *Format;
        const char *Passes;
        const char *Fails;
    } Cases[] = {
        {"yyyy/M/d", "2005/12/31", "31/12/2005"},
        {"YYYY/MM/DD", "2005/12/31", "12/31/2005"},
        {"ee/M/d", "2005/12/31", "12/31/2005"},
        {"d.M.yyyy", "31/12/2005", "12/31/2005"},
        {"DD.MM.YY", "31/12/2005", "2005/12/31"},
        {"M/d/yy", "12/31/2005", "31/12/2005"},
        {"", "12/31/2005", "31/12/2005"},
        {"'day' yyyy/M/d", "2005/12/31", "31/12/2005"},
        {"'yyyy' d/M/y", "31/12/2005", "2005/12/31"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Format);
        TFormatSettings Settings = YearMonthDaySettings();
        Settings.ShortDateFormat = QString::fromUtf8(Case.Format);
        Settings.DateSeparator = u'/';
        EXPECT_TRUE(IsDateTimeText(QString::fromUtf8(Case.Passes), Settings, FixedCurrentYear));
        EXPECT_FALSE(IsDateTimeText(QString::fromUtf8(Case.Fails), Settings, FixedCurrentYear));
    }
}

} // namespace
