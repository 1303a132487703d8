// The date/time test under the regional settings of every locale Qt knows: what a locale writes in
// its own short date and time formats passes under the settings read from that locale. A locale
// is left out of a part only when what it writes there is not of the form the test reads at all
// (numbers joined by one separator; a designator before or after a time), and the check of that
// is made here on the written text itself.
#include "gleaner/component/glCondition_p.h"
#include "gleaner/platform/application/formatsettings.h"

#include "support/conditionfixture.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <map>

using namespace Gleaner;

namespace {

// Values go into the SQL text as typed, so the test reads the digits 0 to 9 only; a locale with
// digits of its own has them written as these.
QString WithAsciiDigits(const QString &Text, const QLocale &Locale)
{
    const QList<uint> Zero = Locale.zeroDigit().toUcs4();
    if (Zero.size() != 1 || Zero.front() == u'0')
        return Text;
    QList<uint> Points = Text.toUcs4();
    for (uint &Point : Points) {
        if (Point >= Zero.front() && Point <= Zero.front() + 9)
            Point = u'0' + (Point - Zero.front());
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(Points.constData()), Points.size());
}

bool IsBlankOrDirectionMark(QChar C)
{
    return C.isSpace() || C == QChar(0x200E) || C == QChar(0x200F) || C == QChar(0x061C);
}

QString Trimmed(QString Text)
{
    while (!Text.isEmpty() && IsBlankOrDirectionMark(Text.front()))
        Text.remove(0, 1);
    while (!Text.isEmpty() && IsBlankOrDirectionMark(Text.back()))
        Text.chop(1);
    return Text;
}

// A written text reduced to its form: blanks and direction marks dropped, every run of digits
// one "#", and a designator at the start or the end (in any letter case) dropped.
QString FormOf(const QString &Written, const QStringList &Designators)
{
    QString Text = Trimmed(Written);
    for (const QString &Designator : Designators) {
        if (Designator.isEmpty())
            continue;
        if (Text.startsWith(Designator, Qt::CaseInsensitive))
            Text = Trimmed(Text.mid(Designator.size()));
        else if (Text.endsWith(Designator, Qt::CaseInsensitive))
            Text = Trimmed(Text.chopped(Designator.size()));
    }
    QString Form;
    bool InNumber = false;
    for (const QChar C : Text) {
        const bool IsDigit = C >= u'0' && C <= u'9';
        if (IsDigit && !InNumber)
            Form += u'#';
        else if (!IsDigit && !IsBlankOrDirectionMark(C))
            Form += C;
        InNumber = IsDigit;
    }
    return Form;
}

// Three numbers joined by one separator, which may also end the date.
bool IsReadableDateForm(const QString &Form)
{
    static const QRegularExpression Date(QStringLiteral("^#([^#])#\\1#\\1?$"));
    return Date.match(Form).hasMatch();
}

// Hours and minutes, and perhaps seconds, joined by one separator.
bool IsReadableTimeForm(const QString &Form)
{
    static const QRegularExpression Time(QStringLiteral("^#([^#])#(\\1#)?$"));
    return Time.match(Form).hasMatch();
}

const QDate Dates[] = {QDate(2005, 11, 23), QDate(2031, 2, 7)};
const QTime Times[] = {QTime(9, 5), QTime(22, 30)};

TEST(date_time_text_in_every_locale, dates_and_times_written_in_the_short_formats_are_read_as_written)
{
    const QList<QLocale> Locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                            QLocale::AnyTerritory);
    ASSERT_FALSE(Locales.isEmpty());
    std::map<QString, QString> LeftOut; // locale and part: the written form that is not readable
    int Read = 0;
    for (const QLocale &Locale : Locales) {
        const TFormatSettings Settings = TFormatSettings::FromLocale(Locale);
        const QStringList Designators = {Locale.amText(), Locale.pmText()};
        for (const QDate &Date : Dates) {
            for (const QTime &Time : Times) {
                const QString DateText = WithAsciiDigits(Locale.toString(Date, QLocale::ShortFormat), Locale);
                const QString TimeText = WithAsciiDigits(Locale.toString(Time, QLocale::ShortFormat), Locale);
                SCOPED_TRACE(Locale.name().toStdString() + " " + Locale.dateFormat(QLocale::ShortFormat).toStdString()
                             + " " + Locale.timeFormat(QLocale::ShortFormat).toStdString() + ": "
                             + DateText.toStdString() + " / " + TimeText.toStdString());
                const QString DateForm = FormOf(DateText, {});
                const QString TimeForm = FormOf(TimeText, Designators);
                const bool DateReadable = IsReadableDateForm(DateForm);
                const bool TimeReadable = IsReadableTimeForm(TimeForm);
                if (!DateReadable)
                    LeftOut[Locale.name() + QStringLiteral(" date")] = DateForm;
                if (!TimeReadable)
                    LeftOut[Locale.name() + QStringLiteral(" time")] = TimeForm;
                if (DateReadable) {
                    EXPECT_TRUE(IsDateTimeText(DateText, Settings, FixedCurrentYear)) << "the date";
                }
                if (TimeReadable) {
                    EXPECT_TRUE(IsDateTimeText(TimeText, Settings, FixedCurrentYear)) << "the time";
                }
                if (DateReadable && TimeReadable) {
                    // Read as what was written: the order of day, month and year, and AM or PM.
                    const std::optional<TDateTimeValue> Value = ReadDateTimeText(DateText + u' ' + TimeText, Settings,
                                                                                 FixedCurrentYear);
                    ASSERT_TRUE(Value.has_value()) << "the date and the time";
                    EXPECT_EQ(Value->Date, std::optional<QDate>(Date));
                    EXPECT_EQ(Value->Time, std::optional<QTime>(Time));
                    ++Read;
                }
            }
        }
    }
    // What was left out and why, for whoever reads the log.
    for (const auto &[Part, Form] : LeftOut)
        std::cout << "left out: " << Part.toStdString() << ", written as " << Form.toStdString() << '\n';
    std::cout << Read / 4 << " of " << Locales.size() << " locales read whole\n";
}

