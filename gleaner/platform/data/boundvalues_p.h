// Bound values that stay values. Qt's PostgreSQL driver has no parameters of the server's: it
// writes each bound text into an EXECUTE statement as a string literal, escaping backslashes or
// not by the standard_conforming_strings it found when it connected. A session that turns the
// setting afterwards (SET, set_config()) reads those literals otherwise, and a backslash before a
// quote then ends one early: the rest of the value runs as SQL.
#pragma once

#include <QSqlDatabase>

namespace Gleaner {

/// Raises EDatabaseError, before anything runs, when the values bound to a statement on Database
/// would not reach the engine as the values they are: as the TBoundValueWay of its driver's
/// description says, on PostgreSQL when the standard_conforming_strings in force on the
/// connection (as the server last reported it) is not the one the driver escapes by. Nothing on
/// the other engines, and nothing for a connection that is not open.
void RequireBoundValuesKeptApart(const QSqlDatabase &Database);

} // namespace Gleaner
