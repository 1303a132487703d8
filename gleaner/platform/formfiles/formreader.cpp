// Reading component form files. A read goes in two steps so that a bad file leaves nothing
// behind: first the whole file is checked and its components are created, with every value
// converted and every reference looked up, while no property is set; then the values are set,
// collections filled, references given to their setters and Loaded called. When anything
// fails, the created components are destroyed and the existing root gets its values back.
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/formfiles/formproperties_p.h"
#include "gleaner/platform/formfiles/formtextscan_p.h"
#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QFile>
#include <QPointer>

#include <map>

namespace Gleaner {

// Holds the state of a single read. ReadInto and Create both parse the text, let ReadTree fill
// FNodes, FNames and FCreated, and then hand over to Apply. These members are not reset for a
// second text, so each read needs a reader of its own.
class TFormFileReader {
public:
    explicit TFormFileReader(QString FileName)
        : FFileName(std::move(FileName))
    {
    }

    void ReadInto(const QByteArray &Text, QObject *Root);
    TComponent *Create(const QByteArray &Text, QObject *Owner);

private:
    // One property value to set: a plain value, or for a collection one list per item.
    struct TAssignment {
        QMetaProperty Property;
        QString Path;
        QVariant Value;
        // One entry per item, each listing the values to set on it. It stays empty for plain
        // values and inside items, which cannot hold collections.
        std::vector<std::vector<TAssignment>> Items;
    };
    struct TReference {
        QMetaProperty Property;
        QString Path;
        QString Name;
        // Null until ResolveReferences, because a name may refer to a component that comes later
        // in the file.
        QObject *Target = nullptr;
    };
    // An object of the file with what is to be set on it, in the file's order.
    struct TNode {
        // Not owned: either the caller's root or an object that FCreated tracks.
        QObject *Object;
        std::vector<TAssignment> Assignments;
        std::vector<TReference> References;
    };

    TJson Parse(const QByteArray &Text) const;
    static QString PathOf(const TJson &Json, const QString &Fallback);
    QString ClassNameOf(const TJson &Json, const QString &Path) const;
    // Level counts the objects from the file's root (1) down to Object.
    void ReadObject(const TJson &Json, QObject *Object, const QString &Path, int Level);
    TAssignment ReadCollection(const TJson &Json, QObject *Object, const QMetaProperty &Property,
                               const QString &Path) const;
    void ReadComponents(const TJson &Json, QObject *Owner, const QString &Path, int OwnerLevel);
    void ResolveReferences();
    // Reads the whole file into Root and resolves its references; discards what it made on error.
    void ReadTree(const TJson &Json, QObject *Root, const QString &Path);
    void Apply(QObject *ExistingRoot);
    void SetProperties();
    void Assign(QObject *Object, const TAssignment &Assignment) const;
    void Discard();
    [[noreturn]] void Fail(const QString &Path, const QString &Problem) const;

