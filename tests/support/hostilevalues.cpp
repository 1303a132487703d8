#include "hostilevalues.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Pieces that mean something to SQL or to a LIKE pattern, and a few characters of other scripts.
const QStringList &HostilePieces()
{
    static const QStringList Pieces = {
        u"'"_s, u"''"_s, u"'''"_s, u"\""_s, u"#"_s, u"##"_s, u"%"_s, u"%%"_s, u"_"_s, u"\\"_s,
        u"\\'"_s, u"--"_s, u"-- "_s, u"/*"_s, u"*/"_s, u";"_s, u"("_s, u")"_s, u"(("_s, u"))"_s,
        u" or 1=1"_s, u"' or '1'='1"_s, u"') or ('1'='1"_s, u"'; drop table CompanyInfo; --"_s,
        u"' union select * from CompanyInfo --"_s, u" order by "_s, u"order by CompanyID"_s,
        u"where"_s, u" and "_s, u" or "_s, u"select"_s, u"null"_s, u"NULL"_s, u"*"_s, u"="_s,
        u"<>"_s, u"||"_s, u"\n"_s, u"\t"_s, u"\r\n"_s, u" "_s, u"   "_s, u"科技"_s,
        u"北京华信科技有限公司"_s, u"有限公司"_s, u"公司"_s, u"王伟"_s, u"😀"_s, u"é"_s,
        u"ß"_s, u"Ω"_s, u"\u3000"_s, u"\u00a0"_s, u"0x1F"_s, u"$1F"_s, u"1e5"_s,
        u"2005-1-1"_s, u"10:30"_s, u"E'"_s, u"N'"_s, u"x'41'"_s, u"["_s, u"]"_s, u"`"_s,
        u"$$"_s, u"$tag$"_s, u"?"_s, u":name"_s, u"@p"_s, u"%s"_s, u"a"_s, u"Z"_s, u"5"_s,
        // What no text encoding can hold: a NUL, and halves of a surrogate pair on their own.
        QString(1, QChar(0)), QString(1, QChar(0xD800)), QString(1, QChar(0xDBFF)), QString(1, QChar(0xDC00)),
    };
    return Pieces;
}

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
        u"O'Brien"_s, u"O''Brien"_s, u"it's"_s, u"'"_s, u"''"_s, u"100%"_s, u"50%_off"_s,
        u"a_b"_s, u"a--b"_s, u"x/*y*/z"_s, u"semi;colon"_s, u"(paren)"_s, u"#hash#"_s,
        u"select"_s, u"' or '1'='1"_s, u"北京华信科技有限公司"_s, u"上海东方电子有限公司"_s,
        u"深圳星河网络科技股份有限公司"_s, u"😀 emoji"_s, QString(), u"  "_s,
        u"drop table CompanyInfo"_s, u"back\\slash"_s, u"tab\there"_s, u"new\nline"_s, u"Ω"_s,
        u"é"_s, u"A"_s, u"a"_s, u"Z"_s, u"z"_s, u"m"_s, u"科技"_s, u"order by CompanyID"_s,
        u"where"_s, u"\"quoted\""_s, u"[bracket]"_s, u"x'41'"_s, u"$$dollar$$"_s, u"?"_s,
    };
    return Texts;
}

const std::vector<qint64> &TableIntegers()
{
    static const std::vector<qint64> Values = {-2147483648LL, -16, -1, 0, 1, 5, 7, 31, 100, 255, 1000, 2147483647};
    return Values;
}

const std::vector<double> &TableDecimals()
{
    static const std::vector<double> Values = {-1e10, -1.5, -0.001, 0, 0.001, 0.5, 1, 1.5, 31, 100000, 1e10, 1.7976931348623157e308};
    return Values;
}

const QStringList &TableDateTimes()
{
    static const QStringList Texts = {
        u"2005-1-1"_s, u"2005-01-01"_s, u"2005-1-1 10:30"_s, u"2005-01-01 10:30:00"_s, u"2024-2-29"_s,
        u"1999-12-31 23:59:59"_s, u"10:30"_s, u"2020-06-15 08:00:00"_s, u"2005-1-1 10:30' or '1'='1"_s,
        u"2005-1-1 10:30 PM"_s, QString(),
    };
    return Texts;
}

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
    const QString Unit = Text.isEmpty() ? Pick(HostilePieces()) : Text;
    if (Below(1000) == 0)
        return Repeated(Unit, 1 << 20);
    if (Below(200) == 0)
        return Repeated(Unit, 1000 + Below(15000));
    return Text;
}

