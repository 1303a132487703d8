// Kept searches written as JSON and read back by building each condition again through the
// clause builder, the one place where typed values become SQL.
#include "gleaner/component/glSearchDocument_p.h"

#include "gleaner/component/glConditionValue_p.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QDateTime>
#include <QMetaEnum>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace Gleaner {

namespace {

using TJson = nlohmann::ordered_json;

// Written as "format" and compared when reading, so changing it makes the reader refuse every
// document kept under the old name.
constexpr const char *FormatName = "gleaner-search";
// Version 2 keeps date and time values as ISO text of the value read; version 1 kept them as
// typed, which reads right only under the regional settings they were typed under.
constexpr int FormatVersion = 2;
// Shown compares against this to leave texts as they stand. Raising it to 2 would therefore also
// stop the conversion of version 2 values, not just refuse version 1.
constexpr int FirstVersion = 1;

// The ISO forms of a kept date, time or date and time.
const QString IsoDate = QStringLiteral("yyyy-MM-dd");
const QString IsoTime = QStringLiteral("HH:mm:ss");
const QString IsoTimeWithMilliseconds = QStringLiteral("HH:mm:ss.zzz");

// A value of a date and time field as a document of this version keeps it: the ISO text of the
// value the date test reads under Context (a two-number date is kept with the year it was read
// with), or, for a text that is no date or time (in the dialog's edits, not in a condition), the
// text as typed.
QString KeptValue(const QString &Text, TFieldType DataType, const TConditionInput &Context)
{
    if (ValueKindOf(DataType) != vkDateTime)
        return Text;
    // Empty when the text can't be read as a date or time; the text then goes into the document
    // unchanged, so an unfinished edit survives.
    const std::optional<TDateTimeValue> Value = ReadDateTimeText(Text, Context.Settings, Context.CurrentYear);
    if (!Value)
        return Text;
    const QString TimeFormat = Value->Milliseconds ? IsoTimeWithMilliseconds : IsoTime;
    // A date with a time gives, for instance, "2024-03-05T14:30:00", or "2024-03-05T14:30:00.250"
    // when the value carries milliseconds.
    if (Value->Date && Value->Time)
        return QDateTime(*Value->Date, *Value->Time).toString(IsoDate + u'T' + TimeFormat);
    // Time is dereferenced without a test here, so a value that was read must hold at least one of
    // Date and Time.
    return Value->Date ? Value->Date->toString(IsoDate) : Value->Time->toString(TimeFormat);
}

// A kept value as the dialog shows it: an ISO date and time in the regional form of Context,
// which the date test reads back as the same value; anything else as it stands.
QString ShownValue(const QString &Kept, TFieldType DataType, const TConditionInput &Context)
{
    if (ValueKindOf(DataType) != vkDateTime)
        return Kept;
    const TFormatSettings &Settings = Context.Settings;
    // Qt matches the whole text against the pattern, so "14:30:00.250" fails the first pass and
    // fits the second. Whichever pattern fits also decides whether the regional text shows
    // milliseconds.
    for (const QString &TimeFormat : {IsoTime, IsoTimeWithMilliseconds}) {
        const bool Milliseconds = TimeFormat == IsoTimeWithMilliseconds;
        if (const QDateTime Both = QDateTime::fromString(Kept, IsoDate + u'T' + TimeFormat); Both.isValid())
            return RegionalDateTimeText(Both, Settings, Milliseconds);
        if (const QTime Time = QTime::fromString(Kept, TimeFormat); Time.isValid())
            return RegionalTimeText(Time, Settings, Milliseconds);
    }
    // A lone date such as "2024-03-05" fits neither pattern of the loop and is read here. What is
    // no ISO form at all comes back as kept, which is how unfinished edits return to the dialog.
    const QDate Date = QDate::fromString(Kept, IsoDate);
    return Date.isValid() ? RegionalDateText(Date, Settings) : Kept;
}

// The JSON library works on UTF-8, which is what toStdString gives whatever the system's locale.
std::string Utf8(const QString &Text)
{
    return Text.toStdString();
}

// The pair that identifies a field in the document. No position is written, so a document still
// finds its fields after the definitions are reordered.
TJson FieldJson(const QString &TableName, const QString &FieldName)
{
    return {{"table", Utf8(TableName)}, {"name", Utf8(FieldName)}};
}

// For messages: "Orders.Total", or just "Total" when the field has no table name.
QString FieldTitle(const QString &TableName, const QString &FieldName)
{
    return TableName.isEmpty() ? FieldName : TableName + u'.' + FieldName;
}

TJson ConditionJson(const TConditionSource &Source, bool First, const TConditionInput &Context)
{
    TJson Json = TJson::object();
    // The reader refuses a "join" on the first condition and demands one on each later one, so
    // both sides must change together.
    if (!First)
        Json["join"] = Source.AndJoin ? "and" : "or";
    TJson Field = FieldJson(Source.TableName, Source.FieldName);
    // The type goes out as its enumerator's name, not its number, and ReadCondition looks it up by
    // that name. Renaming an enumerator makes documents that hold the old name unreadable.
    Field["type"] = QMetaEnum::fromType<TFieldType>().valueToKey(Source.DataType);
    Json["field"] = std::move(Field);
    Json["operator"] = Source.ConditionIndex;
    const auto Kept = [&](const QString &Text) { return Utf8(KeptValue(Text, Source.DataType, Context)); };
    // Two texts for a range and one for any other operator, the same count ReadCondition insists
    // on.
    Json["values"] = Source.ConditionIndex == RangeConditionIndex
                         ? TJson::array({Kept(Source.Range1Text), Kept(Source.Range2Text)})
                         : TJson::array({Kept(Source.CompareText)});
    return Json;
}

// Reads a document, each problem raised with the place it was found at.
class TSearchReader {
public:
    TSearchReader(const TDataFields &Fields, const TConditionInput &Context)
        : FFields(Fields)
        , FContext(Context)
    {
        InitConditionTable(FConditions);
    }

