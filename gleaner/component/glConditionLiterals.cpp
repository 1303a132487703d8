// The SQL literals: the one place where a typed value becomes SQL text. Text and date values are
// quoted, numbers written only as number literals; a value that cannot be made a safe literal has
// none.
#include "gleaner/component/glConditionNumberText.h"
#include "gleaner/component/glConditionValue.h"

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

} // namespace

std::optional<QString> TextLiteral(const QString &Text)
{
    if (!CanCarry(Text))
        return std::nullopt;
    return u'\'' + DoubledSingleQuotes(Text) + u'\'';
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

std::optional<QString> NumberLiteral(const QString &Text)
{
    // "x1f" would be read as a column name, and "$1F" is no number in most dialects.
    if (const auto Integer = ReadInteger(Text); Integer && Integer->Hexadecimal)
        return Text.left(Integer->NumberStart) + QString::number(Integer->Value);
    const auto Decimal = ReadDecimal(Text);
    if (!Decimal)
        return std::nullopt;
    if (Decimal->MantissaHasDigit)
        return Text;
    // "." and "E5" are numbers to the test but no number literal to a database.
    return Text.left(Decimal->MantissaStart) + u'0' + Text.mid(Decimal->MantissaEnd);
}
