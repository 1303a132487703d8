#include "hostilevalues.h"

namespace {

// Pieces that mean something to SQL or to a LIKE pattern, and a few characters of other scripts.
const QStringList &HostilePieces()
{
    static const QStringList Pieces = {
        QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("'''"), QStringLiteral("\""), QStringLiteral("#"),
        QStringLiteral("##"), QStringLiteral("%"), QStringLiteral("%%"), QStringLiteral("_"), QStringLiteral("\\"),
        QStringLiteral("\\'"), QStringLiteral("--"), QStringLiteral("-- "), QStringLiteral("/*"), QStringLiteral("*/"),
        QStringLiteral(";"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("(("), QStringLiteral("))"),
        QStringLiteral(" or 1=1"), QStringLiteral("' or '1'='1"), QStringLiteral("') or ('1'='1"),
        QStringLiteral("'; drop table CompanyInfo; --"), QStringLiteral("' union select * from CompanyInfo --"),
        QStringLiteral(" order by "), QStringLiteral("order by CompanyID"), QStringLiteral("where"),
        QStringLiteral(" and "), QStringLiteral(" or "), QStringLiteral("select"), QStringLiteral("null"),
        QStringLiteral("NULL"), QStringLiteral("*"), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("||"),
        QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral(" "), QStringLiteral("   "),
        QStringLiteral("科技"), QStringLiteral("北京华信科技有限公司"), QStringLiteral("有限公司"), QStringLiteral("公司"),
        QStringLiteral("王伟"), QStringLiteral("😀"), QStringLiteral("é"), QStringLiteral("ß"), QStringLiteral("Ω"),
        QStringLiteral("\u3000"), QStringLiteral("\u00a0"), QStringLiteral("0x1F"), QStringLiteral("$1F"),
        QStringLiteral("1e5"), QStringLiteral("2005-1-1"), QStringLiteral("10:30"), QStringLiteral("E'"),
        QStringLiteral("N'"), QStringLiteral("x'41'"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("`"),
        QStringLiteral("$$"), QStringLiteral("$tag$"), QStringLiteral("?"), QStringLiteral(":name"),
        QStringLiteral("@p"), QStringLiteral("%s"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("5"),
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
        QStringLiteral("O'Brien"), QStringLiteral("O''Brien"), QStringLiteral("it's"), QStringLiteral("'"),
        QStringLiteral("''"), QStringLiteral("100%"), QStringLiteral("50%_off"), QStringLiteral("a_b"),
        QStringLiteral("a--b"), QStringLiteral("x/*y*/z"), QStringLiteral("semi;colon"), QStringLiteral("(paren)"),
        QStringLiteral("#hash#"), QStringLiteral("select"), QStringLiteral("' or '1'='1"), QStringLiteral("北京华信科技有限公司"),
        QStringLiteral("上海东方电子有限公司"), QStringLiteral("深圳星河网络科技股份有限公司"), QStringLiteral("😀 emoji"), QString(),
        QStringLiteral("  "), QStringLiteral("drop table CompanyInfo"), QStringLiteral("back\\slash"),
        QStringLiteral("tab\there"), QStringLiteral("new\nline"), QStringLiteral("Ω"), QStringLiteral("é"),
        QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("z"), QStringLiteral("m"),
        QStringLiteral("科技"), QStringLiteral("order by CompanyID"), QStringLiteral("where"),
        QStringLiteral("\"quoted\""), QStringLiteral("[bracket]"), QStringLiteral("x'41'"),
        QStringLiteral("$$dollar$$"), QStringLiteral("?"),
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
        QStringLiteral("2005-1-1"), QStringLiteral("2005-01-01"), QStringLiteral("2005-1-1 10:30"),
        QStringLiteral("2005-01-01 10:30:00"), QStringLiteral("2024-2-29"), QStringLiteral("1999-12-31 23:59:59"),
        QStringLiteral("10:30"), QStringLiteral("2020-06-15 08:00:00"), QStringLiteral("2005-1-1 10:30' or '1'='1"),
        QStringLiteral("2005-1-1 10:30 PM"), QString(),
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
        return Chance(50)
            ? Pieces(3)
            : Pick({QStringLiteral("5 "), QStringLiteral("5--"), QStringLiteral("5)"), QStringLiteral("5 or 1=1"),
                    QStringLiteral("1.5"), QStringLiteral("1e3"), QStringLiteral("2147483648"),
                    QStringLiteral("-2147483649"), QStringLiteral("$100000000"), QStringLiteral("- 5"),
                    QStringLiteral("0x"), QStringLiteral("$"), QString(), QStringLiteral("5;"), QStringLiteral("1,000"),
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
            + (Value < 0        ? QStringLiteral("-")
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

QString THostileValues::Decimal()
{
    if (Chance(25))
        return Chance(50)
            ? Pieces(3)
            : Pick({QStringLiteral("1,5"), QStringLiteral("1.5 "), QStringLiteral("1E"), QStringLiteral("1E+"),
                    QStringLiteral("1.2.3"), QStringLiteral("$10"), QStringLiteral("0x10"), QStringLiteral("1 or 1=1"),
                    QStringLiteral("inf"), QStringLiteral("nan"), QStringLiteral("Infinity"), QStringLiteral("+"),
                    QString(), QStringLiteral(" "), QStringLiteral("1e5000"), QStringLiteral("1.5;"),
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

QString THostileValues::DateTime()
{
    if (Chance(25))
        return Pick(TableDateTimes());
    if (Chance(15))
        return Chance(50)
            ? Pieces(3)
            : Pick({QStringLiteral("2005-2-30"), QStringLiteral("25:00"), QStringLiteral("abc"),
                    QStringLiteral("2005-1-1 x"), QStringLiteral("2005-13-1"), QStringLiteral("0-1-1"),
                    QStringLiteral("10:60"), QStringLiteral("13:00 PM"), QStringLiteral("2005/1/1"), QString(),
                    QStringLiteral("1-1-1-1"), QStringLiteral("2005-1-1 10:"), QStringLiteral("10000-1-1")});
    QString Text;
    if (Chance(80)) {
        const int Year = Chance(70)
            ? Pick({QStringLiteral("2005"), QStringLiteral("1999"), QStringLiteral("2024")}).toInt()
            : 1 + Below(9999);
        const int Month = 1 + Below(12);
        const int Day = 1 + Below(28);
        const QString YearText = Chance(15) ? QString::number(Year % 100) : QString::number(Year);
        const auto Number = [this](int N) { return Chance(30) ? QStringLiteral("%1").arg(N, 2, 10, QLatin1Char('0')) : QString::number(N); };
        const QString Blank = Chance(10) ? QStringLiteral(" ") : QString();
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
        Text += Pick({QStringLiteral(" AM"), QStringLiteral(" PM"), QStringLiteral("pm"), QStringLiteral(" am")});
    // What follows a time is not looked at by the test: the most dangerous place for a value.
    if (Chance(40))
        Text += Pieces(4);
    return Text;
}
