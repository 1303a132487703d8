/*
 * Cuts a qualified class name after its last "::": A::B::C gives C, and an unqualified name stays
 * whole.
 */
#include "gleaner/platform/objectmodel/classname_p.h"

namespace Gleaner {

QString ClassNameOf(const QMetaObject &MetaObject)
{
    const QString Qualified = QString::fromLatin1(MetaObject.className());
    const qsizetype Colons = Qualified.lastIndexOf(QLatin1String("::"));
    return Colons < 0 ? Qualified : Qualified.mid(Colons + 2);
}

} // namespace Gleaner
