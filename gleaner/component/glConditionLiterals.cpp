// The SQL literals: the one place where a typed value becomes SQL text. Text and date values are
// quoted, numbers written only as number literals; a value that cannot be made a safe literal has
// none.
#include "gleaner/component/glConditionNumberText_p.h"
#include "gleaner/component/glConditionValue_p.h"

#include "gleaner/platform/sql/sqldialect_p.h"

#include <algorithm>

namespace Gleaner {

namespace {

// False for U+0000 and for a surrogate that is not part of a pair.
bool CanCarry(const QString &Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C.isNull() || C.isLowSurrogate())
            return false;
        if (C.isHighSurrogate()) {
            if (I + 1 == Text.size() || !Text[I + 1].isLowSurrogate())
                return false;
            ++I;
        }
    }
    return true;
}

QString DoubledSingleQuotes(const QString &Text)
{
    QString Doubled = Text;
    return Doubled.replace(u'\'', QStringLiteral("''"));
}

QString DoubledBackslashes(const QString &Text)
{
    QString Doubled = Text;
    return Doubled.replace(u'\\', QStringLiteral("\\\\"));
}

// Whether LIKE reads C in a pattern as more than itself under Rules.
bool IsSpecialInLike(QChar C, const TLiteralRules &Rules)
{
    return Rules.LikeSpecials.find(C.unicode()) != std::u16string_view::npos;
}

} // namespace

std::optional<QString> TextLiteral(const QString &Text, TDatabaseType Dialect)
{
    if (!CanCarry(Text))
        return std::nullopt;
    switch (DialectOf(Dialect).Literals.Text) {
    case TTextLiteralWay::Plain:
        break;
    case TTextLiteralWay::BackslashDoubled:
        return u'\'' + DoubledSingleQuotes(DoubledBackslashes(Text)) + u'\'';
    case TTextLiteralWay::EscapeStringForBackslash:
        // E'...' reads backslashes as escapes whatever standard_conforming_strings says; '...' only
        // when it is on.
        if (Text.contains(u'\\'))
            return QStringLiteral("E'") + DoubledSingleQuotes(DoubledBackslashes(Text)) + u'\'';
        break;
    }
    return u'\'' + DoubledSingleQuotes(Text) + u'\'';
}

TLikePattern LikePattern(const QString &Prefix, const QString &Text, const QString &Suffix, TDatabaseType Dialect)
{
    const TLiteralRules &Rules = DialectOf(Dialect).Literals;
    const bool Special = std::any_of(Text.begin(), Text.end(), [&Rules](QChar C) { return IsSpecialInLike(C, Rules); });
    if (!Special)
        return {Prefix + Text + Suffix, {}};
    QString Escaped;
    Escaped.reserve(Text.size() * 2);
    switch (Rules.LikeEscape) {
    case TLikeEscapeWay::Brackets:
        for (const QChar C : Text) {
            if (IsSpecialInLike(C, Rules)) {
                Escaped += u'[';
                Escaped += C;
                Escaped += u']';
            } else {
                Escaped += C;
            }
        }
        return {Prefix + Escaped + Suffix, {}};
    case TLikeEscapeWay::Exclamation:
        // "!" rather than a backslash: an escape clause with a backslash is itself read as an
        // escape by MySQL, and by PostgreSQL without standard_conforming_strings.
        for (const QChar C : Text) {
            if (C == u'!' || IsSpecialInLike(C, Rules))
                Escaped += u'!';
            Escaped += C;
        }
        break;
    }
    return {Prefix + Escaped + Suffix, QStringLiteral(" escape '!'")};
}

std::optional<QString> DateLiteral(const QString &Text, const QString &Quote)
{
    if (Quote.isEmpty() || !CanCarry(Text))
        return std::nullopt;
    // A single quote is kept inside by doubling; no escape exists for any other delimiter.
    for (const QChar C : Quote) {
        if (C != u'\'' && Text.contains(C))
            return std::nullopt;
    }
    return Quote + DoubledSingleQuotes(Text) + Quote;
}

std::optional<QString> NumberLiteral(const QString &Text, TDatabaseType Dialect)
{
    // "x1f" would be read as a column name, and "$1F" is no number in most dialects.
    if (const auto Integer = ReadInteger(Text); Integer && Integer->Hexadecimal)
        return Text.left(Integer->NumberStart) + QString::number(Integer->Value);
    const auto Decimal = ReadDecimal(Text);
    if (!Decimal)
        return std::nullopt;
    if (Decimal->MantissaHasDigit) {
        const std::optional<int> MostExactDigits = DialectOf(Dialect).Literals.MostExactDigits;
        const bool Exponent = Decimal->MantissaEnd < Text.size();
        if (MostExactDigits && !Exponent
            && std::count_if(Text.begin(), Text.end(), [](QChar C) { return C.isDigit(); }) > *MostExactDigits)
            return Text + QStringLiteral("e0");
        return Text;
    }
    // "." and "E5" are numbers to the test but no number literal to a database.
    return Text.left(Decimal->MantissaStart) + u'0' + Text.mid(Decimal->MantissaEnd);
}

} // namespace Gleaner
