/*
 * Looks up owned components among an object's direct Qt children, leaving out deeper levels and
 * children of other classes, and reads a form's caption from its window title.
 */
#include "gleaner/platform/objectmodel/component.h"

#include <QWidget>

namespace Gleaner {

TComponent::TComponent(QObject *Owner)
    : TPersistent(Owner)
{
}

QList<TComponent *> TComponent::Components() const
{
    return findChildren<TComponent *>(Qt::FindDirectChildrenOnly);
}

TComponent *TComponent::FindComponent(const QString &Name) const
{
    if (Name.isEmpty())
        return nullptr; // findChild would take an empty name as "any name"
    return findChild<TComponent *>(Name, Qt::FindDirectChildrenOnly);
}

void TComponent::Loaded()
{
}

QString FormCaption(const QObject *Object)
{
    const auto *Widget = qobject_cast<const QWidget *>(Object);
    // A null Object fails the cast, and a widget embedded in another is no window.
    return Widget != nullptr && Widget->isWindow() ? Widget->windowTitle() : QString();
}

} // namespace Gleaner
