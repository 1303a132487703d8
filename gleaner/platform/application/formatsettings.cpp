#include "gleaner/platform/application/formatsettings.h"

#include <QStringList>

#include <optional>

namespace Gleaner {

namespace {

bool IsBlankOrMark(QChar C)
{
    return C.isSpace() || IsDirectionMark(C);
}

// Whether a run of Count times Letter in a short date or time format stands for a number: days,
// months and years, hours, minutes, seconds and milliseconds, but not the names of days and
// months (ddd, MMM) nor AM/PM designators.
bool IsNumberField(QChar Letter, qsizetype Count)
{
    switch (Letter.unicode()) {
    case u'd':
    case u'M':
        return Count <= 2;
    case u'y':
    case u'h':
    case u'H':
    case u'm':
    case u's':
    case u'z':
        return true;
    default:
        return false;
    }
}

// The separator of the numbers of Format, in Qt's notation: the first character, neither a blank
// nor a direction mark, of the text between two neighbouring number fields. Quoted text counts as
// text; another field (a month name, an AM/PM designator) stands between no two numbers. Text of
// blanks and marks alone is passed over, so "yy. M. d." gives ".", "AP h:mm" gives ":" and
// "HH 'h' mm" gives "h". Fallback when no two number fields have a separator.
QChar NumberSeparator(const QString &Format, QChar Fallback)
{
    bool AfterNumber = false;       // the text since the last field follows a number field
    std::optional<QChar> Candidate; // the first character of that text that may separate
    const auto Take = [&Candidate](QChar C) {
        if (!Candidate && !IsBlankOrMark(C))
            Candidate = C;
    };
    for (qsizetype I = 0; I < Format.size();) {
        const QChar C = Format[I];
        if (C == u'\'') {
            // Quoted text, where two quotes stand for one; two quotes outside quoted text as well.
            qsizetype End = I + 1;
            if (End < Format.size() && Format[End] == u'\'') {
                Take(C);
                I = End + 1;
                continue;
            }
            for (; End < Format.size(); ++End) {
                if (Format[End] == u'\'') {
                    if (End + 1 >= Format.size() || Format[End + 1] != u'\'')
                        break;
                    ++End;
                }
                Take(Format[End]);
            }
            I = End + 1;
            continue;
        }
        if (C.isLetter()) {
            qsizetype End = I;
            while (End < Format.size() && Format[End] == C)
                ++End;
            const bool IsNumber = IsNumberField(C, End - I);
            if (IsNumber && AfterNumber && Candidate)
                return *Candidate;
            AfterNumber = IsNumber;
            Candidate.reset();
            I = End;
            continue;
        }
        Take(C);
        ++I;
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

bool IsDirectionMark(QChar C)
{
    return C == QChar(0x200E) || C == QChar(0x200F) || C == QChar(0x061C);
}

TFormatSettings TFormatSettings::FromLocale(const QLocale &Locale)
{
    if (Locale.language() == QLocale::C) {
        return {QStringLiteral("yyyy-MM-dd"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")};
    }
    TFormatSettings Settings;
    Settings.ShortDateFormat = Locale.dateFormat(QLocale::ShortFormat);
    Settings.DateSeparator = NumberSeparator(Settings.ShortDateFormat, u'/');
    Settings.TimeSeparator = NumberSeparator(Locale.timeFormat(QLocale::ShortFormat), u':');
    const QString DecimalPoint = Locale.decimalPoint();
    Settings.DecimalSeparator = DecimalPoint.isEmpty() ? QChar(u'.') : DecimalPoint.front();
    Settings.TimeAMString = Locale.amText();
    Settings.TimePMString = Locale.pmText();
    return Settings;
}

QString RegionalDateText(QDate Date, const TFormatSettings &Settings)
{
    QStringList Parts;
    const QString &Format = Settings.ShortDateFormat;
    for (qsizetype I = 0; I < Format.size();) {
        const QChar Letter = Format[I];
        qsizetype End = I;
        while (End < Format.size() && Format[End] == Letter)
            ++End;
        const qsizetype Count = End - I;
        const bool Padded = Count == 2;
        if (Letter == u'y')
            Parts << QString::number(Date.year()).rightJustified(4, u'0');
        else if (Letter == u'M' && Count <= 2)
            Parts << QString::number(Date.month()).rightJustified(Padded ? 2 : 1, u'0');
        else if (Letter == u'd' && Count <= 2)
            Parts << QString::number(Date.day()).rightJustified(Padded ? 2 : 1, u'0');
        I = End;
    }
    // A format without all three numbers (names of months, say) is read in the ISO order.
    if (Parts.size() != 3)
        return RegionalDateText(Date, {QStringLiteral("yyyy-MM-dd"), Settings.DateSeparator, {}, {}, {}, {}});
    return Parts.join(Settings.DateSeparator);
}

QString RegionalTimeText(QTime Time, const TFormatSettings &Settings, bool Milliseconds)
{
    const auto Two = [](int Number) { return QString::number(Number).rightJustified(2, u'0'); };
    QString Text = Two(Time.hour()) + Settings.TimeSeparator + Two(Time.minute()) + Settings.TimeSeparator
                   + Two(Time.second());
    if (Milliseconds || Time.msec() != 0)
        Text += Settings.DecimalSeparator + QString::number(Time.msec()).rightJustified(3, u'0');
    return Text;
}

QString RegionalDateTimeText(const QDateTime &DateTime, const TFormatSettings &Settings, bool Milliseconds)
{
    return RegionalDateText(DateTime.date(), Settings) + u' '
           + RegionalTimeText(DateTime.time(), Settings, Milliseconds);
}

TFormatSettings FormatSettings()
{
    // Read each time: a host may set the application's locale (QLocale::setDefault) at any time.
    return Override() ? *Override() : TFormatSettings::FromLocale(QLocale());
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

} // namespace Gleaner
