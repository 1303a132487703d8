/*
 * Turns Qt's property metadata into storage rules and converts single values between QVariant and
 * JSON. StreamedProperties selects the properties and PropertyKind sorts them; those of kind Value
 * go through EncodeValue and DecodeValue, whose lists of types must stay in step so that what one
 * writes the other accepts. References and collections are reached through PointedObject and
 * PointerValue instead. No state is kept between calls, and a bad value is thrown as a
 * TFormProblem, which the reader catches to add the property's path.
 */
#include "gleaner/platform/formfiles/formproperties_p.h"

#include "gleaner/platform/objectmodel/collection.h"
#include "gleaner/platform/objectmodel/component.h"

#include <QMetaEnum>

#include <limits>

namespace Gleaner {

namespace {

QString Describe(const TJson &Json)
{
    switch (Json.type()) {
    case TJson::value_t::object:
        return QStringLiteral("an object");
    case TJson::value_t::array:
        return QStringLiteral("an array");
    case TJson::value_t::string:
        return QStringLiteral("a string");
    case TJson::value_t::boolean:
        return QStringLiteral("a boolean");
    case TJson::value_t::null:
        return QStringLiteral("null");
    default:
        // Integers and fractions both land here, so 1.5 given for an int property reports
        // "expected an integer, found a number".
        return QStringLiteral("a number");
    }
}

TFormProblem UnsupportedType(const QMetaProperty &Property)
{
    return {
        QStringLiteral("properties of type %1 cannot be stored").arg(QString::fromLatin1(Property.metaType().name()))};
}

int DecodeInteger(const TJson &Json)
{
    if (!Json.is_number_integer())
        throw Expected(QStringLiteral("an integer"), Json);
    // The JSON library parses non-negative integers as unsigned and negative ones as signed, so
    // each is compared in its own type. Read as signed 64-bit, 18446744073709551615 would become
    // -1 and pass; compared unsigned, it exceeds 2147483647 and is refused.
    const bool InRange = Json.is_number_unsigned()
                             ? Json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : Json.get<std::int64_t>() >= std::numeric_limits<int>::min()
                                   && Json.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!InRange)
        throw TFormProblem{
            QStringLiteral("%1 is out of the range of an integer").arg(QString::fromStdString(Json.dump()))};
    return Json.get<int>();
}

QVariant DecodeEnumeration(const QMetaProperty &Property, const TJson &Json)
{
    const QMetaEnum Enumeration = Property.enumerator();
    const QString TypeName = QString::fromLatin1(Enumeration.name());
    if (!Json.is_string())
        throw Expected(QStringLiteral("an identifier of %1").arg(TypeName), Json);
    const std::string &Identifier = Json.get_ref<const std::string &>();
    // Exact identifiers only: QMetaEnum::keyToValue would also take scoped ones.
    for (int I = 0; I < Enumeration.keyCount(); ++I) {
        if (Identifier == Enumeration.key(I)) {
            QVariant Value(Enumeration.value(I));
            // Gives the variant the property's own enumeration type in place of int.
            Value.convert(Property.metaType());
            return Value;
        }
    }
    throw TFormProblem{
        QStringLiteral("unknown identifier '%1' of %2").arg(QString::fromStdString(Identifier), TypeName)};
}

} // namespace

TPropertyKind PropertyKind(const QMetaProperty &Property)
{
    const QMetaType Type = Property.metaType();
    // For a pointer to a QObject class, the meta type yields the meta-object of the class pointed
    // to. Pointers to other QObject classes match neither test below and count as Value, which
    // EncodeValue and DecodeValue then refuse as an unsupported type.
    const QMetaObject *Pointed = Type.flags().testFlag(QMetaType::PointerToQObject) ? Type.metaObject() : nullptr;
    if (Pointed != nullptr && Pointed->inherits(&TCollection::staticMetaObject))
        return TPropertyKind::Collection;
    if (Pointed != nullptr && Pointed->inherits(&TComponent::staticMetaObject))
        return TPropertyKind::Reference;
    return TPropertyKind::Value;
}

