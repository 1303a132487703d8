// Fuzz target for the value tests of typed values: IsIntegerText, IsFloatText and IsDateTimeText
// must never crash, and each must give the answer of a plain reference implementation of its rule
// written here independently (the date/time test under two fixed regional settings).
#include "gleaner/component/glCondition_p.h"
#include "fuzz/fuzzinput.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

using namespace Gleaner;

namespace {

// QChar::isDigit would also accept digits of other scripts, such as full-width ones; the rule here
// is ASCII only.
bool IsAsciiDigit(QChar C)
{
    return C.unicode() >= '0' && C.unicode() <= '9';
}

bool IsHexDigit(QChar C)
{
    const char16_t U = C.unicode();
    return IsAsciiDigit(C) || (U >= 'a' && U <= 'f') || (U >= 'A' && U <= 'F');
}

// Digits without leading zeros, upper case, compared with a limit written the same way: a longer
// text is larger, texts of one length compare like their characters.
bool NotAbove(const QString &Digits, const QString &Limit)
{
    QString Significant = Digits.toUpper();
    // The last digit is kept, so "000" becomes "0" and still compares as a number of length one.
    while (Significant.size() > 1 && Significant.front() == u'0')
        Significant.remove(0, 1);
    if (Significant.size() != Limit.size())
        return Significant.size() < Limit.size();
    return Significant <= Limit;
}

// Leading blanks, one sign, then decimal digits within 32 bits or a "$", "x", "X", "0x", "0X"
// prefix and at most 32 bits of hexadecimal digits, and nothing else.
bool ReferenceInteger(const QString &Text)
{
    qsizetype I = 0;
    while (I < Text.size() && Text[I] == u' ')
        ++I;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == u'+' || Text[I] == u'-')) {
        Negative = Text[I] == u'-';
        ++I;
    }
    const QString Rest = Text.mid(I);
    for (const QString &Prefix :
         {QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("$"), QStringLiteral("x"), QStringLiteral("X")}) {
        if (Rest.startsWith(Prefix)) {
            const QString Digits = Rest.mid(Prefix.size());
            return !Digits.isEmpty() && std::all_of(Digits.begin(), Digits.end(), IsHexDigit)
                   && NotAbove(Digits, QStringLiteral("FFFFFFFF"));
        }
    }
    return !Rest.isEmpty() && std::all_of(Rest.begin(), Rest.end(), IsAsciiDigit)
           && NotAbove(Rest, Negative ? QStringLiteral("2147483648") : QStringLiteral("2147483647"));
}

// Leading blanks, a sign, at least one more character, digits, an optional "." with digits, an
// optional exponent with at least one digit; and a value that a double holds, not as 0 unless it
// is zero.
bool ReferenceFloat(const QString &Text)
{
    // The state only moves forward. "-1.5e3" goes through Sign, Whole, Fraction, ExponentSign and
    // ExponentDigits, so a second "." or a second exponent finds no branch and is refused.
    enum { Blanks, Sign, Whole, Fraction, ExponentSign, ExponentDigits } State = Blanks;
    bool MantissaDigit = false;
    bool ExponentDigit = false;
    qsizetype Characters = 0; // behind the blanks and the sign
    for (const QChar C : Text) {
        const bool Digit = IsAsciiDigit(C);
        if (State == Blanks && C == u' ')
            continue;
        if (State == Blanks && (C == u'+' || C == u'-')) {
            State = Sign;
            continue;
        }
        // The first character that is neither blank nor sign belongs to the number itself, so it
        // is judged below in the same pass.
        if (State == Blanks || State == Sign)
            State = Whole;
        ++Characters;
        if ((State == Whole || State == Fraction) && Digit) {
            MantissaDigit = true;
        } else if (State == Whole && C == u'.') {
            State = Fraction;
        } else if ((State == Whole || State == Fraction) && (C == u'e' || C == u'E')) {
            State = ExponentSign;
        } else if (State == ExponentSign && (C == u'+' || C == u'-')) {
            // The sign moves on to ExponentDigits without setting ExponentDigit; that refuses
            // "1e+-5" at once and "1e+" after the loop.
            State = ExponentDigits;
        } else if ((State == ExponentSign || State == ExponentDigits) && Digit) {
            State = ExponentDigits;
            ExponentDigit = true;
        } else {
            return false;
        }
    }
    if (Characters == 0)
        return false;
    if ((State == ExponentSign || State == ExponentDigits) && !ExponentDigit)
        return false;
    if (!MantissaDigit)
        return true; // no digit, no value: "." and "E5" stand for zero
    // A fixed "C" locale makes strtod_l read "." as the decimal point whatever the process locale
    // is. It is created once and kept for the whole run.
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string Number = Text.toStdString();
    const double Value = strtod_l(Number.c_str(), nullptr, CLocale);
    // Tells a true zero from an underflow. "1e-999" also converts to 0 but has a nonzero digit, so
    // it is refused. "0.0e5" has the digit 5 only in its exponent; the pattern, which allows
    // nothing but zeros and points before the "e", recognises it as zero.
    const bool Zero = std::none_of(Text.begin(), Text.end(), [](QChar C) { return C >= u'1' && C <= u'9'; })
                      || Text.indexOf(QRegularExpression(QStringLiteral("^ *[-+]?[0.]*[eE]"))) == 0;
    return !std::isinf(Value) && (Value != 0 || Zero);
}

