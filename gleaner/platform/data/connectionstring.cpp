/*
 * Reads a connection string from left to right in one pass and fills a settings record. For each
 * item the parser finds the key, checks it, and hands the position behind the "=" to the value
 * reader, which moves it to the end of the item. Problems leave through one throwing helper, so a
 * caller gets complete settings or an EDatabaseError.
 */
#include "gleaner/platform/data/connectionstring_p.h"

#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"

#include <QStringList>

#include <set>

namespace Gleaner {

namespace {

[[noreturn]] void Refuse(const QString &Problem)
{
    throw EDatabaseError(QStringLiteral("Connection string: ") + Problem);
}

// ParseConnectionString compares with these exact spellings. A key added here needs a branch there
// too, or its value lands in Options through the final else.
const QStringList KnownKeys = {
    QStringLiteral("Driver"), QStringLiteral("Database"),       QStringLiteral("Host"),    QStringLiteral("Port"),
    QStringLiteral("User"),   QStringLiteral("ConnectTimeout"), QStringLiteral("Options"),
};

// The known key's own spelling, or empty.
QString CanonicalKey(const QString &Key)
{
    for (const QString &Known : KnownKeys) {
        if (Known.compare(Key, Qt::CaseInsensitive) == 0)
            return Known;
    }
    return {};
}

bool IsPasswordKey(const QString &Key)
{
    return Key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0
           || Key.compare(QStringLiteral("Pwd"), Qt::CaseInsensitive) == 0;
}

// Reads one item's value from Text at Pos, which stands just behind the "="; leaves Pos on the
// ";" that ends the item or at the end.
QString ReadValue(const QString &Text, qsizetype &Pos, const QString &Key)
{
    while (Pos < Text.size() && Text[Pos].isSpace())
        ++Pos;
    // A quote counts only as the first character of the value; later ones are ordinary text. An
    // unquoted value runs to the next ";", so further "=" signs stay in it:
    // Options=UNIX_SOCKET=/run/x yields UNIX_SOCKET=/run/x.
    if (Pos >= Text.size() || Text[Pos] != u'"') {
        const qsizetype End = Text.indexOf(u';', Pos);
        const qsizetype Stop = End < 0 ? Text.size() : End;
        const QString Value = Text.mid(Pos, Stop - Pos).trimmed();
        Pos = Stop;
        return Value;
    }
    QString Value;
    // Starts behind the opening quote and copies up to the closing one, blanks and semicolons
    // included. The text "a""b;c" in its outer quotes yields a"b;c.
    for (++Pos;; ++Pos) {
        if (Pos >= Text.size())
            Refuse(QStringLiteral("the quoted value of %1 has no closing quote").arg(Key));
        if (Text[Pos] == u'"') {
            if (Pos + 1 < Text.size() && Text[Pos + 1] == u'"') {
                Value += u'"';
                ++Pos;
                continue;
            }
            ++Pos;
            break;
        }
        Value += Text[Pos];
    }
    while (Pos < Text.size() && Text[Pos].isSpace())
        ++Pos;
    if (Pos < Text.size() && Text[Pos] != u';')
        Refuse(QStringLiteral("unexpected text after the quoted value of %1").arg(Key));
    return Value;
}

// toInt clears the flag for empty text, for trailing letters and for numbers beyond int, so
// "Port=" is refused rather than read as the default port.
int PortNumber(const QString &Value)
{
    bool IsNumber = false;
    const int Port = Value.toInt(&IsNumber);
    if (!IsNumber || Port < 1 || Port > 65535)
        Refuse(QStringLiteral("Port must be a whole number from 1 to 65535"));
    return Port;
}

int TimeoutSeconds(const QString &Value)
{
    bool IsNumber = false;
    const int Seconds = Value.toInt(&IsNumber);
    if (!IsNumber || Seconds < 1 || Seconds > 3600)
        Refuse(QStringLiteral("ConnectTimeout must be a whole number of seconds from 1 to 3600"));
    return Seconds;
}

} // namespace

TConnectionSettings ParseConnectionString(const QString &Text)
{
    TConnectionSettings Settings;
    std::set<QString> Seen;
    int ItemNumber = 0;
    // Pos stands at the start of an item here. Both ways through the body leave it on the closing
    // ";" or at the end of Text, and the increment steps over that ";".
    for (qsizetype Pos = 0; Pos < Text.size(); ++Pos) {
        const qsizetype Equals = Text.indexOf(u'=', Pos);
        const qsizetype Semicolon = Text.indexOf(u';', Pos);
        // An "=" behind the next ";" belongs to a later item. In "abc;Port=1" the ";" is at 3 and
        // the "=" at 8, so "abc" is refused as an item without one.
        const bool HasEquals = Equals >= 0 && (Semicolon < 0 || Equals < Semicolon);
        if (!HasEquals) {
            const qsizetype Stop = Semicolon < 0 ? Text.size() : Semicolon;
            if (Text.mid(Pos, Stop - Pos).trimmed().isEmpty()) {
                Pos = Stop;
                continue;
            }
            // ItemNumber counts only items with an "=" so far, hence the 1 added; skipped empty
            // items do not count, and ";;abc" reports item 1.
            Refuse(QStringLiteral("item %1 is not of the form Key=Value").arg(ItemNumber + 1));
        }
        ++ItemNumber;
        const QString GivenKey = Text.mid(Pos, Equals - Pos).trimmed();
        if (GivenKey.isEmpty())
            Refuse(QStringLiteral("item %1 has no key before \"=\"").arg(ItemNumber));
        // Comes before the look-up of known keys, so that a password gets this explanation and not
        // the one for unknown keys.
        if (IsPasswordKey(GivenKey))
            Refuse(QStringLiteral("a password may not be stored in it; PostgreSQL reads one from "
                                  "PGPASSWORD or ~/.pgpass"));
        const QString Key = CanonicalKey(GivenKey);
        if (Key.isEmpty())
            Refuse(
                QStringLiteral("unknown key \"%1\" (known keys: %2)").arg(ShownText(GivenKey), KnownKeys.join(u", ")));
        // Seen holds the canonical spelling, so "port=1;PORT=2" counts as a repetition.
        if (!Seen.insert(Key).second)
            Refuse(QStringLiteral("%1 is given twice").arg(Key));

        Pos = Equals + 1;
        const QString Value = ReadValue(Text, Pos, Key);
        if (Key == u"Driver")
            Settings.Driver = Value;
        else if (Key == u"Database")
            Settings.Database = Value;
        else if (Key == u"Host")
            Settings.Host = Value;
        else if (Key == u"Port")
            Settings.Port = PortNumber(Value);
        else if (Key == u"User")
            Settings.User = Value;
        else if (Key == u"ConnectTimeout")
            Settings.ConnectTimeout = TimeoutSeconds(Value);
        else
            Settings.Options = Value;
    }
    // Tests the value, not whether the key was seen, so an empty string and "Driver=" are refused
    // alike.
    if (Settings.Driver.isEmpty())
        Refuse(QStringLiteral("Driver is missing (for example Driver=QSQLITE)"));
    return Settings;
}

} // namespace Gleaner