    // Checks the document from the outside in, then rebuilds the conditions in order. The first
    // problem ends the reading with an EReadError.
    TSearchState Read(const QByteArray &Document, TQueryItemList &Items)
    {
        const TJson Root = Parse(Document);
        const QString Path;
        Expect(Root.is_object(), Path, QStringLiteral("not a JSON object"));
        OnlyKeys(Root, Path, {"format", "version", "multiCondition", "choice", "conditions"});
        Expect(Root.contains("format") && Root["format"] == FormatName, QStringLiteral("format"),
               QStringLiteral("not \"%1\": not a kept search").arg(QLatin1String(FormatName)));
        // Presence is tested first because the library leaves a const lookup of a missing key
        // undefined. The range is tested on 64 bits, since 4294967298 cut to an int would pass for
        // version 2.
        Expect(Root.contains("version") && Root["version"].is_number_integer()
                   && Root["version"].get<std::int64_t>() >= FirstVersion
                   && Root["version"].get<std::int64_t>() <= FormatVersion,
               QStringLiteral("version"),
               QStringLiteral("not %1 to %2, the versions this program reads").arg(FirstVersion).arg(FormatVersion));
        // Must be set before the choice and the conditions are read, because Shown picks the
        // conversion by it.
        FVersion = Root["version"].get<int>();

        TSearchState State;
        State.MultiCondition = Boolean(Member(Root, Path, "multiCondition"), QStringLiteral("multiCondition"));
        ReadState(Member(Root, Path, "choice"), QStringLiteral("choice"), State);

        const TJson &Conditions = Member(Root, Path, "conditions");
        Expect(Conditions.is_array(), QStringLiteral("conditions"), QStringLiteral("not an array"));
        // Conditions are gathered here and reach Items after the last one is built, so a document
        // that fails halfway leaves the caller's list as it was.
        TQueryItemList Built;
        for (std::size_t Index = 0; Index < Conditions.size(); ++Index)
            ReadCondition(Conditions[Index], QStringLiteral("conditions[%1]").arg(Index), Built);
        Items.AssignCopies(Built);
        return State;
    }

private:
    // Being noreturn lets Parse and FieldIndex end in a call to it without returning a value.
    [[noreturn]] static void Fail(const QString &Path, const QString &Problem)
    {
        throw EReadError(Path.isEmpty() ? QStringLiteral("Kept search: %1").arg(Problem)
                                        : QStringLiteral("Kept search: %1: %2").arg(Path, Problem));
    }