    QString FFileName;
    std::vector<TNode> FNodes; // each object before the objects it owns
    // One set of names for the whole file, the root included, so two components may not share a
    // name even under different owners.
    std::map<QString, QObject *> FNames;
    // Holds what this read created, the root too when Create made it, but never the root passed to
    // ReadInto. QPointer turns null when an object is destroyed some other way, which makes a
    // later delete of it harmless.
    std::vector<QPointer<QObject>> FCreated;
};

namespace {

const char ClassKey[] = "class";
const char ComponentsKey[] = "components";
// Reading, writing and destroying a component each recurse through the components it owns (Qt's
// own teardown of an object's children too), so a file may nest only this deep; real windows
// nest a few levels.
constexpr int MaxNesting = 100;
// The deepest file the reader takes nests its arrays and objects 2 * MaxNesting + 1 levels (a
// component is an object in its owner's array of components, a collection an array of item
// objects). Deeper texts are refused before the JSON library reads them, as its copies of a value
// recurse level by level; the room above that lets components nested a little too deep still be
// refused by name.
constexpr int MaxTextDepth = 4 * MaxNesting;

QString PlaceOf(const TTextPlace &Place)
{
    return QStringLiteral("line %1, column %2").arg(Place.Line).arg(Place.Column);
}

// The values of a collection's items, item by item, in the order of StreamedProperties.
using TItemValues = std::vector<std::vector<QVariant>>;

// Copies values, not items, so the result stays good after the collection is cleared.
TItemValues ItemValues(const TCollection *Collection)
{
    const std::vector<QMetaProperty> Properties = StreamedProperties(Collection->ItemMetaObject());
    TItemValues Items;
    for (int I = 0; I < Collection->Count(); ++I) {
        auto &Values = Items.emplace_back();
        for (const QMetaProperty &Property : Properties)
            Values.push_back(Property.read(Collection->Items(I)));
    }
    return Items;
}

// Values are matched to properties by position, which works because ItemValues walks the same
// StreamedProperties list. The items are added anew, so pointers to the earlier ones must not be
// kept across this call.
void SetItemValues(TCollection *Collection, const TItemValues &Items)
{
    const std::vector<QMetaProperty> Properties = StreamedProperties(Collection->ItemMetaObject());
    Collection->Clear();
    for (const auto &Values : Items) {
        TCollectionItem *Item = Collection->Add();
        for (std::size_t I = 0; I < Properties.size(); ++I)
            Properties[I].write(Item, Values[I]);
    }
}

// What the existing root holds now of the properties a file sets, to put back after a failure.
struct TRootState {
    std::vector<std::pair<QMetaProperty, QVariant>> Values;
    std::vector<std::pair<TCollection *, TItemValues>> Collections;

    void Save(QObject *Root, const QMetaProperty &Property)
    {
        // A collection is filled in place, so saving its pointer would save nothing; its contents
        // are copied instead. The pointer is not null here, as ReadCollection has already refused
        // a missing collection.
        if (PropertyKind(Property) == TPropertyKind::Collection) {
            auto *Collection = qobject_cast<TCollection *>(PointedObject(Property.read(Root)));
            Collections.emplace_back(Collection, ItemValues(Collection));
        } else {
            Values.emplace_back(Property, Property.read(Root));
        }
    }

