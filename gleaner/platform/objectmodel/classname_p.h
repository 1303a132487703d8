// The name of a class as form files, the component registry and messages spell it.
#pragma once

#include <QMetaObject>
#include <QString>

namespace Gleaner {

/// The class name without its namespace: "TGleaner" for Gleaner::TGleaner, so that stored form
/// files and messages keep the names they had before the library had a namespace of its own.
QString ClassNameOf(const QMetaObject &MetaObject);

} // namespace Gleaner
