// What a component form file stores of an object: which properties, of which kind, and how
// their values look in JSON. Shared by the form file reader and writer; not part of the API.
#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <vector>

namespace Gleaner {

class TComponent;

using TJson = nlohmann::ordered_json;

/// How a property is stored: a value (text, number, Boolean, enumeration identifier), a
/// reference to another component by its Name, or an owned collection as an array of items.
enum class TPropertyKind { Value, Reference, Collection };

TPropertyKind PropertyKind(const QMetaProperty &Property);

/// The properties stored for objects of class Meta, in declaration order: those declared from
/// TPersistent on that are collections, or writable and not STORED false. None for classes
/// that do not derive from TPersistent.
std::vector<QMetaProperty> StreamedProperties(const QMetaObject *Meta);

/// Whether Object's value of Property is written: false when Object has a stored-condition
/// Is<Property>Stored() that answers false; true without one.
bool IsStoredValue(const QObject *Object, const QMetaProperty &Property);

/// The components Object owns, in the order it was given them.
QList<TComponent *> OwnedComponents(const QObject *Object);

/// What is wrong with a value, without where it stands; the reader and writer add the place.
struct TFormProblem {
    QString Text;
};

/// The JSON form of Value, a value of the value-kind Property. TFormProblem for a type form
/// files cannot hold and for an enumeration ordinal without identifier.
TJson EncodeValue(const QMetaProperty &Property, const QVariant &Value);
/// The value of the value-kind Property that Json stands for; TFormProblem when Json is not of
/// the property's type, out of its range or not an identifier of its enumeration.
QVariant DecodeValue(const QMetaProperty &Property, const TJson &Json);

/// "expected <What>, found <what Json is>".
TFormProblem Expected(const QString &What, const TJson &Json);

/// The object a pointer-valued property value points to (component or collection), or none.
QObject *PointedObject(const QVariant &Value);
/// A value of the pointer-valued Property that points to Object.
QVariant PointerValue(const QMetaProperty &Property, QObject *Object);

} // namespace Gleaner
