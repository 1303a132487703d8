// Splicing a condition into a host's SELECT statement, and the substring search hosts may call.
#pragma once

#include <QString>

/// The 1-based position of the N-th non-overlapping occurrence of Sought in Text, counted from the
/// start when N > 0 or from the end when N < 0; 0 when there is none, when Sought or Text is empty,
/// and for N = 0.
int FindOccurrence(const QString &Sought, const QString &Text, int N);

/// Statement with Condition spliced into its last top-level SELECT block: " and (" + Condition +
/// ") " when that block already has a WHERE, else " where (" + Condition + ") ", in front of the
/// block's first clause that must follow WHERE (GROUP BY, ORDER BY, LIMIT, ...), or else at the end
/// in front of a closing ";" or trailing comment. Keywords count as the database reads them: whole
/// words in any letter case, outside quotes, comments and parentheses. Nothing is trimmed.
/// An empty Condition gives Statement unchanged.
QString MergeCondition(const QString &Statement, const QString &Condition);
