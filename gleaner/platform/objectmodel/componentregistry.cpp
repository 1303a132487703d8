#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/objectmodel/classname_p.h"

#include <map>

namespace Gleaner {

namespace {

// Created on first use, so that registrations from static initialisers of any file find it.
std::map<QString, TComponentClass> &Classes()
{
    static std::map<QString, TComponentClass> Registry;
    return Registry;
}

} // namespace

void RegisterComponentClass(const TComponentClass &Class)
{
    Classes().try_emplace(ClassNameOf(*Class.MetaObject), Class);
}

const TComponentClass *FindComponentClass(const QString &ClassName)
{
    const auto Found = Classes().find(ClassName);
    return Found != Classes().end() ? &Found->second : nullptr;
}

QStringList ComponentClassNames()
{
    QStringList Names;
    for (const auto &[Name, Class] : Classes())
        Names.append(Name);
    return Names;
}

void ClearComponentClasses()
{
    Classes().clear();
}

} // namespace Gleaner