    // Problem is built before the call even when Condition holds, so its expression must be valid
    // in both cases. Where the text exists just on failure, as with Result.Message, test first and
    // call Fail.
    static void Expect(bool Condition, const QString &Path, const QString &Problem)
    {
        if (!Condition)
            Fail(Path, Problem);
    }

    static TJson Parse(const QByteArray &Document)
    {
        // Turns the library's exception into the EReadError that the other problems raise, so a
        // caller has one type to catch.
        try {
            return TJson::parse(Document.begin(), Document.end());
        } catch (const TJson::exception &Error) {
            // The library's text starts with its own error code in brackets.
            const std::string Detail = Error.what();
            const auto End = Detail.find("] ");
            Fail({}, QStringLiteral("not a JSON text: %1")
                         .arg(QString::fromStdString(End == std::string::npos ? Detail : Detail.substr(End + 2))));
        }
    }

    // Builds the place named in messages: "choice" and "field" give "choice.field", while at the
    // root the key stands alone.
    static QString Child(const QString &Path, const char *Key)
    {
        return Path.isEmpty() ? QString::fromLatin1(Key) : Path + u'.' + QLatin1String(Key);
    }

    // Nothing the reader would pass over: a misspelt key is a broken document.
    static void OnlyKeys(const TJson &Object, const QString &Path, std::initializer_list<const char *> Keys)
    {
        // Callers make sure they have an object first: for an array, items() would hand out "0",
        // "1" and so on as keys.
        for (const auto &[Key, Value] : Object.items()) {
            bool Known = false;
            for (const char *Allowed : Keys)
                Known = Known || Key == Allowed;
            Expect(Known, Path, QStringLiteral("unknown key \"%1\"").arg(QString::fromStdString(Key)));
        }
    }

    // The result refers into Object, so it is good for as long as the parsed document lives, which
    // is until Read returns.
    static const TJson &Member(const TJson &Object, const QString &Path, const char *Key)
    {
        const auto Found = Object.find(Key);
        Expect(Found != Object.end(), Path, QStringLiteral("\"%1\" missing").arg(QLatin1String(Key)));
        return *Found;
    }

    // Strict on purpose of type: 1 or "true" is refused. Testing first also keeps the library's
    // own type exception from escaping in place of an EReadError.
    static bool Boolean(const TJson &Json, const QString &Path)
    {
        Expect(Json.is_boolean(), Path, QStringLiteral("not true or false"));
        return Json.get<bool>();
    }

    static QString Text(const TJson &Json, const QString &Path)
    {
        Expect(Json.is_string(), Path, QStringLiteral("not a text"));
        return QString::fromStdString(Json.get_ref<const std::string &>());
    }

    // Lowest is -1 for the dialog's choice, which may have no valid row, and 0 for a condition,
    // whose row indexes the condition table.
    static int OperatorRow(const TJson &Json, const QString &Path, int Lowest)
    {
        Expect(Json.is_number_integer() && Json.get<std::int64_t>() >= Lowest
                   && Json.get<std::int64_t>() < ConditionCount,
               Path, QStringLiteral("not an operator row from %1 to %2").arg(Lowest).arg(ConditionCount - 1));
        return Json.get<int>();
    }

    // The position of the definition with the field's TableName and FieldName.
    int FieldIndex(const TJson &Json, const QString &Path, std::initializer_list<const char *> Keys) const
    {
        Expect(Json.is_object(), Path, QStringLiteral("not a field"));
        OnlyKeys(Json, Path, Keys);
        const QString TableName = Text(Member(Json, Path, "table"), Child(Path, "table"));
        const QString FieldName = Text(Member(Json, Path, "name"), Child(Path, "name"));
        for (int Index = 0; Index < FFields.Count(); ++Index) {
            const TDataField *Field = FFields.Items(Index);
            // Both names must match exactly, case included; if two definitions share them, the
            // first is taken.
            if (Field->TableName() == TableName && Field->FieldName() == FieldName)
                return Index;
        }
        Fail(Path,
             QStringLiteral("made for other field definitions: none is \"%1\"").arg(FieldTitle(TableName, FieldName)));
    }

