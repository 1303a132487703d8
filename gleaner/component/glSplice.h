// Splicing a condition into a host's SELECT statement, and the substring search hosts may call.
#pragma once

#include "gleaner/export.h"

#include "gleaner/component/glClass.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QString>

namespace Gleaner {

/// A statement that no condition can be spliced into without changing what it means; the
/// message names the reason.
class GLEANER_EXPORT ESpliceError : public Exception {
public:
    using Exception::Exception;
};

/// The 1-based position of the N-th non-overlapping occurrence of Sought in Text, counted from the
/// start when N > 0 or from the end when N < 0; 0 when there is none, when Sought or Text is empty,
/// and for N = 0.
GLEANER_EXPORT int FindOccurrence(const QString &Sought, const QString &Text, int N);

/// Statement with Condition spliced into its last top-level SELECT block: " and (" + Condition +
/// ") " when that block already has a WHERE, else " where (" + Condition + ") ", in front of the
/// block's first clause that must follow WHERE (GROUP BY, ORDER BY, LIMIT, ...), or else at the end
/// in front of a closing ";" or trailing comment. Keywords count as the database reads them: whole
/// words in any letter case, outside quotes, comments and parentheses, and only where a clause can
/// start: behind a complete operand (a name, a value, a closing parenthesis) and not in front of an
/// operator, "." or ",", so that columns named Window, Offset, Limit or Minus stay columns. A WHERE
/// whose condition has an "or" outside parentheses gets parentheses around that condition, so that
/// the added "and" binds to all of it. Nothing else is changed or trimmed.
/// An empty Condition gives Statement unchanged. ESpliceError when the last block cannot take a
/// WHERE: it stands in parentheses ("(select ...) union (select ...)") or is a VALUES list.
/// Quotes and comments are read as SQL Server reads them: '...' texts, "...", [...] and `...`
/// names, -- and /* */ comments.
GLEANER_EXPORT QString MergeCondition(const QString &Statement, const QString &Condition);
/// MergeCondition for the statements of Dialect's database.
GLEANER_EXPORT QString MergeCondition(const QString &Statement, const QString &Condition, TDatabaseType Dialect);

} // namespace Gleaner
