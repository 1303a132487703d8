// The base of everything that can be copied from another object of the system with Assign,
// and of everything a component form file stores.
#pragma once

#include "gleaner/export.h"

#include <QObject>
#include <QString>

namespace Gleaner {

/// A QObject that can be assigned from another and stored in form files.
class GLEANER_EXPORT TPersistent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Makes this object a copy of Source. The default asks Source to assign itself to this object
    /// and raises EConvertError "Cannot assign a <source class or nil> to a <this class>" when it cannot.
    virtual void Assign(const TPersistent *Source);

    /// The object that owns this one in the sense of streaming; none by default.
    virtual TPersistent *GetOwner() const;

    /// The class name as the messages show it, e.g. "TDataField".
    QString ClassName() const;

protected:
    /// Copies this object into Dest; the default cannot and raises the assign error.
    virtual void AssignTo(TPersistent *Dest) const;
    [[noreturn]] void AssignError(const TPersistent *Source) const;
};

} // namespace Gleaner