// ---- Date and time ----------------------------------------------------------------------------

struct TReferenceSettings {
    TFormatSettings Settings;
    // Stated beside the format string so that the reference need not derive the order from
    // ShortDateFormat.
    enum { YMD, DMY, MDY } Order;
};

bool LeapYear(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

bool DateExists(int Year, int Month, int Day)
{
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month has to be checked before it is used as an index: 0 or 13 would read outside Days.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1)
        return false;
    return Day <= Days[Month - 1] + (Month == 2 && LeapYear(Year) ? 1 : 0);
}

class TReferenceDateTime {
public:
    TReferenceDateTime(const QString &Text, const TReferenceSettings &Settings, int CurrentYear)
        : S(Text)
        , R(Settings)
        , Year(CurrentYear)
    {
    }

    // Tries a date with an optional time, then a time alone from the start again: "12:30" fails as
    // a date at the ":" and passes as a time. Only the time alone has to reach the end of the
    // text; behind a date it is enough that Time succeeds.
    bool Accepts()
    {
        P = 0;
        if (Date()) {
            Blanks();
            if (P == S.size() || Time())
                return true;
        }
        P = 0;
        if (!Time())
            return false;
        Blanks();
        return P == S.size();
    }

private:
    // Length counts leading zeros too, which lets WindowedYear tell "05", a short year, from
    // "005", the year 5.
    struct TNum {
        int Value;
        int Length;
    };

    // Blanks, and the marks of text direction that right-to-left locales write around numbers.
    void Blanks()
    {
        while (P < S.size()
               && (S[P] == u' ' || S[P] == QChar(0x200E) || S[P] == QChar(0x200F) || S[P] == QChar(0x061C)))
            ++P;
    }

    bool Separator(QChar C)
    {
        Blanks();
        if (P < S.size() && S[P] == C) {
            ++P;
            return true;
        }
        return false;
    }

    // A number's digits end at a non-digit or once its value is 1000 or more.
    bool Number(TNum &N)
    {
        Blanks();
        N = {0, 0};
        // The bound also keeps the value below 10000, so it cannot overflow: "20240" gives 2024
        // and leaves "0" unread.
        while (P < S.size() && IsAsciiDigit(S[P]) && N.Value < 1000) {
            N.Value = N.Value * 10 + (S[P].unicode() - '0');
            ++N.Length;
            ++P;
        }
        return N.Length > 0;
    }

    int WindowedYear(const TNum &N) const
    {
        if (N.Length > 2)
            return N.Value;
        // The window is the hundred years from Year - 50. With 2024 it runs from 1974 to 2073, so
        // "73" gives 2073 and "74" gives 1974. A number of at most two digits is below 100, so the
        // loop always ends.
        int Candidate = Year - 50;
        while (Candidate % 100 != N.Value)
            ++Candidate;
        return Candidate;
    }

    bool Date()
    {
        TNum A, B, C;
        const QChar Sep = R.Settings.DateSeparator;
        if (!Number(A) || !Separator(Sep) || !Number(B))
            return false;
        bool Three = false;
        // A separator behind the second number is consumed even when no third number follows, so
        // "1/2/" still counts as a date without a year.
        if (Separator(Sep) && Number(C)) {
            Three = true;
            Separator(Sep);
        }
        int Y = Year, M, D;
        // Without a year the current one is used, and only DMY puts the day first: "3/4" is March
        // 4 under YMD and MDY.
        if (!Three) {
            M = R.Order == TReferenceSettings::DMY ? B.Value : A.Value;
            D = R.Order == TReferenceSettings::DMY ? A.Value : B.Value;
        } else if (R.Order == TReferenceSettings::YMD) {
            Y = WindowedYear(A), M = B.Value, D = C.Value;
        } else if (R.Order == TReferenceSettings::DMY) {
            Y = WindowedYear(C), M = B.Value, D = A.Value;
        } else {
            Y = WindowedYear(C), M = A.Value, D = B.Value;
        }
        return DateExists(Y, M, D);
    }