    void ReadState(const TJson &Json, const QString &Path, TSearchState &State) const
    {
        Expect(Json.is_object(), Path, QStringLiteral("not an object"));
        OnlyKeys(Json, Path, {"field", "operator", "compare", "range1", "range2"});
        const TJson &Field = Member(Json, Path, "field");
        // The writer puts null when the dialog's index named no definition, and that comes back as
        // index 0, not as the index it had.
        State.ItemIndex = Field.is_null() ? 0 : FieldIndex(Field, Child(Path, "field"), {"table", "name"});
        const TJson &Operator = Member(Json, Path, "operator");
        State.ConditionIndex = OperatorRow(Operator, Child(Path, "operator"), -1);
        // Index 0 from a null field names nothing when there are no definitions, hence the test
        // before Items is called.
        const TFieldType DataType = State.ItemIndex < FFields.Count() ? FFields.Items(State.ItemIndex)->DataType()
                                                                      : ftUnknown;
        // The three edits are converted by the chosen field's type but not validated, since they
        // may hold text still being typed.
        State.CompareText = Shown(Text(Member(Json, Path, "compare"), Child(Path, "compare")), DataType);
        State.Range1Text = Shown(Text(Member(Json, Path, "range1"), Child(Path, "range1")), DataType);
        State.Range2Text = Shown(Text(Member(Json, Path, "range2"), Child(Path, "range2")), DataType);
    }

    void ReadCondition(const TJson &Json, const QString &Path, TQueryItemList &Built) const
    {
        Expect(Json.is_object(), Path, QStringLiteral("not a condition"));
        OnlyKeys(Json, Path, {"join", "field", "operator", "values"});

        // The first condition has no connective; every other one has one.
        bool AndJoin = false;
        const auto Join = Json.find("join");
        // Built tells whether this is the first condition. That holds because each earlier call
        // either added its condition or threw.
        if (Built.Count() == 0) {
            Expect(Join == Json.end(), Child(Path, "join"), QStringLiteral("the first condition has none"));
        } else {
            Expect(Join != Json.end(), Path, QStringLiteral("\"join\" missing"));
            Expect(*Join == "and" || *Join == "or", Child(Path, "join"), QStringLiteral("not \"and\" or \"or\""));
            AndJoin = *Join == "and";
        }

        const QString FieldPath = Child(Path, "field");
        const TJson &FieldJson = Member(Json, Path, "field");
        // FieldIndex also proves that FieldJson is an object with no stray keys, so it runs before
        // "type" is looked up.
        const TDataField *Field = FFields.Items(FieldIndex(FieldJson, FieldPath, {"table", "name", "type"}));
        const QString TypeName = Text(Member(FieldJson, FieldPath, "type"), Child(FieldPath, "type"));
        bool KnownType = false;
        // The flag decides, not the returned number, which for an unknown name is -1.
        const int KeptType = QMetaEnum::fromType<TFieldType>().keyToValue(Utf8(TypeName).c_str(), &KnownType);
        Expect(KnownType, Child(FieldPath, "type"), QStringLiteral("unknown field type \"%1\"").arg(TypeName));
        // Kinds are compared, not types: a field whose type changed within one kind is still
        // accepted, and its condition is rebuilt with the present type.
        const TValueKind Kind = ValueKindOf(Field->DataType());
        // The values were tested, and the operators offered, for the kind of the type they were kept with.
        Expect(ValueKindOf(static_cast<TFieldType>(KeptType)) == Kind, FieldPath,
               QStringLiteral("made for other field definitions: \"%1\" was %2 and is %3")
                   .arg(FieldTitle(Field->TableName(), Field->FieldName()), TypeName,
                        QLatin1String(QMetaEnum::fromType<TFieldType>().valueToKey(Field->DataType()))));

        const QString OperatorPath = Child(Path, "operator");
        const int Row = OperatorRow(Member(Json, Path, "operator"), OperatorPath, 0);
        // A copy, so that enabling rows for this field's kind leaves FConditions as it was for the
        // next condition.
        TConditionTable Offered = FConditions;
        EnableConditionsFor(Offered, Kind);
        Expect(Offered[static_cast<std::size_t>(Row)].Enabled, OperatorPath,
               QStringLiteral("\"%1\" is not offered for \"%2\"")
                   .arg(Offered[static_cast<std::size_t>(Row)].Caption,
                        FieldTitle(Field->TableName(), Field->FieldName())));

        const QString ValuesPath = Child(Path, "values");
        const TJson &Values = Member(Json, Path, "values");
        const std::size_t Wanted = Row == RangeConditionIndex ? 2 : 1;
        Expect(Values.is_array() && Values.size() == Wanted, ValuesPath,
               QStringLiteral("not an array of %1 text(s)").arg(Wanted));

        // Names and type come from the definition, not the document. The three texts start empty,
        // and just those the operator uses are filled below.
        TConditionSource Source{Field->TableName(), Field->FieldName(), Field->DataType(), Row, AndJoin, {}, {}, {}};
        if (Wanted == 2) {
            Source.Range1Text = Shown(Text(Values[0], ValuesPath + QStringLiteral("[0]")), Field->DataType());
            Source.Range2Text = Shown(Text(Values[1], ValuesPath + QStringLiteral("[1]")), Field->DataType());
        } else {
            Source.CompareText = Shown(Text(Values[0], ValuesPath + QStringLiteral("[0]")), Field->DataType());
        }
        // Appends to Built, and tests the values again under the present Context, so a text that
        // cannot be read is reported here.
        const TAddConditionResult Result = AddConditionAgain(FConditions, Source, *Field, FContext, Built);
        if (Result.Message)
            Fail(ValuesPath, Result.Message->Text);
        // Covers a refusal that comes without a message; passing over it would drop a condition
        // silently and upset the test for the first one.
        Expect(Result.Added, Path, QStringLiteral("cannot be built"));
    }

