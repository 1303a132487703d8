#include "gleaner/platform/formfiles/formtextscan_p.h"

#include "gleaner/platform/formfiles/formproperties_p.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Gleaner {

namespace {

// An array or object that is open at the place the scan has come to.
struct TLevel {
    bool IsObject = false;
    bool ExpectsKey = false; // an object's next string is a key: just after "{" or ","
    std::set<std::string> Keys;
};

// The key that the string token from Begin to End (quotes included) stands for. Escapes are left
// to the JSON library, which reads a lone string without recursion; none when it refuses it.
std::optional<std::string> DecodedKey(const char *Begin, const char *End)
{
    if (std::find(Begin, End, '\\') == End)
        return std::string(Begin + 1, End - 1);
    const TJson Key = TJson::parse(Begin, End, nullptr, false);
    if (!Key.is_string())
        return std::nullopt;
    return Key.get<std::string>();
}

} // namespace

TFormTextScan ScanFormText(const QByteArray &Text, int MaxDepth)
{
    TFormTextScan Scan;
    std::vector<TLevel> Levels;
    const char *const Data = Text.constData();
    qsizetype Line = 1;
    qsizetype LineStart = 0;
    bool InString = false;
    bool Escaped = false;
    bool StringIsKey = false;
    qsizetype StringStart = 0;
    TTextPlace StringPlace;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const char C = Data[I];
        const TTextPlace Place{Line, I - LineStart + 1};
        if (C == '\n') {
            ++Line;
            LineStart = I + 1;
        }
        if (InString) {
            if (Escaped) {
                Escaped = false;
            } else if (C == '\\') {
                Escaped = true;
            } else if (C == '"') {
                InString = false;
                if (StringIsKey && !Scan.DuplicateKey) {
                    std::optional<std::string> Key = DecodedKey(Data + StringStart, Data + I + 1);
                    if (Key && !Levels.back().Keys.insert(*Key).second)
                        Scan.DuplicateKey = TFormTextScan::TDuplicateKey{std::move(*Key), StringPlace};
                }
            }
            continue;
        }
        switch (C) {
        case '"':
            InString = true;
            StringStart = I;
            StringPlace = Place;
            StringIsKey = !Levels.empty() && Levels.back().ExpectsKey;
            if (StringIsKey)
                Levels.back().ExpectsKey = false;
            break;
        case '[':
        case '{':
            if (static_cast<qsizetype>(Levels.size()) >= MaxDepth) {
                Scan.TooDeep = Place;
                return Scan;
            }
            Levels.push_back({C == '{', C == '{', {}});
            break;
        case ']':
        case '}':
            if (!Levels.empty())
                Levels.pop_back();
            break;
        case ',':
            if (!Levels.empty() && Levels.back().IsObject)
                Levels.back().ExpectsKey = true;
            break;
        default:
            break;
        }
    }
    return Scan;
}

} // namespace Gleaner
