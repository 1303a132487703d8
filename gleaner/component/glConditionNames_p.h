// Column and table names as each dialect reads them: plain names as they stand, the others in the
// dialect's identifier quotes, by the name rules of its description (platform/sql/sqldialect_p.h).
#pragma once

#include "gleaner/component/glClass.h"

#include <QString>

namespace Gleaner {

/// Name as Dialect reads it back. A plain identifier (a letter or "_", then letters, digits and
/// "_") that is no reserved word of Dialect stands as it is; so do an empty name and a name that
/// already stands in Dialect's quotes. Any other name goes in the quotes: "..." (SQLite,
/// PostgreSQL, Oracle), [...] (SQLServer, Access) or `...` (MySQL), the closing quote doubled
/// inside. On PostgreSQL a name the database gave (NamedByDatabase) that holds capitals is quoted
/// too, since the engine folds unquoted names to lower case; a name the host wrote keeps its
/// letter case to that folding.
QString QuotedName(const QString &Name, TDatabaseType Dialect, bool NamedByDatabase = false);

/// TableName + "." + FieldName, or FieldName alone when TableName is empty, each as QuotedName
/// gives it for Dialect.
QString ColumnName(const TDataField &Field, TDatabaseType Dialect = SQLServer);

} // namespace Gleaner
