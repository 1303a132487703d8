#include "gleaner/platform/application/formatsettings.h"

#include <optional>

namespace {

// The first character of Format that separates two fields: neither a field letter nor a quote.
QChar FirstSeparator(const QString &Format, QChar Fallback)
{
    bool InQuote = false;
    for (const QChar C : Format) {
        if (C == u'\'') {
            InQuote = !InQuote;
            continue;
        }
        if (!InQuote && !C.isLetter())
            return C;
    }
    return Fallback;
}

std::optional<TFormatSettings> &Override()
{
    static std::optional<TFormatSettings> Settings;
    return Settings;
}

std::function<QDate()> &ClockOverride()
{
    static std::function<QDate()> Clock;
    return Clock;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale &Locale)
{
    if (Locale.language() == QLocale::C) {
        return {QStringLiteral("yyyy-MM-dd"), u'-', u':', u'.', QStringLiteral("AM"),
                QStringLiteral("PM")};
    }
    TFormatSettings Settings;
    Settings.ShortDateFormat = Locale.dateFormat(QLocale::ShortFormat);
    Settings.DateSeparator = FirstSeparator(Settings.ShortDateFormat, u'/');
    Settings.TimeSeparator = FirstSeparator(Locale.timeFormat(QLocale::ShortFormat), u':');
    const QString DecimalPoint = Locale.decimalPoint();
    Settings.DecimalSeparator = DecimalPoint.isEmpty() ? QChar(u'.') : DecimalPoint.front();
    Settings.TimeAMString = Locale.amText();
    Settings.TimePMString = Locale.pmText();
    return Settings;
}

const TFormatSettings &FormatSettings()
{
    static const TFormatSettings System = TFormatSettings::FromLocale(QLocale::system());
    return Override() ? *Override() : System;
}

void SetFormatSettings(const TFormatSettings &Settings)
{
    Override() = Settings;
}

void ResetFormatSettings()
{
    Override().reset();
}

QDate Today()
{
    return ClockOverride() ? ClockOverride()() : QDate::currentDate();
}

int CurrentYear()
{
    return Today().year();
}

void SetClock(std::function<QDate()> Clock)
{
    ClockOverride() = std::move(Clock);
}