    // Values go back only where they differ, so that no setter runs without need.
    void Restore(QObject *Root) const
    {
        for (const auto &[Property, Value] : Values) {
            if (Property.read(Root) != Value)
                Property.write(Root, Value);
        }
        for (const auto &[Collection, Items] : Collections) {
            if (ItemValues(Collection) != Items)
                SetItemValues(Collection, Items);
        }
    }
};

} // namespace

void TFormFileReader::ReadInto(const QByteArray &Text, QObject *Root)
{
    const TJson Json = Parse(Text);
    const QString RootClass = Gleaner::ClassNameOf(*Root->metaObject());
    const QString Path = PathOf(Json, RootClass);
    const QString FileClass = ClassNameOf(Json, Path);
    if (FileClass != RootClass)
        Fail(Path, QStringLiteral("the file holds a %1, not a %2").arg(FileClass, RootClass));
    ReadTree(Json, Root, Path);
    Apply(Root);
}

TComponent *TFormFileReader::Create(const QByteArray &Text, QObject *Owner)
{
    const TJson Json = Parse(Text);
    // The class is not known yet, so there is no fallback for the path: if a nameless root lacks a
    // class, the message gives only the file name. The next line works out the path again with the
    // class name to fall back on.
    const QString ClassName = ClassNameOf(Json, PathOf(Json, {}));
    const QString Path = PathOf(Json, ClassName);
    const TComponentClass *Class = FindComponentClass(ClassName);
    if (Class == nullptr)
        Fail(Path, QStringLiteral("unknown class '%1'").arg(ClassName));
    TComponent *Root = Class->Create(Owner);
    // Recorded before anything is read into it, so that Discard deletes the root as well when the
    // file turns out bad.
    FCreated.emplace_back(Root);
    ReadTree(Json, Root, Path);
    // There is no earlier state to save, because a failure destroys this root altogether.
    Apply(nullptr);
    return Root;
}

TJson TFormFileReader::Parse(const QByteArray &Text) const
{
    const TFormTextScan Scan = ScanFormText(Text, MaxTextDepth);
    if (Scan.TooDeep)
        Fail(PlaceOf(*Scan.TooDeep),
             QStringLiteral("arrays and objects nested deeper than %1 levels").arg(MaxTextDepth));
    TJson Json;
    try {
        Json = TJson::parse(Text.begin(), Text.end());
    } catch (const TJson::exception &Error) {
        // A syntax error, or a number too large for a double ("1e400"). The library's text starts
        // with its own error code in brackets.
        const std::string Detail = Error.what();
        const auto End = Detail.find("] ");
        Fail({}, QStringLiteral("not a JSON text: %1")
                     .arg(QString::fromStdString(End == std::string::npos ? Detail : Detail.substr(End + 2))));
    }
    // The library has kept the last of a key given twice; which one the file meant is not known.
    if (Scan.DuplicateKey)
        Fail(PlaceOf(Scan.DuplicateKey->Place),
             QStringLiteral("duplicate key '%1'").arg(QString::fromStdString(Scan.DuplicateKey->Key)));
    if (!Json.is_object())
        Fail({}, Expected(QStringLiteral("a component"), Json).Text);
    return Json;
}

// Also serves to read the Name itself, by passing an empty fallback. A Name that is empty or not a
// string gives the fallback without an error here; ReadObject still treats the key as a property
// and converts it like the others.
QString TFormFileReader::PathOf(const TJson &Json, const QString &Fallback)
{
    const auto Name = Json.find("Name");
    if (Name != Json.end() && Name->is_string() && !Name->get_ref<const std::string &>().empty())
        return QString::fromStdString(Name->get_ref<const std::string &>());
    return Fallback;
}

QString TFormFileReader::ClassNameOf(const TJson &Json, const QString &Path) const
{
    const auto Class = Json.find(ClassKey);
    if (Class == Json.end())
        Fail(Path, QStringLiteral("no class given"));
    if (!Class->is_string())
        Fail(Path.isEmpty() ? QString::fromLatin1(ClassKey) : Path + u'.' + QLatin1String(ClassKey),
             Expected(QStringLiteral("a class name"), *Class).Text);
    return QString::fromStdString(Class->get_ref<const std::string &>());
}

// Records what the file sets on Object, then goes on to the components it owns. Object itself is
// not changed here, apart from gaining owned components.
void TFormFileReader::ReadObject(const TJson &Json, QObject *Object, const QString &Path, int Level)
{
    // The node is added before the recursion, which puts owners ahead of what they own;
    // SetProperties and Discard build on that order. An index stays good while FNodes grows, where
    // a reference would not.
    const std::size_t Index = FNodes.size();
    FNodes.push_back({Object, {}, {}});

    if (qobject_cast<TComponent *>(Object) != nullptr) {
        // The name comes from the file, since the object's own Name property has not been set yet.
        // A component without a name in the file is not entered, so no reference can reach it.
        const QString Name = PathOf(Json, {});
        if (!Name.isEmpty() && !FNames.try_emplace(Name, Object).second)
            Fail(Path + QStringLiteral(".Name"), QStringLiteral("duplicate name '%1'").arg(Name));
    }

    const std::vector<QMetaProperty> Properties = StreamedProperties(Object->metaObject());
    for (const auto &[Key, Value] : Json.items()) {
        if (Key == ClassKey || Key == ComponentsKey)
            continue;
        const QString PropertyPath = Path + u'.' + QString::fromStdString(Key);
        // Names are compared exactly, upper and lower case included. Key is captured under another
        // name because lambdas could not capture a structured binding directly before C++20.
        const auto Property = std::find_if(Properties.begin(), Properties.end(),
                                           [&Name = Key](const QMetaProperty &P) { return Name == P.name(); });
        if (Property == Properties.end())
            Fail(PropertyPath, QStringLiteral("unknown property"));
        switch (PropertyKind(*Property)) {
        case TPropertyKind::Value:
            // DecodeValue knows only what is wrong; the path is added here and the problem leaves
            // as an EReadError.
            try {
                FNodes[Index].Assignments.push_back({*Property, PropertyPath, DecodeValue(*Property, Value), {}});
            } catch (const TFormProblem &Problem) {
                Fail(PropertyPath, Problem.Text);
            }
            break;
        case TPropertyKind::Reference:
            if (!Value.is_string())
                Fail(PropertyPath, Expected(QStringLiteral("a component name"), Value).Text);
            // Only the name is kept for now; ResolveReferences looks it up once all components
            // exist.
            FNodes[Index].References.push_back(
                {*Property, PropertyPath, QString::fromStdString(Value.get_ref<const std::string &>())});
            break;
        case TPropertyKind::Collection:
            FNodes[Index].Assignments.push_back(ReadCollection(Value, Object, *Property, PropertyPath));
            break;
        }
    }

    // Looked up after the loop, so the object's own properties are recorded before its components
    // are read, wherever the key stands in the file.
    const auto Components = Json.find(ComponentsKey);
    if (Components != Json.end())
        ReadComponents(*Components, Object, Path, Level);
}

TFormFileReader::TAssignment TFormFileReader::ReadCollection(const TJson &Json, QObject *Object,
                                                             const QMetaProperty &Property, const QString &Path) const
{
    if (!Json.is_array())
        Fail(Path, Expected(QStringLiteral("an array of items"), Json).Text);
    const auto *Collection = qobject_cast<TCollection *>(PointedObject(Property.read(Object)));
    if (Collection == nullptr)
        Fail(Path, QStringLiteral("the object has no collection here"));
    const std::vector<QMetaProperty> ItemProperties = StreamedProperties(Collection->ItemMetaObject());

    TAssignment Assignment{Property, Path, {}, {}};
    for (std::size_t I = 0; I < Json.size(); ++I) {
        const QString ItemPath = QStringLiteral("%1[%2]").arg(Path).arg(I);
        if (!Json[I].is_object())
            Fail(ItemPath, Expected(QStringLiteral("an item"), Json[I]).Text);
        auto &Values = Assignment.Items.emplace_back();
        for (const auto &[Key, Value] : Json[I].items()) {
            const QString PropertyPath = ItemPath + u'.' + QString::fromStdString(Key);
            const auto ItemProperty = std::find_if(ItemProperties.begin(), ItemProperties.end(),
                                                   [&Name = Key](const QMetaProperty &P) { return Name == P.name(); });
            if (ItemProperty == ItemProperties.end())
                Fail(PropertyPath, QStringLiteral("unknown property"));
            if (PropertyKind(*ItemProperty) != TPropertyKind::Value)
                Fail(PropertyPath, QStringLiteral("items can hold only values"));
            try {
                Values.push_back({*ItemProperty, PropertyPath, DecodeValue(*ItemProperty, Value), {}});
            } catch (const TFormProblem &Problem) {
                Fail(PropertyPath, Problem.Text);
            }
        }
    }
    return Assignment;
}

// Creates each child, reads it and goes down into its own components before turning to the next
// one.
void TFormFileReader::ReadComponents(const TJson &Json, QObject *Owner, const QString &Path, int OwnerLevel)
{
    const QString ListPath = Path + u'.' + QLatin1String(ComponentsKey);
    if (!Json.is_array())
        Fail(ListPath, Expected(QStringLiteral("an array of components"), Json).Text);
    for (std::size_t I = 0; I < Json.size(); ++I) {
        const TJson &Child = Json[I];
        const QString IndexName = QStringLiteral("%1[%2]").arg(QLatin1String(ComponentsKey)).arg(I);
        if (!Child.is_object())
            Fail(Path + u'.' + IndexName, Expected(QStringLiteral("a component"), Child).Text);
        // A child named Ok under Main gives Main.Ok; a nameless second child gives
        // Main.components[1].
        const QString ChildPath = Path + u'.' + PathOf(Child, IndexName);
        // The root is level 1, so an owner at level 100 may have no components, as they would be
        // at level 101. The test comes before Create, so the component that is too deep is never
        // made.
        if (OwnerLevel >= MaxNesting)
            Fail(ChildPath, QStringLiteral("components nested deeper than %1 levels").arg(MaxNesting));
        const QString ClassName = ClassNameOf(Child, ChildPath);
        const TComponentClass *Class = FindComponentClass(ClassName);
        if (Class == nullptr)
            Fail(ChildPath, QStringLiteral("unknown class '%1'").arg(ClassName));
        TComponent *Component = Class->Create(Owner);
        // Recorded straight after creation and before its content is read, so that an error
        // further down still finds it in FCreated.
        FCreated.emplace_back(Component);
        ReadObject(Child, Component, ChildPath, OwnerLevel + 1);
    }
}

// An existing root needs no restoring on failure here, since no property has been set yet;
// deleting the created components is enough.
void TFormFileReader::ReadTree(const TJson &Json, QObject *Root, const QString &Path)
{
    try {
        ReadObject(Json, Root, Path, 1);
        ResolveReferences();
    } catch (...) {
        Discard();
        throw;
    }
}

void TFormFileReader::ResolveReferences()
{
    for (TNode &Node : FNodes) {
        for (TReference &Reference : Node.References) {
            const auto Found = FNames.find(Reference.Name);
            if (Found == FNames.end())
                Fail(Reference.Path, QStringLiteral("no component named '%1'").arg(Reference.Name));
            const QMetaObject *Wanted = Reference.Property.metaType().metaObject();
            if (!Found->second->metaObject()->inherits(Wanted)) {
                Fail(Reference.Path, QStringLiteral("'%1' is a %2, not a %3")
                                         .arg(Reference.Name, Gleaner::ClassNameOf(*Found->second->metaObject()),
                                              Gleaner::ClassNameOf(*Wanted)));
            }
            Reference.Target = Found->second;
        }
    }
}

void TFormFileReader::Apply(QObject *ExistingRoot)
{
    TRootState Saved;
    if (ExistingRoot != nullptr) {
        // The front node is the root, because ReadTree starts with it. This has to happen before
        // SetProperties changes the first value.
        for (const TAssignment &Assignment : FNodes.front().Assignments)
            Saved.Save(ExistingRoot, Assignment.Property);
        for (const TReference &Reference : FNodes.front().References)
            Saved.Save(ExistingRoot, Reference.Property);
    }
    try {
        SetProperties();
    } catch (...) {
        // The flags are cleared before the root is restored, so that its setters do not run as if
        // it were still loading, and an existing root is not left marked after the error.
        for (const TNode &Node : FNodes) {
            if (auto *Component = qobject_cast<TComponent *>(Node.Object))
                Component->FLoading = false;
        }
        // The root goes back first, while the components it may now refer to still exist. A
        // setter that fails again there cannot be helped; the first error is the one to report.
        if (ExistingRoot != nullptr) {
            try {
                Saved.Restore(ExistingRoot);
            } catch (...) {
            }
        }
        // Comes after the restore: until then a reference property of the root may still point to
        // one of these components.
        Discard();
        throw;
    }
}

// Runs in four passes over all nodes: mark as loading, set values and collections, set references,
// then finish with Loaded. An exception from a setter or from Loaded ends it midway, and Apply
// then undoes the work.
void TFormFileReader::SetProperties()
{
    // Every component is marked before the first setter runs, so a setter that reaches another
    // component of the file finds that one loading too.
    for (const TNode &Node : FNodes) {
        if (auto *Component = qobject_cast<TComponent *>(Node.Object))
            Component->FLoading = true;
    }
    for (const TNode &Node : FNodes) {
        for (const TAssignment &Assignment : Node.Assignments)
            Assign(Node.Object, Assignment);
    }
    // References wait until all plain values are set, so a setter given a component finds the
    // file's values already in it.
    for (const TNode &Node : FNodes) {
        for (const TReference &Reference : Node.References) {
            if (!Reference.Property.write(Node.Object, PointerValue(Reference.Property, Reference.Target)))
                Fail(Reference.Path, QStringLiteral("the property cannot be set"));
        }
    }
    // Goes in file order, owner before owned. While one component's Loaded runs, those after it
    // are still marked as loading, but all values and references are already in place.
    for (const TNode &Node : FNodes) {
        if (auto *Component = qobject_cast<TComponent *>(Node.Object)) {
            Component->FLoading = false;
            Component->Loaded();
        }
    }
}

void TFormFileReader::Assign(QObject *Object, const TAssignment &Assignment) const
{
    // Covers plain values only, as references are written by SetProperties. A write that returns
    // false counts as an error, so a value is not dropped silently.
    if (PropertyKind(Assignment.Property) != TPropertyKind::Collection) {
        if (!Assignment.Property.write(Object, Assignment.Value))
            Fail(Assignment.Path, QStringLiteral("the property cannot be set"));
        return;
    }
    auto *Collection = qobject_cast<TCollection *>(PointedObject(Assignment.Property.read(Object)));
    // EndUpdate has to follow on both ways out, hence the catch that calls it and throws the error
    // on.
    Collection->BeginUpdate();
    try {
        // The file's items replace the present ones: three items and a file with two leave two,
        // and an empty array leaves none.
        Collection->Clear();
        for (const auto &Values : Assignment.Items) {
            TCollectionItem *Item = Collection->Add();
            // Calls itself for the item's values, one level deep at most, because ReadCollection
            // lets only plain values into items.
            for (const TAssignment &Value : Values)
                Assign(Item, Value);
        }
    } catch (...) {
        Collection->EndUpdate();
        throw;
    }
    Collection->EndUpdate();
}

// Used only on the failure paths of ReadTree and Apply. Afterwards FNodes and FNames still hold
// pointers to the deleted objects, so nothing may go through them again.
void TFormFileReader::Discard()
{
    // Owned components were created after their owners, so going backwards deletes each
    // before its owner would.
    for (auto Created = FCreated.rbegin(); Created != FCreated.rend(); ++Created)
        delete Created->data();
    FCreated.clear();
}

// Gives messages such as "main.form: Main.Width: expected an integer, found a string", or without
// the middle part when no place is known. It never returns, so callers go on using an iterator or
// pointer right after the check that guards it.
void TFormFileReader::Fail(const QString &Path, const QString &Problem) const
{
    if (Path.isEmpty())
        throw EReadError(QStringLiteral("%1: %2").arg(FFileName, Problem));
    throw EReadError(QStringLiteral("%1: %2: %3").arg(FFileName, Path, Problem));
}

namespace {

// An empty file is no error here; its empty text is refused by Parse.
QByteArray ReadWholeFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("%1: cannot be opened: %2").arg(FileName, File.errorString()));
    return File.readAll();
}

} // namespace

void ReadFormText(const QByteArray &Text, const QString &FileName, QObject *Root)
{
    TFormFileReader(FileName).ReadInto(Text, Root);
}

void ReadFormFile(const QString &FileName, QObject *Root)
{
    // The file is read completely before a reader exists, so one that cannot be opened leaves Root
    // untouched.
    ReadFormText(ReadWholeFile(FileName), FileName, Root);
}

TComponent *CreateFromFormText(const QByteArray &Text, const QString &FileName, QObject *Owner)
{
    // The reader lasts only for this call; the component outlives it, and belongs to the caller
    // when Owner is null.
    return TFormFileReader(FileName).Create(Text, Owner);
}

TComponent *CreateFromFormFile(const QString &FileName, QObject *Owner)
{
    return CreateFromFormText(ReadWholeFile(FileName), FileName, Owner);
}

} // namespace Gleaner
