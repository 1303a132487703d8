// Leaving a result before its last row. PostgreSQL's Qt driver reads a result row by row, and
// when the query goes before its end it reads and throws away every row the server has still
// to send: closing a dataset over a table of a million rows after its first hundred waited for
// the whole table. The server is asked to stop instead.
#pragma once

#include <QSqlDatabase>

namespace Gleaner {

/// Tells the server of Database to stop sending the result of the statement running on it, which
/// is about to be dropped unread, as the TAbandonWay of its description says: nothing on other
/// engines than PostgreSQL; a cancel that fails only leaves the driver to read the rest.
void AbandonResult(const QSqlDatabase &Database);

} // namespace Gleaner