std::vector<QMetaProperty> StreamedProperties(const QMetaObject *Meta)
{
    std::vector<QMetaProperty> Properties;
    if (!Meta->inherits(&TPersistent::staticMetaObject))
        return Properties;
    // Starting at TPersistent's own first property skips what it inherits, such as QObject's
    // objectName.
    for (int I = TPersistent::staticMetaObject.propertyOffset(); I < Meta->propertyCount(); ++I) {
        const QMetaProperty Property = Meta->property(I);
        // A collection needs no setter, because the reader fills the existing object in place
        // through its pointer.
        if (PropertyKind(Property) == TPropertyKind::Collection || (Property.isWritable() && Property.isStored()))
            Properties.push_back(Property);
    }
    return Properties;
}

bool IsStoredValue(const QObject *Object, const QMetaProperty &Property)
{
    // For a property Width the method sought is "IsWidthStored()". The lookup sees only methods
    // known to the meta-object system, such as slots and Q_INVOKABLE ones; a plain member function
    // goes unnoticed and the value counts as stored.
    const QByteArray Signature = "Is" + QByteArray(Property.name()) + "Stored()";
    const int Index = Object->metaObject()->indexOfMethod(Signature.constData());
    if (Index < 0)
        return true;
    bool Stored = true;
    // The stored-conditions are const members; invoking goes through a non-const pointer.
    Object->metaObject()->method(Index).invoke(const_cast<QObject *>(Object), Qt::DirectConnection,
                                               Q_RETURN_ARG(bool, Stored));
    return Stored;
}

QList<TComponent *> OwnedComponents(const QObject *Object)
{
    // Deeper descendants are left to a call on their own owner; a recursive search would list them
    // at each level above.
    return Object->findChildren<TComponent *>(Qt::FindDirectChildrenOnly);
}

TJson EncodeValue(const QMetaProperty &Property, const QVariant &Value)
{
    if (Property.isEnumType()) {
        const QMetaEnum Enumeration = Property.enumerator();
        const int Ordinal = Value.toInt();
        // If two identifiers share an ordinal, the first declared is written, which reads back as
        // the same value.
        const char *Identifier = Enumeration.valueToKey(Ordinal);
        if (Identifier == nullptr)
            throw TFormProblem{
                QStringLiteral("%1 is no value of %2").arg(Ordinal).arg(QString::fromLatin1(Enumeration.name()))};
        return Identifier;
    }
    switch (Property.metaType().id()) {
    case QMetaType::Bool:
        return Value.toBool();
    case QMetaType::Int:
        return Value.toInt();
    case QMetaType::Double:
        return Value.toDouble();
    case QMetaType::QString:
        return Value.toString().toStdString();
    default:
        throw UnsupportedType(Property);
    }
}

QVariant DecodeValue(const QMetaProperty &Property, const TJson &Json)
{
    if (Property.isEnumType())
        return DecodeEnumeration(Property, Json);
    switch (Property.metaType().id()) {
    case QMetaType::Bool:
        if (!Json.is_boolean())
            throw Expected(QStringLiteral("a boolean"), Json);
        return Json.get<bool>();
    case QMetaType::Int:
        return DecodeInteger(Json);
    case QMetaType::Double:
        // Whole numbers are accepted too, so 3 reads as 3.0, while an int property refuses 3.0.
        if (!Json.is_number())
            throw Expected(QStringLiteral("a number"), Json);
        return Json.get<double>();
    case QMetaType::QString:
        if (!Json.is_string())
            throw Expected(QStringLiteral("a string"), Json);
        return QString::fromStdString(Json.get_ref<const std::string &>());
    default:
        throw UnsupportedType(Property);
    }
}

// Returned, not thrown, so that callers can either throw it or, like the reader, put its Text into
// their own error.
TFormProblem Expected(const QString &What, const TJson &Json)
{
    return {QStringLiteral("expected %1, found %2").arg(What, Describe(Json))};
}

QObject *PointedObject(const QVariant &Value)
{
    return Value.value<QObject *>();
}

QVariant PointerValue(const QMetaProperty &Property, QObject *Object)
{
    // The constructor copies the pointer found at the given address, hence &Object, and labels it
    // with the property's type without a check. Object must therefore already be of the class the
    // property points to, which the reader establishes in ResolveReferences.
    return QVariant(Property.metaType(), &Object);
}

} // namespace Gleaner
