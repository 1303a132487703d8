// The component model: named objects owned by other objects, whose published properties a
// component form file stores. The owner is the Qt parent and destroys what it owns.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/objectmodel/persistent.h"

#include <QList>
#include <QString>

namespace Gleaner {

/// The base of every component: Name and Tag are its published properties.
class GLEANER_EXPORT TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    /// Creates the component owned by Owner (none: the creator destroys it).
    explicit TComponent(QObject *Owner = nullptr);

    /// The object that owns this component and destroys it with itself; none when unowned.
    QObject *Owner() const { return parent(); }

    /// The name by which form files refer to the component; the Qt objectName. Empty by default.
    QString Name() const { return objectName(); }
    void SetName(const QString &Value) { setObjectName(Value); }
    /// A number the host may use freely; 0 by default.
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    /// The components this one owns, in the order they were given to it.
    QList<TComponent *> Components() const;
    /// The owned component called Name (exactly), or none; none for an empty Name.
    TComponent *FindComponent(const QString &Name) const;

    /// True while a form file is being read into the component: from the first property set
    /// until just before Loaded. Setters that depend on other properties wait for Loaded.
    bool IsLoading() const { return FLoading; }

    // Stored-conditions: form files leave a property out when its Is<Property>Stored says false.
    Q_INVOKABLE bool IsNameStored() const { return !Name().isEmpty(); }
    Q_INVOKABLE bool IsTagStored() const { return FTag != 0; }

protected:
    /// Called once a form file has been read, every reference in it resolved and every
    /// property set. Does nothing by default.
    virtual void Loaded();

private:
    friend class TFormFileReader;
    int FTag = 0;
    bool FLoading = false;
};

/// The caption of Object when it is a form, that is a window (a top-level QWidget: main
/// window, dialog); empty for anything else and for none.
GLEANER_EXPORT QString FormCaption(const QObject *Object);

} // namespace Gleaner
