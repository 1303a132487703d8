/*
 * Copies in two steps: Assign hands over to the source's AssignTo, which a class overrides to fill
 * the destination. The default calls AssignError on the destination, so that the message names
 * both classes.
 */
#include "gleaner/platform/objectmodel/persistent.h"

#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/exception.h"

namespace Gleaner {

void TPersistent::Assign(const TPersistent *Source)
{
    // AssignError throws, so a null Source never reaches the call below.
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
    return ClassNameOf(*metaObject());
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

} // namespace Gleaner
