// The tests a typed value passes before it is used, and the literals it is then written as.
#pragma once

#include "gleaner/component/glClass.h"
#include "gleaner/platform/application/formatsettings.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace Gleaner {

/// True for blanks, at most one sign, then a decimal integer within 32 bits or a hexadecimal one
/// ("$", "x" or "0x", in either case, and up to FFFFFFFF), and nothing after it.
bool IsIntegerText(const QString &Text);
/// True for blanks, at most one sign, digits with an optional "." and digits, an optional
/// exponent ("E", sign, digits), and nothing after it; at least one character after the sign.
/// The separator is always ".". A value beyond the range of a double fails, and so does one that
/// a double would hold as 0 though it is not zero: no engine stores either.
bool IsFloatText(const QString &Text);

/// What a date/time text names: a date, a time, or both. Milliseconds tells whether they were
/// typed (the time then carries them).
struct TDateTimeValue {
    std::optional<QDate> Date;
    std::optional<QTime> Time;
    bool Milliseconds = false;
};
/// The value Text names under Settings; a two-number date, and a one- or two-digit year, are
/// placed relative to CurrentYear. None when Text is no date/time.
std::optional<TDateTimeValue> ReadDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear);
/// True when Text converts to a date and/or time under Settings (ReadDateTimeText has a value).
bool IsDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear);
/// The ISO text of Value for a field of DataType: ftDate "yyyy-MM-dd", ftTime "HH:mm:ss",
/// otherwise "yyyy-MM-dd HH:mm:ss" (a date alone at 00:00:00); ".zzz" after the seconds when
/// milliseconds were typed. A date field takes the date of a date and time, a time field the
/// time (00:00:00 for a date alone). None for a time alone and a date field, which names no day.
std::optional<QString> IsoDateTimeText(const TDateTimeValue &Value, TFieldType DataType);

// SQL literals: the only places where a typed value becomes SQL text, each by the literal rules of
// its dialect's description (platform/sql/sqldialect_p.h).

/// Text as a string literal that Dialect's engine reads back as Text: between single quotes, each
/// single quote doubled, and then as its TTextLiteralWay says: for MySQL each backslash doubled
/// too; for PostgreSQL a text holding a backslash as E'...' with quotes and backslashes doubled,
/// which reads the same whatever standard_conforming_strings says. None when Text holds a character no statement can carry:
/// U+0000 (drivers end the statement there) or half of a surrogate pair (SQLite then reads the
/// next character, a closing quote for instance, as the other half).
std::optional<QString> TextLiteral(const QString &Text, TDatabaseType Dialect = SQLServer);

/// A LIKE pattern in which the typed text matches itself, between the wildcards of its operator.
struct TLikePattern {
    QString Pattern;      ///< Prefix, the typed text with its special characters escaped, Suffix
    QString EscapeClause; ///< " escape '!'" when the pattern escapes with "!", else empty
};
/// The pattern of Prefix + Text + Suffix in which the characters of Text that the dialect's LIKE
/// reads as special ("%", "_" and its own escape or bracket character) match themselves, by its
/// TLikeEscapeWay: SQLServer and Access put them in brackets ("[%]", "[_]", "[[]"); the others put "!" before "%" and "_" (and before the backslash, LIKE's default
/// escape in PostgreSQL and MySQL), double "!", and say so by the escape clause. A Text without
/// any of them stays as typed and needs no escape clause.
TLikePattern LikePattern(const QString &Prefix, const QString &Text, const QString &Suffix, TDatabaseType Dialect);

/// Text between Quote on both sides, each single quote in it doubled. None when Quote is empty,
/// when Text holds a character of a Quote other than "'", which no escape could keep inside, or a
/// character no statement can carry (see TextLiteral).
std::optional<QString> DateLiteral(const QString &Text, const QString &Quote);
/// The number literal of a text that passes IsIntegerText or IsFloatText; none for any other
/// text. A hexadecimal integer becomes the decimal value of the 32-bit integer it denotes, behind
/// the text's leading blanks (" -$10" gives " -16"); a decimal text without a digit before its
/// exponent gets "0" there ("-.e3" gives "-0e3"). A decimal stays as typed but in a dialect whose
/// engine holds only so many digits of an exact decimal (MostExactDigits, MostExactScale: MySQL,
/// 65 and 30), which reads a literal with an exponent as a double and cuts a longer one short,
/// silently: there a decimal with an exponent that it holds exactly is written without the
/// exponent ("1.2345678901234567890123456789e18" gives "1234567890123456789.0123456789", "1e-3"
/// "0.001"), as is one of more digits whose significant digits it holds ("007.50" stays, 70
/// zeros and "5" give "5"); any other is written as the double it is then compared as, with its
/// exponent or with "e0" behind it, and has no literal when a double cannot hold it either (MySQL
/// reads "1E400" as no number: "Illegal double").
std::optional<QString> NumberLiteral(const QString &Text, TDatabaseType Dialect = SQLServer);

/// A decimal in the bound form of a condition: the placeholder and the value bound to it.
struct TBoundNumber {
    QString Placeholder;
    QVariant Value;
};
/// The bound form of a text that passes IsFloatText, by the TBoundDecimalWay of Dialect: where
/// the engine reads a decimal literal exactly (SQLite, PostgreSQL, MySQL) the exact number as
/// text, read by a cast to the type the engine reads the literal as: "cast(? as numeric)" with
/// the literal's text ("+1.5", "1e300"), or for MySQL "cast(? as decimal(M,D))" with the number
/// without an exponent and its own digits ("1500" to decimal(4,0) for "1.5e3"), or
/// "cast(? as double)" with the literal's text where the literal is a double. Elsewhere "?" and the
/// double nearest to it. None where NumberLiteral has none.
std::optional<TBoundNumber> BoundDecimal(const QString &Text, TDatabaseType Dialect);

} // namespace Gleaner
