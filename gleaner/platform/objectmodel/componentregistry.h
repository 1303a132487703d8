// The classes a component form file can create, by class name. Each component class registers
// itself in its own source file with GLEANER_REGISTER_COMPONENT(TClass).
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/objectmodel/component.h"

#include <QString>
#include <QStringList>

#include <type_traits>

namespace Gleaner {

/// A class that form files can create: its meta-object (its name and properties) and a factory.
struct GLEANER_EXPORT TComponentClass {
    const QMetaObject *MetaObject;
    /// Creates a component of the class owned by Owner (none allowed).
    TComponent *(*Create)(QObject *Owner);
};

/// Makes the class known under its class name; a second registration of a name is ignored.
GLEANER_EXPORT void RegisterComponentClass(const TComponentClass &Class);

/// Registers Component, a TComponent with a constructor taking the owner.
template <class Component>
void RegisterComponentClass()
{
    static_assert(std::is_base_of_v<TComponent, Component>);
    RegisterComponentClass(TComponentClass{&Component::staticMetaObject,
                                           [](QObject *Owner) -> TComponent * { return new Component(Owner); }});
}

/// The registered class called ClassName, or none.
GLEANER_EXPORT const TComponentClass *FindComponentClass(const QString &ClassName);

/// The names of the registered classes, in alphabetical order.
GLEANER_EXPORT QStringList ComponentClassNames();

/// Forgets every registered class, for tests that check what a registration makes known. The
/// classes of the files already linked do not register themselves again.
GLEANER_EXPORT void ClearComponentClasses();

/// Registers Class when the program starts. Use it in the class's source file: a static library
/// links that file only when the program uses something of it, and the class is then usable.
#define GLEANER_REGISTER_COMPONENT(Class)                                                                              \
    [[maybe_unused]] static const bool ComponentClassRegistered_##Class = (::Gleaner::RegisterComponentClass<Class>(), \
                                                                           true)

} // namespace Gleaner
