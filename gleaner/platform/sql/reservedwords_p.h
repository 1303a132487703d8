// The reserved words of a database: those it refuses, or reads otherwise, as a bare name. Each
// engine's list is a table of its own (reservedwords/), lower case and in byte order, so that a
// name is found by halving and a faulty table fails the build.
#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

namespace Gleaner {

/// Whether Words is a list that IsReservedWord can search: words of lower-case ASCII letters,
/// digits and "_", each once, in byte order.
constexpr bool IsWordList(std::span<const std::string_view> Words)
{
    const auto IsWord = [](std::string_view Word) {
        return !Word.empty() && std::ranges::all_of(Word, [](char C) {
            return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
        });
    };
    return std::ranges::all_of(Words, IsWord)
           && std::ranges::adjacent_find(Words, std::greater_equal<>()) == Words.end();
}

/// Whether Name, in any letter case, is one of Words (a list that passes IsWordList).
bool IsReservedWord(std::span<const std::string_view> Words, const QString &Name);

} // namespace Gleaner
