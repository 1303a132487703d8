// What the condition dialog's controls showed when a confirmed run closed: the state a search
// component keeps between runs, hands to the next run's dialog and writes into kept searches.
#pragma once

#include <QString>

namespace Gleaner {

/// The saved state of a search: the chosen field, the operator row, the three value texts and
/// multi mode. A new component starts with the first field and operator row, no texts, single mode.
/// Every member has an initialiser, so that a designated initialiser may leave any of them out.
struct TSearchState {
    /// Position of the chosen field among the field definitions.
    int ItemIndex = 0;
    /// Row of the chosen operator in the operator table, 0 to 10, -1 for none.
    int ConditionIndex = 0;
    /// The single value typed.
    QString CompareText{};
    /// The lower and the upper value of a range.
    QString Range1Text{};
    QString Range2Text{};
    /// Several conditions are collected (the multi-condition box ticked).
    bool MultiCondition = false;

    bool operator==(const TSearchState &) const = default;
};

} // namespace Gleaner
