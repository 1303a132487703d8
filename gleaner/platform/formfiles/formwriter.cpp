// Writing component form files: the root and the components it owns, depth first, each with
// its class, its stored properties in declaration order and then its own components.
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/formfiles/formproperties_p.h"
#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QSaveFile>

#include <set>

namespace Gleaner {

namespace {

// Makes two passes over the owned tree. Collect must finish first, because a reference may point
// to a component that is written later, and WriteObject then checks every reference against what
// Collect noted. Both passes build their paths with ChildPath, so an error from either names a
// place in the same way.
class TFormFileWriter {
public:
    explicit TFormFileWriter(const QObject *Root)
        : FRoot(Root)
    {
    }

    TJson Write()
    {
        // Root must not be null. Without a name of its own, the root appears in paths under its
        // class name.
        const QString Path = PathOf(FRoot, ClassNameOf(*FRoot->metaObject()));
        Collect(FRoot, Path);
        return WriteObject(FRoot, Path);
    }

private:
    static QString PathOf(const QObject *Object, const QString &Fallback)
    {
        // Only a TComponent's objectName counts as a name here; any other object goes by the
        // fallback even when it has one.
        return qobject_cast<const TComponent *>(Object) != nullptr && !Object->objectName().isEmpty()
                   ? Object->objectName()
                   : Fallback;
    }

    static QString ChildPath(const QString &Path, const QObject *Child, qsizetype Index)
    {
        // The index counts from 0: the third component of Main, when unnamed, is
        // "Main.components[2]".
        return Path + u'.' + PathOf(Child, QStringLiteral("components[%1]").arg(Index));
    }

    // Notes every object of the file, for references, and refuses names given twice.
    void Collect(const QObject *Object, const QString &Path)
    {
        FObjects.insert(Object);
        // A reference is written as a bare name, so names must be unique in the whole file and not
        // just under one owner. Unnamed components are skipped, so there may be several.
        if (qobject_cast<const TComponent *>(Object) != nullptr && !Object->objectName().isEmpty()
            && !FNames.insert(Object->objectName()).second)
            Fail(Path + QStringLiteral(".Name"), QStringLiteral("duplicate name '%1'").arg(Object->objectName()));
        const QList<TComponent *> Components = OwnedComponents(Object);
        for (qsizetype I = 0; I < Components.size(); ++I)
            Collect(Components[I], ChildPath(Path, Components[I], I));
    }

    TJson WriteObject(const QObject *Object, const QString &Path) const
    {
        TJson Json = TJson::object();
        Json["class"] = ClassNameOf(*Object->metaObject()).toStdString();
        for (const QMetaProperty &Property : StreamedProperties(Object->metaObject())) {
            if (!IsStoredValue(Object, Property))
                continue;
            const QString PropertyPath = Path + u'.' + QLatin1String(Property.name());
            const QVariant Value = Property.read(Object);
            switch (PropertyKind(Property)) {
            case TPropertyKind::Value:
                Json[Property.name()] = Encode(Property, Value, PropertyPath);
                break;
            case TPropertyKind::Reference:
                // A null reference leaves the key out; nothing is written in its place.
                if (const QObject *Target = PointedObject(Value))
                    Json[Property.name()] = ReferenceTo(Target, PropertyPath);
                break;
            case TPropertyKind::Collection:
                // A property that holds no TCollection is left out too, whereas an empty
                // collection is written as an empty array.
                if (const auto *Collection = qobject_cast<const TCollection *>(PointedObject(Value)))
                    Json[Property.name()] = WriteItems(*Collection, PropertyPath);
                break;
            }
        }
        const QList<TComponent *> Components = OwnedComponents(Object);
        if (!Components.isEmpty()) {
            // List refers into Json, so no other key may be added to Json while the loop fills it.
            // The recursive calls build objects of their own.
            TJson &List = Json["components"] = TJson::array();
            for (qsizetype I = 0; I < Components.size(); ++I)
                List.push_back(WriteObject(Components[I], ChildPath(Path, Components[I], I)));
        }
        return Json;
    }

    // Every property of every item: a collection holds no defaults.
    static TJson WriteItems(const TCollection &Collection, const QString &Path)
    {
        const std::vector<QMetaProperty> Properties = StreamedProperties(Collection.ItemMetaObject());
        TJson Items = TJson::array();
        for (int I = 0; I < Collection.Count(); ++I) {
            const TCollectionItem *Item = Collection.Items(I);
            // Values is valid only until the next item is added to Items, so it is bound anew for
            // each one.
            TJson &Values = Items.emplace_back(TJson::object());
            for (const QMetaProperty &Property : Properties) {
                const QString PropertyPath =
                    QStringLiteral("%1[%2].%3").arg(Path).arg(I).arg(QLatin1String(Property.name()));
                // The kind is checked for each item, so a property of another kind raises the
                // error only once the collection has an item.
                if (PropertyKind(Property) != TPropertyKind::Value)
                    Fail(PropertyPath, QStringLiteral("items can hold only values"));
                Values[Property.name()] = Encode(Property, Property.read(Item), PropertyPath);
            }
        }
        return Items;
    }

    // EncodeValue's problem carries only a text; the path is added here, where it is known. Fail
    // does not return, so the catch needs no value.
    static TJson Encode(const QMetaProperty &Property, const QVariant &Value, const QString &Path)
    {
        try {
            return EncodeValue(Property, Value);
        } catch (const TFormProblem &Problem) {
            Fail(Path, Problem.Text);
        }
    }

    TJson ReferenceTo(const QObject *Target, const QString &Path) const
    {
        // Membership is tested by address and comes first, so that a target outside the file is
        // reported as such even when it has no name.
        if (!FObjects.contains(Target))
            Fail(Path, QStringLiteral("refers to '%1', which is not in the file").arg(Target->objectName()));
        if (Target->objectName().isEmpty())
            Fail(Path, QStringLiteral("refers to a component without a name"));
        return Target->objectName().toStdString();
    }

    // Errors raised here start with the path, as in "Main.Edit1.Name: duplicate name 'Edit1'";
    // WriteFormFile puts the file name before that.
    [[noreturn]] static void Fail(const QString &Path, const QString &Problem)
    {
        throw EWriteError(QStringLiteral("%1: %2").arg(Path, Problem));
    }

    // Not owned: the root and its components must stay alive and unchanged until Write returns.
    const QObject *FRoot;
    std::set<const QObject *> FObjects;
    std::set<QString> FNames;
};

} // namespace

QByteArray FormText(const QObject *Root)
{
    const std::string Text = TFormFileWriter(Root).Write().dump(2);
    return QByteArray::fromStdString(Text + '\n');
}

void WriteFormFile(const QString &FileName, const QObject *Root)
{
    // The whole text is made before the file is opened, so a component that cannot be written
    // leaves an existing file as it was.
    QByteArray Text;
    try {
        Text = FormText(Root);
    } catch (const EWriteError &Error) {
        throw EWriteError(QStringLiteral("%1: %2").arg(FileName, Error.Message()));
    }
    QSaveFile File(FileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, which is
    // reached only when every byte was accepted. After a failure the old file remains.
    if (!File.open(QIODevice::WriteOnly) || File.write(Text) != Text.size() || !File.commit())
        throw EWriteError(QStringLiteral("%1: cannot be written: %2").arg(FileName, File.errorString()));
}

} // namespace Gleaner
