// Kept searches written as JSON and read back by building each condition again through the
// clause builder, the one place where typed values become SQL.
#include "gleaner/component/glSearchDocument_p.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <QMetaEnum>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace Gleaner {

namespace {

using TJson = nlohmann::ordered_json;

constexpr const char *FormatName = "gleaner-search";
constexpr int FormatVersion = 1;

std::string Utf8(const QString &Text)
{
    return Text.toStdString();
}

TJson FieldJson(const QString &TableName, const QString &FieldName)
{
    return {{"table", Utf8(TableName)}, {"name", Utf8(FieldName)}};
}

QString FieldTitle(const QString &TableName, const QString &FieldName)
{
    return TableName.isEmpty() ? FieldName : TableName + u'.' + FieldName;
}

TJson ConditionJson(const TConditionSource &Source, bool First)
{
    TJson Json = TJson::object();
    if (!First)
        Json["join"] = Source.AndJoin ? "and" : "or";
    TJson Field = FieldJson(Source.TableName, Source.FieldName);
    Field["type"] = QMetaEnum::fromType<TFieldType>().valueToKey(Source.DataType);
    Json["field"] = std::move(Field);
    Json["operator"] = Source.ConditionIndex;
    Json["values"] = Source.ConditionIndex == RangeConditionIndex
                         ? TJson::array({Utf8(Source.Range1Text), Utf8(Source.Range2Text)})
                         : TJson::array({Utf8(Source.CompareText)});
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

    TSearchState Read(const QByteArray &Document, TQueryItemList &Items)
    {
        const TJson Root = Parse(Document);
        const QString Path;
        Expect(Root.is_object(), Path, QStringLiteral("not a JSON object"));
        OnlyKeys(Root, Path, {"format", "version", "multiCondition", "choice", "conditions"});
        Expect(Root.contains("format") && Root["format"] == FormatName, QStringLiteral("format"),
               QStringLiteral("not \"%1\": not a kept search").arg(QLatin1String(FormatName)));
        Expect(Root.contains("version") && Root["version"] == FormatVersion, QStringLiteral("version"),
               QStringLiteral("not %1, the version this program reads").arg(FormatVersion));

        TSearchState State;
        State.MultiCondition = Boolean(Member(Root, Path, "multiCondition"), QStringLiteral("multiCondition"));
        ReadState(Member(Root, Path, "choice"), QStringLiteral("choice"), State);

        const TJson &Conditions = Member(Root, Path, "conditions");
        Expect(Conditions.is_array(), QStringLiteral("conditions"), QStringLiteral("not an array"));
        TQueryItemList Built;
        for (std::size_t Index = 0; Index < Conditions.size(); ++Index)
            ReadCondition(Conditions[Index], QStringLiteral("conditions[%1]").arg(Index), Built);
        Items.AssignCopies(Built);
        return State;
    }

private:
    [[noreturn]] static void Fail(const QString &Path, const QString &Problem)
    {
        throw EReadError(Path.isEmpty() ? QStringLiteral("Kept search: %1").arg(Problem)
                                        : QStringLiteral("Kept search: %1: %2").arg(Path, Problem));
    }

    static void Expect(bool Condition, const QString &Path, const QString &Problem)
    {
        if (!Condition)
            Fail(Path, Problem);
    }

    static TJson Parse(const QByteArray &Document)
    {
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

    static QString Child(const QString &Path, const char *Key)
    {
        return Path.isEmpty() ? QString::fromLatin1(Key) : Path + u'.' + QLatin1String(Key);
    }

    // Nothing the reader would pass over: a misspelt key is a broken document.
    static void OnlyKeys(const TJson &Object, const QString &Path, std::initializer_list<const char *> Keys)
    {
        for (const auto &[Key, Value] : Object.items()) {
            bool Known = false;
            for (const char *Allowed : Keys)
                Known = Known || Key == Allowed;
            Expect(Known, Path, QStringLiteral("unknown key \"%1\"").arg(QString::fromStdString(Key)));
        }
    }

    static const TJson &Member(const TJson &Object, const QString &Path, const char *Key)
    {
        const auto Found = Object.find(Key);
        Expect(Found != Object.end(), Path, QStringLiteral("\"%1\" missing").arg(QLatin1String(Key)));
        return *Found;
    }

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
        State.ItemIndex = Field.is_null() ? 0 : FieldIndex(Field, Child(Path, "field"), {"table", "name"});
        const TJson &Operator = Member(Json, Path, "operator");
        State.ConditionIndex = OperatorRow(Operator, Child(Path, "operator"), -1);
        State.CompareText = Text(Member(Json, Path, "compare"), Child(Path, "compare"));
        State.Range1Text = Text(Member(Json, Path, "range1"), Child(Path, "range1"));
        State.Range2Text = Text(Member(Json, Path, "range2"), Child(Path, "range2"));
    }

    void ReadCondition(const TJson &Json, const QString &Path, TQueryItemList &Built) const
    {
        Expect(Json.is_object(), Path, QStringLiteral("not a condition"));
        OnlyKeys(Json, Path, {"join", "field", "operator", "values"});

        // The first condition has no connective; every other one has one.
        bool AndJoin = false;
        const auto Join = Json.find("join");
        if (Built.Count() == 0) {
            Expect(Join == Json.end(), Child(Path, "join"), QStringLiteral("the first condition has none"));
        } else {
            Expect(Join != Json.end(), Path, QStringLiteral("\"join\" missing"));
            Expect(*Join == "and" || *Join == "or", Child(Path, "join"), QStringLiteral("not \"and\" or \"or\""));
            AndJoin = *Join == "and";
        }

        const QString FieldPath = Child(Path, "field");
        const TJson &FieldJson = Member(Json, Path, "field");
        const TDataField *Field = FFields.Items(FieldIndex(FieldJson, FieldPath, {"table", "name", "type"}));
        const QString TypeName = Text(Member(FieldJson, FieldPath, "type"), Child(FieldPath, "type"));
        bool KnownType = false;
        const int KeptType = QMetaEnum::fromType<TFieldType>().keyToValue(Utf8(TypeName).c_str(), &KnownType);
        Expect(KnownType, Child(FieldPath, "type"), QStringLiteral("unknown field type \"%1\"").arg(TypeName));
        const TValueKind Kind = ValueKindOf(Field->DataType());
        // The values were tested, and the operators offered, for the kind of the type they were kept with.
        Expect(ValueKindOf(static_cast<TFieldType>(KeptType)) == Kind, FieldPath,
               QStringLiteral("made for other field definitions: \"%1\" was %2 and is %3")
                   .arg(FieldTitle(Field->TableName(), Field->FieldName()), TypeName,
                        QLatin1String(QMetaEnum::fromType<TFieldType>().valueToKey(Field->DataType()))));

        const QString OperatorPath = Child(Path, "operator");
        const int Row = OperatorRow(Member(Json, Path, "operator"), OperatorPath, 0);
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

        TConditionSource Source{Field->TableName(), Field->FieldName(), Field->DataType(), Row, AndJoin, {}, {}, {}};
        if (Wanted == 2) {
            Source.Range1Text = Text(Values[0], ValuesPath + QStringLiteral("[0]"));
            Source.Range2Text = Text(Values[1], ValuesPath + QStringLiteral("[1]"));
        } else {
            Source.CompareText = Text(Values[0], ValuesPath + QStringLiteral("[0]"));
        }
        const TAddConditionResult Result = AddConditionAgain(FConditions, Source, *Field, FContext, Built);
        if (Result.Message)
            Fail(ValuesPath, Result.Message->Text);
        Expect(Result.Added, Path, QStringLiteral("cannot be built"));
    }

    const TDataFields &FFields;
    const TConditionInput &FContext;
    TConditionTable FConditions;
};

} // namespace

