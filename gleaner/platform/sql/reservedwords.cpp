#include "gleaner/platform/sql/reservedwords_p.h"

#include <string>

namespace Gleaner {

bool IsReservedWord(std::span<const std::string_view> Words, const QString &Name)
{
    // Lowered before it is narrowed: a letter whose lower case is ASCII (the Kelvin sign's "k")
    // reads as that letter.
    const QString Lowered = Name.toLower();
    std::string Key;
    Key.reserve(static_cast<std::size_t>(Lowered.size()));
    for (const QChar C : Lowered) {
        if (C.unicode() > 0x7F)
            return false;
        Key += static_cast<char>(C.unicode());
    }
    return std::ranges::binary_search(Words, std::string_view(Key));
}

} // namespace Gleaner
