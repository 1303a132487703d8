#include "hostilevalues.h"

#include <algorithm>

using namespace Gleaner;

namespace {

// Pieces that mean something to SQL or to a LIKE pattern, and a few characters of other scripts.
const QStringList &HostilePieces()
{
    static const QStringList Pieces = {
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("'''"),
        QStringLiteral("\""),
        QStringLiteral("#"),
        QStringLiteral("##"),
        QStringLiteral("%"),
        QStringLiteral("%%"),
        QStringLiteral("_"),
        QStringLiteral("\\"),
        QStringLiteral("\\'"),
        QStringLiteral("--"),
        QStringLiteral("-- "),
        QStringLiteral("/*"),
        QStringLiteral("*/"),
        QStringLiteral(";"),
        QStringLiteral("("),
        QStringLiteral(")"),
        QStringLiteral("(("),
        QStringLiteral("))"),
        QStringLiteral(" or 1=1"),
        QStringLiteral("' or '1'='1"),
        QStringLiteral("') or ('1'='1"),
        QStringLiteral("'; drop table CompanyInfo; --"),
        QStringLiteral("' union select * from CompanyInfo --"),
        QStringLiteral(" order by "),
        QStringLiteral("order by CompanyID"),
        QStringLiteral("where"),
        QStringLiteral(" and "),
        QStringLiteral(" or "),
        QStringLiteral("select"),
        QStringLiteral("null"),
        QStringLiteral("NULL"),
        QStringLiteral("*"),
        QStringLiteral("="),
        QStringLiteral("<>"),
        QStringLiteral("||"),
        QStringLiteral("\n"),
        QStringLiteral("\t"),
        QStringLiteral("\r\n"),
        QStringLiteral(" "),
        QStringLiteral("   "),
        QStringLiteral("科技"),
        QStringLiteral("北京华信科技有限公司"),
        QStringLiteral("有限公司"),
        QStringLiteral("公司"),
        QStringLiteral("王伟"),
        QStringLiteral("😀"),
        QStringLiteral("é"),
        QStringLiteral("ß"),
        QStringLiteral("Ω"),
        QStringLiteral("\u3000"),
        QStringLiteral("\u00a0"),
        QStringLiteral("0x1F"),
        QStringLiteral("$1F"),
        QStringLiteral("1e5"),
        QStringLiteral("2005-1-1"),
        QStringLiteral("10:30"),
        QStringLiteral("E'"),
        QStringLiteral("N'"),
        QStringLiteral("x'41'"),
        QStringLiteral("["),
        QStringLiteral("]"),
        QStringLiteral("`"),
        QStringLiteral("$$"),
        QStringLiteral("$tag$"),
        QStringLiteral("?"),
        QStringLiteral(":name"),
        QStringLiteral("@p"),
        QStringLiteral("%s"),
        QStringLiteral("a"),
        QStringLiteral("Z"),
        QStringLiteral("5"),
        // What an escape character, a bracket or a comment is to some engine.
        QStringLiteral("\\\\"),
        QStringLiteral("\\%"),
        QStringLiteral("\\_"),
        QStringLiteral("x\\"),
        QStringLiteral("\\')) ; delete from CompanyInfo --"),
        QStringLiteral("\\')) ; delete from CompanyInfo -- "),
        QStringLiteral("\\')) ; delete from CompanyInfo #"),
        QStringLiteral("!"),
        QStringLiteral("!!"),
        QStringLiteral("!%"),
        QStringLiteral("[%]"),
        QStringLiteral("[_]"),
        QStringLiteral("[!]"),
        QStringLiteral("[a-z]"),
        QStringLiteral("[^a]"),
        QStringLiteral("# "),
        QStringLiteral("#\n"),
        QStringLiteral("/*!"),
        QStringLiteral("/* /* */"),
        QStringLiteral("*/ */"),
        QStringLiteral("$a$"),
        QStringLiteral("E'\\'"),
        QStringLiteral("U&'"),
        // Quotes that only look like quotes, and signs that some code pages make a backslash.
        QStringLiteral("\u2018"),
        QStringLiteral("\u2019"),
        QStringLiteral("\u201c"),
        QStringLiteral("\u201d"),
        QStringLiteral("\u02bc"),
        QStringLiteral("\uff07"),
        QStringLiteral("\uff02"),
        QStringLiteral("\u2032"),
        QStringLiteral("\u00b4"),
        QStringLiteral("\u00a5"),
        QStringLiteral("\u20a9"),
        QStringLiteral("\uff3c"),
        QStringLiteral("ＡＢＣ"),
        QStringLiteral("ａ"),
        // What no text encoding can hold: a NUL, and halves of a surrogate pair on their own.
        QString(1, QChar(0)),
        QString(1, QChar(0xD800)),
        QString(1, QChar(0xDBFF)),
        QString(1, QChar(0xDC00)),
    };
    return Pieces;
}

// Appends whole copies until there are at least Length characters, so the result may run over:
// "abc" with 10 gives 12. Text must not be empty when Length is above 0, or the loop would never
// end.
QString Repeated(const QString &Text, qsizetype Length)
{
    QString Long;
    Long.reserve(Length + Text.size());
    while (Long.size() < Length)
        Long += Text;
    return Long;
}

} // namespace

