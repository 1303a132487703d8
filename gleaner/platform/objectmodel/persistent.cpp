/*
 * Implements assignment as a double dispatch: Assign hands over to the source's AssignTo, so
 * either class can supply the copying. If neither overrides its part, AssignTo calls AssignError
 * on the destination, which names both classes in the EConvertError.
 */
#include "gleaner/platform/objectmodel/persistent.h"

#include "gleaner/platform/objectmodel/exception.h"

void TPersistent::Assign(const TPersistent *Source)
{
    // AssignError does not return, so Source is not null below.
    if (Source == nullptr)
        AssignError(nullptr);
    Source->AssignTo(this);
}

TPersistent *TPersistent::GetOwner() const
{
    return nullptr;
}

QString TPersistent::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

void TPersistent::AssignTo(TPersistent *Dest) const
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *Source) const
{
    const QString SourceName = Source != nullptr ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(SourceName, ClassName()));
}