QString THostileValues::Text()
{
    switch (Below(4)) {
    case 0:
        return Pick(HostileTableTexts());
    case 1: {
        const QString Whole = Pick(HostileTableTexts());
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
                          : Pick({u"5 "_s, u"5--"_s, u"5)"_s, u"5 or 1=1"_s, u"1.5"_s, u"1e3"_s, u"2147483648"_s,
                                  u"-2147483649"_s, u"$100000000"_s, u"- 5"_s, u"0x"_s, u"$"_s, QString(),
                                  u"5;"_s, u"1,000"_s, u"0x1G"_s, u"+-5"_s, u"５"_s});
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
        const QString Prefix = Pick({u"$"_s, u"x"_s, u"X"_s, u"0x"_s, u"0X"_s});
        return Blanks + (Value < 0 ? u"-"_s : Chance(20) ? u"+"_s : QString()) + Prefix + Digits;
    }
    if (Chance(10) && Value < 0) // a negative number as its 32 bits
        return Blanks + u'$' + QString::number(static_cast<quint32>(Value), 16);
    QString Digits = QString::number(Value < 0 ? -Value : Value);
    if (Chance(15))
        Digits.prepend(QString(1 + Below(3), u'0'));
    return Blanks + (Value < 0 ? u"-"_s : Chance(20) ? u"+"_s : QString()) + Digits;
}

QString THostileValues::Decimal()
{
    if (Chance(25))
        return Chance(50) ? Pieces(3)
                          : Pick({u"1,5"_s, u"1.5 "_s, u"1E"_s, u"1E+"_s, u"1.2.3"_s, u"$10"_s, u"0x10"_s,
                                  u"1 or 1=1"_s, u"inf"_s, u"nan"_s, u"Infinity"_s, u"+"_s, QString(), u" "_s,
                                  u"1e5000"_s, u"1.5;"_s, u"1.5--"_s, u"1.5)"_s, u"--1"_s});
    if (Chance(20))
        return Pick({u"."_s, u"E5"_s, u"-.e3"_s, u"+.E-2"_s, u"1e400"_s, u"-1e400"_s, u"1e-400"_s,
                     u"1e4000"_s, u"9223372036854775807"_s, u"9223372036854775808"_s, u"00005"_s,
                     u"5."_s, u".5"_s, u"0.0000"_s, u"1e+10"_s, u"1E10"_s, u"100000."_s});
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
        Text.replace(u"e+"_s, u"E"_s);
    if (Chance(15) && !Text.startsWith(u'-'))
        Text.prepend(u'+');
    if (Chance(15))
        Text.prepend(QString(1 + Below(3), u' '));
    return Text;
}

QString THostileValues::DateTime()
{
    if (Chance(25))
        return Pick(TableDateTimes());
    if (Chance(15))
        return Chance(50) ? Pieces(3)
                          : Pick({u"2005-2-30"_s, u"25:00"_s, u"abc"_s, u"2005-1-1 x"_s, u"2005-13-1"_s,
                                  u"0-1-1"_s, u"10:60"_s, u"13:00 PM"_s, u"2005/1/1"_s, QString(), u"1-1-1-1"_s,
                                  u"2005-1-1 10:"_s, u"10000-1-1"_s});
    QString Text;
    if (Chance(80)) {
        const int Year = Chance(70) ? Pick({u"2005"_s, u"1999"_s, u"2024"_s}).toInt() : 1 + Below(9999);
        const int Month = 1 + Below(12);
        const int Day = 1 + Below(28);
        const QString YearText = Chance(15) ? QString::number(Year % 100) : QString::number(Year);
        const auto Number = [this](int N) { return Chance(30) ? QStringLiteral("%1").arg(N, 2, 10, QLatin1Char('0')) : QString::number(N); };
        const QString Blank = Chance(10) ? u" "_s : QString();
        Text = Chance(10) ? Number(Month) + Blank + u'-' + Number(Day)
                          : YearText + Blank + u'-' + Blank + Number(Month) + u'-' + Number(Day);
        if (!Chance(40))
            return Text;
        Text += u' ';
    }
    const bool Designator = Chance(20);
    const int Hour = Designator ? 1 + Below(12) : Below(24);
    Text += QString::number(Hour);
    if (Chance(80)) {
        Text += QStringLiteral(":%1").arg(Below(60), 2, 10, QLatin1Char('0'));
        if (Chance(50))
            Text += QStringLiteral(":%1").arg(Below(60), 2, 10, QLatin1Char('0'));
        if (Chance(20) && Text.count(u':') == 2)
            Text += QStringLiteral(".%1").arg(Below(1000));
    }
    if (Designator)
        Text += Pick({u" AM"_s, u" PM"_s, u"pm"_s, u" am"_s});
    // What follows a time is not looked at by the test: the most dangerous place for a value.
    if (Chance(40))
        Text += Pieces(4);
    return Text;
}