    // A value as the document keeps it, as the dialog shows it: version 1 kept it as typed.
    QString Shown(const QString &Kept, TFieldType DataType) const
    {
        return FVersion == FirstVersion ? Kept : ShownValue(Kept, DataType, FContext);
    }

    // Both references are held, not copied, so the definitions and the context must outlive the
    // reader.
    const TDataFields &FFields;
    const TConditionInput &FContext;
    TConditionTable FConditions;
    int FVersion = FormatVersion;
};

} // namespace

QByteArray WriteSearchDocument(const TSearchState &State, const TQueryItemList &Items, const TDataFields &Fields,
                               const TConditionInput &Context)
{
    TJson Document = TJson::object();
    Document["format"] = FormatName;
    Document["version"] = FormatVersion;
    Document["multiCondition"] = State.MultiCondition;
    // The dialog's index may lie outside the definitions; the field is then written as null and
    // the texts are treated as ftUnknown.
    const bool HasField = State.ItemIndex >= 0 && State.ItemIndex < Fields.Count();
    const TDataField *Field = HasField ? Fields.Items(State.ItemIndex) : nullptr;
    const TFieldType DataType = Field ? Field->DataType() : ftUnknown;
    const auto Kept = [&](const QString &Text) { return Utf8(KeptValue(Text, DataType, Context)); };
    Document["choice"] = {
        {"field", Field ? FieldJson(Field->TableName(), Field->FieldName()) : TJson()},
        {"operator", State.ConditionIndex},
        {"compare", Kept(State.CompareText)},
        {"range1", Kept(State.Range1Text)},
        {"range2", Kept(State.Range2Text)},
    };
    // Made an array explicitly so that an empty list is written as [], since the reader refuses
    // null here.
    TJson Conditions = TJson::array();
    for (int Index = 0; Index < Items.Count(); ++Index)
        Conditions.push_back(ConditionJson(Items.Items(Index).Source, Index == 0, Context));
    Document["conditions"] = std::move(Conditions);
    // Indented by two spaces, with keys in the order they were set, because TJson is the library's
    // ordered variant.
    return QByteArray::fromStdString(Document.dump(2));
}

TSearchState ReadSearchDocument(const QByteArray &Document, const TDataFields &Fields, const TConditionInput &Context,
                                TQueryItemList &Items)
{
    // A new reader for each document, so the version of one never affects the next.
    return TSearchReader(Fields, Context).Read(Document, Items);
}

} // namespace Gleaner
