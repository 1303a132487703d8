// What a confirmed search hands to its host besides the condition text: the condition in the
// bound form, and the display texts of each condition, for a host that lists its users' searches.
#pragma once

#include "gleaner/export.h"

#include <QString>
#include <QVariant>

namespace Gleaner {

/// The display texts of one condition, as the dialog's list shows them.
struct GLEANER_EXPORT TDispCondition {
    QString Logic;     ///< "并且", "或者" or empty
    QString CompItem;  ///< the field's DisplayLabel
    QString Relation;  ///< the operator caption
    QString CompValue; ///< the value as typed, or "在 a 与 b 之间" for a range

    bool operator==(const TDispCondition &) const = default;
};

/// A condition with a "?" in place of each typed value, and the values to bind to them in
/// statement order: texts (LIKE patterns with their wildcards and escapes) as QString, integers as
/// qint64; dates as the ISO text of the literal in the dialects that write one (a driver binds a
/// QDateTime with a "T" or a time zone, which those engines compare otherwise), else as QDate,
/// QTime or QDateTime, by what was typed. A decimal is bound as the exact number typed, in a
/// QString, in the dialects whose engines read a decimal literal exactly, and its "?" stands in a
/// cast that reads the text as the engine reads the literal, so that no digit is lost to a
/// double: SQLite and PostgreSQL "cast(? as numeric)" with the number as written ("+1.5",
/// "1.2e3"); MySQL "cast(? as decimal(M,D))" with the number without an exponent
/// ("1234567890123456789.0123456789" to decimal(29,10)), or "cast(? as double)" with the double's
/// literal where MySQL holds no exact decimal of that many digits (65, 30 after the point). In
/// SQLServer, Access and Oracle a decimal is bound as the double nearest to it, to a plain "?".
struct GLEANER_EXPORT TBoundCondition {
    QString SQLText;
    QVariantList Values;

    bool operator==(const TBoundCondition &) const = default;
};

} // namespace Gleaner
