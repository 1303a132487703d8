// The user's regional settings that the date/time test reads, and the clock that tells the
// current year. Both are process-wide seams: read from the application's locale and the system
// clock, replaceable in tests.
#pragma once

#include "gleaner/export.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

namespace Gleaner {

/// The regional conventions that the date/time test reads.
struct GLEANER_EXPORT TFormatSettings {
    /// Short date format in Qt's notation ("yyyy/M/d"); only the order of d, M and y is read.
    QString ShortDateFormat;
    /// Between day, month and year ("/"), between hours, minutes and seconds (":"), and before
    /// milliseconds ("."). Read from a locale, each is what its short format writes between two
    /// numbers, blanks and direction marks left out.
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar DecimalSeparator;
    /// The designators of a 12-hour time ("AM", "PM"; a locale's own, e.g. "上午", "下午").
    QString TimeAMString;
    QString TimePMString;

    /// The settings of Locale. The C/POSIX locale has no regional conventions of its own; for it
    /// the numeric ISO form is used: "yyyy-MM-dd", "-", ":", ".", "AM" and "PM".
    static TFormatSettings FromLocale(const QLocale &Locale);

    bool operator==(const TFormatSettings &) const = default;
};

/// The texts of a date, a time and a date-time in Settings' regional form, as the date/time test
/// reads them back to the same value: day, month and year in the order of the short date format
/// with its date separator (the year always with four digits, day and month padded as the format
/// pads them), the time in 24 hours with the time separator, milliseconds behind the decimal
/// separator when there are any (or Milliseconds asks for them), and a blank between date and time.
GLEANER_EXPORT QString RegionalDateText(QDate Date, const TFormatSettings &Settings);
GLEANER_EXPORT QString RegionalTimeText(QTime Time, const TFormatSettings &Settings, bool Milliseconds = false);
GLEANER_EXPORT QString RegionalDateTimeText(const QDateTime &DateTime, const TFormatSettings &Settings,
                                            bool Milliseconds = false);

/// The invisible marks that set the direction of text (left-to-right, right-to-left and Arabic
/// letter marks). Locales of right-to-left scripts write them around separators; readers of typed
/// values pass over them as over blanks.
GLEANER_EXPORT bool IsDirectionMark(QChar C);

/// The settings in force: those of the application's locale, QLocale() (the system's unless the
/// host set another with QLocale::setDefault), read at each call, unless replaced.
GLEANER_EXPORT TFormatSettings FormatSettings();
/// Replaces the settings in force, until ResetFormatSettings.
GLEANER_EXPORT void SetFormatSettings(const TFormatSettings &Settings);
/// Goes back to the application locale's settings.
GLEANER_EXPORT void ResetFormatSettings();

/// Today's date from the clock in force: the system clock unless replaced.
GLEANER_EXPORT QDate Today();
/// The year of Today().
GLEANER_EXPORT int CurrentYear();
/// Replaces the clock; an empty function goes back to the system clock.
GLEANER_EXPORT void SetClock(std::function<QDate()> Clock);

} // namespace Gleaner
