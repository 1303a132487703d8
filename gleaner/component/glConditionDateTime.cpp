// The date/time test of typed values: whether a text reads as a date, a date and a time, or a
// time under the regional settings, and what it names; and the ISO text of that value.
#include "gleaner/component/glConditionValue_p.h"

#include <QDate>

namespace Gleaner {

namespace {

enum class TDateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The order of the numbers in a three-number date: that of the first day, month or year letter of
// the short date format, letter case ignored, text in single quotes passed over. "E" counts as a
// year letter. Era names and era years, and the weekday parts of some East Asian formats, are not
// supported: a format that relies on them reads as its letters say, and nothing is skipped.
TDateOrder DateOrderOf(const QString &ShortDateFormat)
{
    bool InQuote = false;
    for (const QChar C : ShortDateFormat) {
        if (C == u'\'') {
            InQuote = !InQuote;
            continue;
        }
        if (InQuote)
            continue;
        switch (C.toUpper().unicode()) {
        case u'D':
            return TDateOrder::DayMonthYear;
        case u'M':
            return TDateOrder::MonthDayYear;
        case u'Y':
        case u'E':
            return TDateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return TDateOrder::MonthDayYear;
}

// A year of one or two digits, placed in the hundred years that begin fifty years before now.
int InCenturyWindow(int Year, int CurrentYear)
{
    const int WindowStart = CurrentYear - 50;
    Year += WindowStart / 100 * 100;
    if (Year < WindowStart)
        Year += 100;
    return Year;
}

struct TNumber {
    int Value;
    qsizetype Digits;
};

// Reads a text from left to right; blanks may stand before every number, separator and designator.
class TDateTimeReader {
public:
    TDateTimeReader(const QString &Text, const TFormatSettings &Settings, int CurrentYear)
        : FText(Text)
        , FSettings(Settings)
        , FCurrentYear(CurrentYear)
    {
    }

    bool AtEnd() const { return FPos >= FText.size(); }

    // A date, with the blanks behind it; the reading stops in front of a time.
    std::optional<QDate> ReadDate()
    {
        const std::optional<TNumber> First = ReadNumber();
        if (!First || !ReadChar(FSettings.DateSeparator))
            return std::nullopt;
        const std::optional<TNumber> Second = ReadNumber();
        if (!Second)
            return std::nullopt;
        std::optional<TNumber> Third;
        // Without a third number the separator was the one that may end a date.
        if (ReadChar(FSettings.DateSeparator)) {
            Third = ReadNumber();
            if (Third)
                ReadChar(FSettings.DateSeparator);
        }
        const TDateOrder Order = DateOrderOf(FSettings.ShortDateFormat);
        int Year = FCurrentYear;
        int Month = 0;
        int Day = 0;
        if (!Third) {
            const bool DayFirst = Order == TDateOrder::DayMonthYear;
            Day = DayFirst ? First->Value : Second->Value;
            Month = DayFirst ? Second->Value : First->Value;
        } else {
            TNumber YearNumber{};
            switch (Order) {
            case TDateOrder::MonthDayYear:
                YearNumber = *Third;
                Month = First->Value;
                Day = Second->Value;
                break;
            case TDateOrder::DayMonthYear:
                YearNumber = *Third;
                Month = Second->Value;
                Day = First->Value;
                break;
            case TDateOrder::YearMonthDay:
                YearNumber = *First;
                Month = Second->Value;
                Day = Third->Value;
                break;
            }
            Year = YearNumber.Digits <= 2 ? InCenturyWindow(YearNumber.Value, FCurrentYear) : YearNumber.Value;
        }
        SkipBlanks();
        if (Year < 1 || Year > 9999 || !QDate::isValid(Year, Month, Day))
            return std::nullopt;
        return QDate(Year, Month, Day);
    }

    // A time, with the blanks behind it; what follows is left unread. Milliseconds tells
    // whether they were typed.
    std::optional<QTime> ReadTime(bool &Milliseconds)
    {
        int BaseHour = ReadDesignator();
        const std::optional<TNumber> Hour = ReadNumber();
        if (!Hour)
            return std::nullopt;
        int Hours = Hour->Value;
        int Minutes = 0;
        int Seconds = 0;
        int Millisecond = 0;
        Milliseconds = false;
        if (ReadChar(FSettings.TimeSeparator)) {
            if (!ReadInto(Minutes))
                return std::nullopt;
            if (ReadChar(FSettings.TimeSeparator)) {
                if (!ReadInto(Seconds))
                    return std::nullopt;
                if (ReadChar(FSettings.DecimalSeparator)) {
                    if (!ReadInto(Millisecond))
                        return std::nullopt;
                    Milliseconds = true;
                }
            }
        }
        if (BaseHour < 0)
            BaseHour = ReadDesignator();
        if (BaseHour >= 0) {
            if (Hours == 0 || Hours > 12)
                return std::nullopt;
            Hours = Hours % 12 + BaseHour;
        }
        SkipBlanks();
        if (Hours >= 24 || Minutes >= 60 || Seconds >= 60 || Millisecond >= 1000)
            return std::nullopt;
        return QTime(Hours, Minutes, Seconds, Millisecond);
    }

private:
    // Direction marks count as blanks: right-to-left locales write them around separators.
    void SkipBlanks()
    {
        while (FPos < FText.size() && (FText[FPos] == u' ' || IsDirectionMark(FText[FPos])))
            ++FPos;
    }

    bool ReadChar(QChar C)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == C) {
            ++FPos;
            return true;
        }
        return false;
    }

    // Digits up to the first non-digit, or until the value has reached 1000.
    std::optional<TNumber> ReadNumber()
    {
        SkipBlanks();
        const qsizetype Start = FPos;
        int Value = 0;
        while (FPos < FText.size() && FText[FPos] >= u'0' && FText[FPos] <= u'9' && Value < 1000) {
            Value = Value * 10 + (FText[FPos].unicode() - u'0');
            ++FPos;
        }
        if (FPos == Start)
            return std::nullopt;
        return TNumber{Value, FPos - Start};
    }

    bool ReadInto(int &Value)
    {
        const std::optional<TNumber> Number = ReadNumber();
        if (Number)
            Value = Number->Value;
        return Number.has_value();
    }

    bool ReadSymbol(const QString &Symbol)
    {
        if (Symbol.isEmpty())
            return false;
        SkipBlanks();
        if (QStringView(FText).mid(FPos, Symbol.size()).compare(Symbol, Qt::CaseInsensitive) != 0)
            return false;
        FPos += Symbol.size();
        return true;
    }

    // 0 after an AM designator, 12 after a PM designator, -1 when there is none.
    int ReadDesignator()
    {
        if (ReadSymbol(FSettings.TimeAMString) || ReadSymbol(QStringLiteral("AM")))
            return 0;
        if (ReadSymbol(FSettings.TimePMString) || ReadSymbol(QStringLiteral("PM")))
            return 12;
        return -1;
    }

    const QString &FText;
    const TFormatSettings &FSettings;
    const int FCurrentYear;
    qsizetype FPos = 0;
};

} // namespace

std::optional<TDateTimeValue> ReadDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear)
{
    TDateTimeReader DateFirst(Text, Settings, CurrentYear);
    if (const std::optional<QDate> Date = DateFirst.ReadDate()) {
        if (DateFirst.AtEnd())
            return TDateTimeValue{Date, std::nullopt, false};
        bool Milliseconds = false;
        if (const std::optional<QTime> Time = DateFirst.ReadTime(Milliseconds))
            return TDateTimeValue{Date, Time, Milliseconds};
    }
    TDateTimeReader TimeOnly(Text, Settings, CurrentYear);
    bool Milliseconds = false;
    const std::optional<QTime> Time = TimeOnly.ReadTime(Milliseconds);
    if (!Time || !TimeOnly.AtEnd())
        return std::nullopt;
    return TDateTimeValue{std::nullopt, Time, Milliseconds};
}

bool IsDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear)
{
    return ReadDateTimeText(Text, Settings, CurrentYear).has_value();
}

std::optional<QString> IsoDateTimeText(const TDateTimeValue &Value, TFieldType DataType)
{
    const auto DateText = [](QDate Date) {
        return QString::asprintf("%04d-%02d-%02d", Date.year(), Date.month(), Date.day());
    };
    const auto TimeText = [&Value](QTime Time) {
        QString Text = QString::asprintf("%02d:%02d:%02d", Time.hour(), Time.minute(), Time.second());
        if (Value.Milliseconds)
            Text += QString::asprintf(".%03d", Time.msec());
        return Text;
    };
    const QTime Time = Value.Time.value_or(QTime(0, 0));
    if (DataType == ftTime)
        return TimeText(Time);
    if (!Value.Date)
        return std::nullopt;
    if (DataType == ftDate)
        return DateText(*Value.Date);
    return DateText(*Value.Date) + u' ' + TimeText(Time);
}

} // namespace Gleaner
