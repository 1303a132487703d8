// The words Oracle reserves: a bare column or table name that is one of them is refused, or read
// otherwise.
#pragma once

#include "gleaner/platform/sql/reservedwords_p.h"

namespace Gleaner {

// Several words to a line, in byte order.
// clang-format off
inline constexpr std::string_view OracleReservedWords[] = {
    "access", "add", "all", "alter", "and", "any", "as", "asc", "audit", "between", "by", "char", "check", "cluster",
    "column", "comment", "compress", "connect", "create", "current", "date", "decimal", "default", "delete", "desc",
    "distinct", "drop", "else", "exclusive", "exists", "file", "float", "for", "from", "grant", "group", "having",
    "identified", "immediate", "in", "increment", "index", "initial", "insert", "integer", "intersect", "into", "is",
    "level", "like", "lock", "long", "maxextents", "minus", "mlslabel", "mode", "modify", "noaudit", "nocompress",
    "not", "nowait", "null", "number", "of", "offline", "on", "online", "option", "or", "order", "pctfree", "prior",
    "privileges", "public", "raw", "rename", "resource", "revoke", "row", "rowid", "rownum", "rows", "select",
    "session", "set", "share", "size", "smallint", "start", "successful", "synonym", "sysdate", "table", "then", "to",
    "trigger", "uid", "union", "unique", "update", "user", "validate", "values", "varchar", "varchar2", "view",
    "whenever", "where", "with",
};
// clang-format on
static_assert(IsWordList(OracleReservedWords));

} // namespace Gleaner