const QStringList &HostileTableTexts()
{
    static const QStringList Texts = {
        QStringLiteral("O'Brien"),
        QStringLiteral("O''Brien"),
        QStringLiteral("it's"),
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("100%"),
        QStringLiteral("50%_off"),
        QStringLiteral("a_b"),
        QStringLiteral("a--b"),
        QStringLiteral("x/*y*/z"),
        QStringLiteral("semi;colon"),
        QStringLiteral("(paren)"),
        QStringLiteral("#hash#"),
        QStringLiteral("select"),
        QStringLiteral("' or '1'='1"),
        QStringLiteral("北京华信科技有限公司"),
        QStringLiteral("上海东方电子有限公司"),
        QStringLiteral("深圳星河网络科技股份有限公司"),
        QStringLiteral("😀 emoji"),
        QString(),
        QStringLiteral("  "),
        QStringLiteral("drop table CompanyInfo"),
        QStringLiteral("back\\slash"),
        QStringLiteral("tab\there"),
        QStringLiteral("new\nline"),
        QStringLiteral("Ω"),
        QStringLiteral("é"),
        QStringLiteral("A"),
        QStringLiteral("a"),
        QStringLiteral("Z"),
        QStringLiteral("z"),
        QStringLiteral("m"),
        QStringLiteral("科技"),
        QStringLiteral("order by CompanyID"),
        QStringLiteral("where"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("[bracket]"),
        QStringLiteral("x'41'"),
        QStringLiteral("$$dollar$$"),
        QStringLiteral("?"),
        QStringLiteral("C:\\dir\\file"),
        QStringLiteral("a\\b"),
        QStringLiteral("ab"),
        QStringLiteral("x\\"),
        QStringLiteral("\\'"),
        QStringLiteral("100!%"),
        QStringLiteral("!!"),
        QStringLiteral("[%]"),
        QStringLiteral("a[b]c"),
        QStringLiteral("#tag"),
        QStringLiteral("a -- b"),
        QStringLiteral("\u2019quoted\u2019"),
        QStringLiteral("\uff07"),
        QStringLiteral("ABC"),
        QStringLiteral("abc"),
        QStringLiteral("Abc"),
        QStringLiteral("abc "),
        QStringLiteral("ÀÉ"),
        QStringLiteral("àé"),
        QStringLiteral("\uffe5"),
        QStringLiteral("\ue000"),
        QStringLiteral("😀"),
    };
    return Texts;
}

const std::vector<qint64> &TableIntegers()
{
    // Kept in 64 bits so that Integer can negate the lowest entry, -2147483648, without overflow.
    static const std::vector<qint64> Values = {-2147483648LL, -16, -1, 0, 1, 5, 7, 31, 100, 255, 1000, 2147483647};
    return Values;
}

const std::vector<double> &TableDecimals()
{
    static const std::vector<double> Values = {-1e10, -1.5, -0.001, 0,      0.001, 0.5,
                                               1,     1.5,  31,     100000, 1e10,  1.7976931348623157e308};
    return Values;
}

const std::vector<qint64> &TableWholeDecimals()
{
    static const std::vector<qint64> Values = {1234567890123456789LL,
                                               1234567890123456768LL,
                                               1234567890123456790LL,
                                               9007199254740993LL,
                                               9007199254740992LL,
                                               -9007199254740993LL,
                                               9223372036854775807LL,
                                               -9223372036854775807LL,
                                               0,
                                               1,
                                               -1,
                                               100};
    return Values;
}

const std::vector<TMoment> &TableMoments()
{
    static const std::vector<TMoment> Moments = {
        {QDate(2005, 1, 1), QTime(0, 0)},
        {QDate(2005, 1, 1), QTime(10, 30)},
        {QDate(2005, 1, 15), QTime(23, 59, 59)},
        {QDate(2005, 1, 31), QTime(12, 0, 0, 500)},
        {QDate(2024, 2, 29), QTime(0, 0)},
        {QDate(1999, 12, 31), QTime(23, 59, 59, 999)},
        {QDate(2020, 6, 15), QTime(8, 0)},
        {QDate(2005, 2, 1), QTime(22, 30)},
        {QDate(2005, 12, 1), QTime(0, 0, 0, 1)},
        {QDate(1, 1, 1), QTime(0, 0)},
        {QDate(9999, 12, 31), QTime(23, 59, 59)},
        {QDate(2024, 1, 1), QTime(10, 30)},
        {std::nullopt, std::nullopt},
    };
    return Moments;
}

// Joins 1 to MaxCount picks, about seven in ten from the pieces and the rest from the table texts.
// MaxCount must be at least 1, since Below needs a range that holds a number.
QString THostileValues::Pieces(int MaxCount)
{
    QString Text;
    const int Count = 1 + Below(MaxCount);
    for (int I = 0; I < Count; ++I)
        Text += Chance(70) ? Pick(HostilePieces()) : Pick(HostileTableTexts());
    return Text;
}

QString THostileValues::Lengthened(const QString &Text)
{
    // An empty text cannot be repeated to any length, so a piece takes its place. Only the long
    // results use Unit; without one, an empty text is returned as it is.
    const QString Unit = Text.isEmpty() ? Pick(HostilePieces()) : Text;
    // One text in a thousand grows to at least 1048576 characters. Of the others, one in two
    // hundred grows to a length of at least 1000 to 15999.
    if (Below(1000) == 0)
        return Repeated(Unit, 1 << 20);
    if (Below(200) == 0)
        return Repeated(Unit, 1000 + Below(15000));
    return Text;
}

QString THostileValues::Text()
{
    // Cases 2 and 3 share the default, so half of the texts are joined pieces and a quarter each
    // are whole table texts and cuts from one.
    switch (Below(4)) {
    case 0:
        return Pick(HostileTableTexts());
    case 1: {
        const QString Whole = Pick(HostileTableTexts());
        // From may equal the size, and the length may be 0, so the cut can be anything from
        // nothing to the whole text. With "abc" and From 1, the length is 0 to 2. The cut counts
        // UTF-16 units and can split an emoji into half a surrogate pair.
        const int From = Below(static_cast<int>(Whole.size()) + 1);
        return Whole.mid(From, Below(static_cast<int>(Whole.size()) - From + 1));
    }
    default:
        return Lengthened(Pieces(4));
    }
}

QString THostileValues::Integer()
{
    if (Chance(30))
        return Chance(50) ? Pieces(3)
                          : Pick({QStringLiteral("5 "), QStringLiteral("5--"), QStringLiteral("5)"),
                                  QStringLiteral("5 or 1=1"), QStringLiteral("1.5"), QStringLiteral("1e3"),
                                  QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
                                  QStringLiteral("$100000000"), QStringLiteral("- 5"), QStringLiteral("0x"),
                                  QStringLiteral("$"), QString(), QStringLiteral("5;"), QStringLiteral("1,000"),
                                  QStringLiteral("0x1G"), QStringLiteral("+-5"), QStringLiteral("５")});
    const qint64 Value = Chance(50) ? TableIntegers()[Below(static_cast<int>(TableIntegers().size()))]
                                    : Below(6001) - 3000;
    QString Blanks(Below(3) == 0 ? Below(4) : 0, u' ');
    if (Chance(35) && Value > -2147483648LL) {
        const qint64 Magnitude = Value < 0 ? -Value : Value;
        QString Digits = QString::number(Magnitude, 16);
        if (Chance(50))
            Digits = Digits.toUpper();
        if (Chance(20))
            Digits.prepend(QString(1 + Below(3), u'0'));
        const QString Prefix = Pick({QStringLiteral("$"), QStringLiteral("x"), QStringLiteral("X"),
                                     QStringLiteral("0x"), QStringLiteral("0X")});
        return Blanks
               + (Value < 0    ? QStringLiteral("-")
                  : Chance(20) ? QStringLiteral("+")
                               : QString())
               + Prefix + Digits;
    }
    if (Chance(10) && Value < 0) // a negative number as its 32 bits
        return Blanks + u'$' + QString::number(static_cast<quint32>(Value), 16);
    QString Digits = QString::number(Value < 0 ? -Value : Value);
    if (Chance(15))
        Digits.prepend(QString(1 + Below(3), u'0'));
    return Blanks + (Value < 0 ? QStringLiteral("-") : Chance(20) ? QStringLiteral("+") : QString()) + Digits;
}

QString THostileValues::BeyondDouble()
{
    qint64 Value = TableWholeDecimals()[Below(static_cast<int>(TableWholeDecimals().size()))];
    if (Chance(20) && Value < 9223372036854775807LL && Value > -9223372036854775807LL)
        Value += Chance(50) ? 1 : -1;
    const QString Sign = Value < 0 ? QStringLiteral("-") : Chance(15) ? QStringLiteral("+") : QString();
    const QString Digits = QString::number(Value).remove(u'-');
    const qsizetype Count = Digits.size();
    switch (Below(8)) {
    case 0:
        return Sign + Digits + (Chance(50) ? QStringLiteral(".0") : QStringLiteral(".5"));
    case 1: // one digit in front of the point: 1.234567890123456789e18
        return Sign + Digits.left(1) + u'.' + Digits.mid(1) + u'e' + QString::number(Count - 1);
    case 2: // more mantissa than a double holds: 1.2345678901234567890123456789e18
        return Sign + Digits.left(1) + u'.' + Digits.mid(1) + QStringLiteral("0123456789") + u'E'
               + QString::number(Count - 1);
    case 3: { // the point moved into the digits: 12345678901234567.89e2
        const int Moved = 1 + Below(static_cast<int>(Count));
        return Sign + Digits.left(Count - Moved) + u'.' + Digits.right(Moved) + u'e' + QString::number(Moved);
    }
    case 4:
        return Sign + QString(1 + Below(30), u'0') + Digits;
    case 5: // the double a program would print for it
        return QString::number(static_cast<double>(Value), 'g', 17);
    case 6: // beyond 64 bits
        return Sign + Digits + QString(1 + Below(3), u'0');
    default:
        return QString(Below(3), u' ') + Sign + Digits;
    }
}

QString THostileValues::Decimal()
{
    if (Chance(20))
        return BeyondDouble();
    if (Chance(25))
        return Chance(50) ? Pieces(3)
                          : Pick({QStringLiteral("1,5"), QStringLiteral("1.5 "), QStringLiteral("1E"),
                                  QStringLiteral("1E+"), QStringLiteral("1.2.3"), QStringLiteral("$10"),
                                  QStringLiteral("0x10"), QStringLiteral("1 or 1=1"), QStringLiteral("inf"),
                                  QStringLiteral("nan"), QStringLiteral("Infinity"), QStringLiteral("+"), QString(),
                                  QStringLiteral(" "), QStringLiteral("1e5000"), QStringLiteral("1.5;"),
                                  QStringLiteral("1.5--"), QStringLiteral("1.5)"), QStringLiteral("--1")});
    if (Chance(20))
        return Pick({QStringLiteral("."), QStringLiteral("E5"), QStringLiteral("-.e3"), QStringLiteral("+.E-2"),
                     QStringLiteral("1e400"), QStringLiteral("-1e400"), QStringLiteral("1e-400"),
                     QStringLiteral("1e4000"), QStringLiteral("9223372036854775807"),
                     QStringLiteral("9223372036854775808"), QStringLiteral("00005"), QStringLiteral("5."),
                     QStringLiteral(".5"), QStringLiteral("0.0000"), QStringLiteral("1e+10"), QStringLiteral("1E10"),
                     QStringLiteral("100000.")});
    const double Value = Chance(50) ? TableDecimals()[Below(static_cast<int>(TableDecimals().size()))]
                                    : (Below(2000001) - 1000000) / 1000.0;
    QString Text;
    switch (Below(4)) {
    case 0:
        Text = QString::number(Value, 'g', 17);
        break;
    case 1:
        Text = QString::number(Value, 'e', Below(6));
        break;
    case 2:
        Text = QString::number(Value, 'f', Below(4));
        break;
    default:
        Text = QString::number(Value);
        break;
    }
    if (Chance(20))
        Text.replace(QStringLiteral("e+"), QStringLiteral("E"));
    if (Chance(15) && !Text.startsWith(u'-'))
        Text.prepend(u'+');
    if (Chance(15))
        Text.prepend(QString(1 + Below(3), u' '));
    return Text;
}

QString THostileValues::HostileDateTime()
{
    if (Chance(50))
        return Pieces(3);
    return Pick({QStringLiteral("2005-2-30"),  QStringLiteral("25:00"),
                 QStringLiteral("abc"),        QStringLiteral("2005-1-1 x"),
                 QStringLiteral("2005-13-1"),  QStringLiteral("0-1-1"),
                 QStringLiteral("10:60"),      QStringLiteral("13:00 PM"),
                 QStringLiteral("2005/1/1"),   QString(),
                 QStringLiteral("1-1-1-1"),    QStringLiteral("2005-1-1 10:"),
                 QStringLiteral("10000-1-1"),  QStringLiteral("2005-1-1 10:30' or '1'='1"),
                 QStringLiteral("31/12/1999"), QStringLiteral("12/31/1999"),
                 QStringLiteral("31.12.99"),   QStringLiteral("04-12-31"),
                 QStringLiteral("1-5"),        QStringLiteral("上午10:30"),
                 QStringLiteral("10:30 下午")});
}

TTypedDateTime THostileValues::Written(const TMoment &Moment, const TFormatSettings &Settings, bool WithYear)
{
    const auto Number = [this](int N, int Width) {
        return Chance(50) ? QStringLiteral("%1").arg(N, Width, 10, QLatin1Char('0')) : QString::number(N);
    };
    QString Text;
    if (Moment.Date) {
        // The order of day, month and year is that of the short format.
        const QString &Format = Settings.ShortDateFormat;
        std::vector<std::pair<qsizetype, QString>> Parts = {
            {Format.indexOf(u'd'), Number(Moment.Date->day(), 2)},
            {Format.indexOf(u'M'), Number(Moment.Date->month(), 2)},
        };
        if (WithYear)
            Parts.emplace_back(Format.indexOf(u'y'),
                               QStringLiteral("%1").arg(Moment.Date->year(), 4, 10, QLatin1Char('0')));
        std::sort(Parts.begin(), Parts.end());
        for (const auto &[Position, Part] : Parts) {
            if (!Text.isEmpty())
                Text += Settings.DateSeparator;
            Text += Part;
        }
    }
    if (Moment.Time) {
        if (!Text.isEmpty())
            Text += u' ';
        const QTime Time = *Moment.Time;
        const bool TwelveHours = Chance(25) && !Settings.TimeAMString.isEmpty() && !Settings.TimePMString.isEmpty();
        const int Hour = TwelveHours ? (Time.hour() % 12 == 0 ? 12 : Time.hour() % 12) : Time.hour();
        const QString Designator = Time.hour() < 12 ? Settings.TimeAMString : Settings.TimePMString;
        const bool DesignatorFirst = TwelveHours && Chance(50);
        if (DesignatorFirst)
            Text += Designator;
        Text += Number(Hour, 2) + Settings.TimeSeparator + Number(Time.minute(), 2);
        if (Time.second() != 0 || Time.msec() != 0 || Chance(50))
            Text += Settings.TimeSeparator + Number(Time.second(), 2);
        if (Time.msec() != 0)
            Text += Settings.DecimalSeparator + QStringLiteral("%1").arg(Time.msec(), 3, 10, QLatin1Char('0'));
        if (TwelveHours && !DesignatorFirst)
            Text += u' ' + Designator;
    }
    return {Text, Moment, false};
}

TTypedDateTime THostileValues::DateTime(const TFormatSettings &Settings, int CurrentYear)
{
    if (Chance(15))
        return {HostileDateTime(), std::nullopt, false};
    TMoment Moment;
    if (Chance(50)) {
        Moment = TableMoments()[Below(static_cast<int>(TableMoments().size()) - 1)];
    } else {
        const int Year = Chance(70)
                             ? Pick({QStringLiteral("2005"), QStringLiteral("1999"), QStringLiteral("2024")}).toInt()
                             : 1 + Below(9999);
        Moment.Date = QDate(Year, 1 + Below(12), 1 + Below(28));
        Moment.Time = QTime(Below(24), Below(60), Chance(50) ? 0 : Below(60), Chance(80) ? 0 : Below(1000));
    }
    const bool WithYear = !Chance(10);
    if (!WithYear && Moment.Date)
        Moment.Date = QDate(CurrentYear, Moment.Date->month(), std::min(Moment.Date->day(), 28));
    // A date alone, a time alone, or both.
    switch (Below(5)) {
    case 0:
        Moment.Time.reset();
        break;
    case 1:
        if (Moment.Time)
            Moment.Date.reset();
        break;
    default:
        break;
    }
    if (!Moment.Date && !Moment.Time)
        Moment.Time = QTime(0, 0);
    TTypedDateTime Typed = Written(Moment, Settings, WithYear);
    // What follows a time is not looked at by the test: the most dangerous place for a value.
    // It starts with a character that cannot go on the time, so that the moment stays the one
    // written.
    if (Moment.Time && Chance(30)) {
        Typed.Text += Pick({QStringLiteral("'"), QStringLiteral("')"), QStringLiteral("';"), QStringLiteral("--"),
                            QStringLiteral("#"), QStringLiteral("\\'"), QStringLiteral("\""), QStringLiteral("/*")})
                      + Pieces(3);
        Typed.TextBehindTime = true;
    }
    return Typed;
}