QByteArray WriteSearchDocument(const TSearchState &State, const TQueryItemList &Items, const TDataFields &Fields)
{
    TJson Document = TJson::object();
    Document["format"] = FormatName;
    Document["version"] = FormatVersion;
    Document["multiCondition"] = State.MultiCondition;
    const bool HasField = State.ItemIndex >= 0 && State.ItemIndex < Fields.Count();
    const TDataField *Field = HasField ? Fields.Items(State.ItemIndex) : nullptr;
    Document["choice"] = {
        {"field", Field ? FieldJson(Field->TableName(), Field->FieldName()) : TJson()},
        {"operator", State.ConditionIndex},
        {"compare", Utf8(State.CompareText)},
        {"range1", Utf8(State.Range1Text)},
        {"range2", Utf8(State.Range2Text)},
    };
    TJson Conditions = TJson::array();
    for (int Index = 0; Index < Items.Count(); ++Index)
        Conditions.push_back(ConditionJson(Items.Items(Index).Source, Index == 0));
    Document["conditions"] = std::move(Conditions);
    return QByteArray::fromStdString(Document.dump(2));
}

TSearchState ReadSearchDocument(const QByteArray &Document, const TDataFields &Fields, const TConditionInput &Context,
                                TQueryItemList &Items)
{
    return TSearchReader(Fields, Context).Read(Document, Items);
}

} // namespace Gleaner