    bool Word(const QString &W)
    {
        Blanks();
        // An empty word must not match, or settings without AM/PM words would find a designator in
        // every text.
        if (W.isEmpty() || P + W.size() > S.size())
            return false;
        for (qsizetype I = 0; I < W.size(); ++I) {
            const QChar A = S[P + I], B = W[I];
            // Case is ignored within ASCII only; other characters have to be identical. P moves
            // past the word only after a full match, so Designator can try its next word at the
            // same place.
            const bool Same = A == B
                              || (A.unicode() < 128 && B.unicode() < 128
                                  && std::tolower(A.unicode()) == std::tolower(B.unicode()));
            if (!Same)
                return false;
        }
        P += W.size();
        return true;
    }

    // 0 for AM, 12 for PM, -1 for none; the regional words are tried before the English ones.
    int Designator()
    {
        if (Word(R.Settings.TimeAMString) || Word(QStringLiteral("AM")))
            return 0;
        if (Word(R.Settings.TimePMString) || Word(QStringLiteral("PM")))
            return 12;
        return -1;
    }

    bool Time()
    {
        // The designator may stand before or behind the numbers; the second place is tried only
        // when the first had none.
        int Half = Designator();
        TNum H, Mi{0, 0}, Se{0, 0}, Ms{0, 0};
        if (!Number(H))
            return false;
        if (Separator(R.Settings.TimeSeparator)) {
            if (!Number(Mi))
                return false;
            if (Separator(R.Settings.TimeSeparator)) {
                if (!Number(Se))
                    return false;
                if (Separator(R.Settings.DecimalSeparator) && !Number(Ms))
                    return false;
            }
        }
        if (Half < 0)
            Half = Designator();
        int Hour = H.Value;
        if (Half >= 0) {
            if (Hour < 1 || Hour > 12)
                return false;
            // 12 counts as 0 before the half day is added: 12 AM is hour 0, 12 PM is 12 and 1 PM
            // is 13.
            Hour = (Hour == 12 ? 0 : Hour) + Half;
        }
        return Hour < 24 && Mi.Value < 60 && Se.Value < 60 && Ms.Value < 1000;
    }

    const QString &S;
    const TReferenceSettings &R;
    const int Year;
    qsizetype P = 0;
};

// One entry for each date order. The second has no regional AM/PM words, and the third uses "."
// both between the time parts and before the milliseconds.
const TReferenceSettings ReferenceSettings[] = {
    {{QStringLiteral("yyyy/M/d"), u'/', u':', u'.', QStringLiteral("上午"), QStringLiteral("下午")},
     TReferenceSettings::YMD},
    {{QStringLiteral("dd.MM.yyyy"), u'.', u':', u',', QString(), QString()}, TReferenceSettings::DMY},
    {{QStringLiteral("M/d/yy"), u'-', u'.', u'.', QStringLiteral("a.m."), QStringLiteral("p.m.")},
     TReferenceSettings::MDY},
};
// Fixed, so that a saved input gives the same answer in any year.
constexpr int FuzzCurrentYear = 2024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // Asking for one text keeps NUL bytes inside it instead of splitting there.
    const QString Text = SplitInput(Data, Size, 1).front();
    if (IsIntegerText(Text) != ReferenceInteger(Text))
        FuzzFailure(IsIntegerText(Text) ? "IsIntegerText accepts" : "IsIntegerText refuses", {Text});
    if (IsFloatText(Text) != ReferenceFloat(Text))
        FuzzFailure(IsFloatText(Text) ? "IsFloatText accepts" : "IsFloatText refuses", {Text});
    for (const TReferenceSettings &Reference : ReferenceSettings) {
        const bool Answer = IsDateTimeText(Text, Reference.Settings, FuzzCurrentYear);
        if (Answer != TReferenceDateTime(Text, Reference, FuzzCurrentYear).Accepts())
            FuzzFailure(Answer ? "IsDateTimeText accepts" : "IsDateTimeText refuses",
                        {Text, Reference.Settings.ShortDateFormat});
    }
    return 0;
}
