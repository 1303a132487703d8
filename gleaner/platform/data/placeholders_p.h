// The "?" placeholders of a statement, as Qt's SQL drivers find them when they bind values.
#pragma once

#include <QList>
#include <QString>

namespace Gleaner {

/// The positions (from 0) of the "?" in Statement that Qt's drivers bind values to: every "?"
/// outside '...', "..." and `...`, in statement order.
QList<qsizetype> PlaceholderPositions(const QString &Statement);

} // namespace Gleaner