// What a grid shows and a kept search restores, in every locale's regional form, is read back by
// the date/time test as the same value, without exception: the regional texts write nothing the
// test cannot read (four-digit years, 24 hours, the locale's separators).
TEST(date_time_text_in_every_locale, regional_texts_are_read_back_as_the_same_value)
{
    const QList<QLocale> Locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                            QLocale::AnyTerritory);
    const QTime WithMilliseconds(23, 59, 58, 7);
    for (const QLocale &Locale : Locales) {
        const TFormatSettings Settings = TFormatSettings::FromLocale(Locale);
        for (const QDate &Date : Dates) {
            for (const QTime &Time : {Times[0], Times[std::size(Times) - 1], WithMilliseconds}) {
                const QString Text = RegionalDateTimeText(QDateTime(Date, Time), Settings);
                SCOPED_TRACE(Locale.name().toStdString() + " " + Settings.ShortDateFormat.toStdString() + ": "
                             + Text.toStdString());
                const std::optional<TDateTimeValue> Both = ReadDateTimeText(Text, Settings, FixedCurrentYear);
                ASSERT_TRUE(Both.has_value());
                EXPECT_EQ(Both->Date, std::optional<QDate>(Date));
                EXPECT_EQ(Both->Time, std::optional<QTime>(Time));
                const std::optional<TDateTimeValue> DateAlone = ReadDateTimeText(RegionalDateText(Date, Settings),
                                                                                 Settings, FixedCurrentYear);
                ASSERT_TRUE(DateAlone.has_value());
                EXPECT_EQ(DateAlone->Date, std::optional<QDate>(Date));
                // Where times and dates share their separator (da_DK: "09.05.00"), three numbers
                // alone are a date to the test, whatever they mean to the locale.
                if (Settings.TimeSeparator == Settings.DateSeparator)
                    continue;
                const std::optional<TDateTimeValue> TimeAlone = ReadDateTimeText(RegionalTimeText(Time, Settings),
                                                                                 Settings, FixedCurrentYear);
                ASSERT_TRUE(TimeAlone.has_value());
                EXPECT_EQ(TimeAlone->Time, std::optional<QTime>(Time));
            }
        }
    }
}

// The locales whose separators were once taken wrongly are read, not left out: a blank before
// the time's numbers, a letter between them, right-to-left marks around the date's.
TEST(date_time_text_in_every_locale, locales_with_blanks_letters_and_marks_around_separators_are_read)
{
    const struct {
        QLocale Locale;
        QChar DateSeparator;
        QChar TimeSeparator;
    } Cases[] = {
        {QLocale(QLocale::Korean, QLocale::SouthKorea), u'.', u':'},
        {QLocale(QLocale::French, QLocale::Canada), u'-', u'h'},
        {QLocale(QLocale::Arabic, QLocale::Egypt), u'/', u':'},
        {QLocale(QLocale::Arabic, QLocale::Morocco), u'/', u':'},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Locale.name().toStdString());
        const TFormatSettings Settings = TFormatSettings::FromLocale(Case.Locale);
        EXPECT_EQ(Settings.DateSeparator, Case.DateSeparator);
        EXPECT_EQ(Settings.TimeSeparator, Case.TimeSeparator);
        const QString DateText = WithAsciiDigits(Case.Locale.toString(Dates[0], QLocale::ShortFormat), Case.Locale);
        const QString TimeText = WithAsciiDigits(Case.Locale.toString(Times[1], QLocale::ShortFormat), Case.Locale);
        EXPECT_TRUE(IsReadableDateForm(FormOf(DateText, {}))) << DateText.toStdString();
        EXPECT_TRUE(IsReadableTimeForm(FormOf(TimeText, {Case.Locale.amText(), Case.Locale.pmText()})))
            << TimeText.toStdString();
        EXPECT_TRUE(IsDateTimeText(DateText + u' ' + TimeText, Settings, FixedCurrentYear))
            << DateText.toStdString() << ' ' << TimeText.toStdString();
    }
}

} // namespace
