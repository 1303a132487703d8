// The words Access (Jet) reserves: a bare column or table name that is one of them is refused, or
// read otherwise.
#pragma once

#include "gleaner/platform/sql/reservedwords_p.h"

namespace Gleaner {

// Several words to a line, in byte order.
// clang-format off
inline constexpr std::string_view AccessReservedWords[] = {
    "add", "all", "alphanumeric", "alter", "and", "any", "as", "asc", "autoincrement", "avg", "between", "binary",
    "bit", "boolean", "by", "byte", "char", "character", "column", "constraint", "count", "counter", "create",
    "currency", "database", "date", "datetime", "delete", "desc", "disallow", "distinct", "distinctrow", "double",
    "drop", "else", "end", "eqv", "exists", "false", "float", "float4", "float8", "foreign", "from", "full", "function",
    "general", "group", "guid", "having", "ieeedouble", "ieeesingle", "if", "ignore", "imp", "in", "index", "inner",
    "insert", "int", "integer", "integer1", "integer2", "integer4", "into", "is", "join", "key", "left", "level",
    "like", "logical", "logical1", "long", "longbinary", "longtext", "max", "memo", "min", "mod", "money", "not",
    "null", "number", "numeric", "oleobject", "on", "option", "or", "order", "outer", "owneraccess", "parameters",
    "percent", "pivot", "primary", "procedure", "real", "references", "right", "select", "set", "short", "single",
    "smallint", "some", "stdev", "stdevp", "string", "sum", "table", "tableid", "text", "then", "time", "timestamp",
    "top", "transform", "true", "union", "unique", "update", "user", "value", "values", "var", "varbinary", "varchar",
    "varp", "where", "with", "xor", "yes", "yesno",
};
// clang-format on
static_assert(IsWordList(AccessReservedWords));

} // namespace Gleaner
