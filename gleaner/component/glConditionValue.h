// The tests a typed value passes before it is used, and the literals it is then written as.
#pragma once

#include "gleaner/platform/application/formatsettings.h"

#include <QString>

#include <optional>

/// True for blanks, at most one sign, then a decimal integer within 32 bits or a hexadecimal one
/// ("$", "x" or "0x", in either case, and up to FFFFFFFF), and nothing after it.
bool IsIntegerText(const QString &Text);
/// True for blanks, at most one sign, digits with an optional "." and digits, an optional
/// exponent ("E", sign, digits), and nothing after it; at least one character after the sign.
/// The separator is always "."; a value beyond the range of long double fails.
bool IsFloatText(const QString &Text);
/// True when Text converts to a date and/or time under Settings; a two-number date, and a one- or
/// two-digit year, are placed relative to CurrentYear.
bool IsDateTimeText(const QString &Text, const TFormatSettings &Settings, int CurrentYear);

// SQL literals: the only places where a typed value becomes SQL text.

/// Text between single quotes, each single quote in it doubled. None when Text holds a character
/// no statement can carry: U+0000 (drivers end the statement there) or half of a surrogate pair
/// (SQLite then reads the next character, a closing quote for instance, as the other half).
std::optional<QString> TextLiteral(const QString &Text);
/// Text between Quote on both sides, each single quote in it doubled. None when Quote is empty,
/// when Text holds a character of a Quote other than "'", which no escape could keep inside, or a
/// character no statement can carry (see TextLiteral).
std::optional<QString> DateLiteral(const QString &Text, const QString &Quote);
/// The number literal of a text that passes IsIntegerText or IsFloatText; none for any other
/// text. A hexadecimal integer becomes the decimal value of the 32-bit integer it denotes, behind
/// the text's leading blanks (" -$10" gives " -16"); a decimal text without a digit before its
/// exponent gets "0" there ("-.e3" gives "-0e3"); every other number stays as typed.
std::optional<QString> NumberLiteral(const QString &Text);
