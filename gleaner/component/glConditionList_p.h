// One condition with its SQL text and display texts, and the ordered list of a dialog run.
#pragma once

#include "gleaner/component/glConditionResult.h"
#include "gleaner/platform/data/fieldtypes.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace Gleaner {

/// What one condition was built from: enough to build it again under other settings or to hand
/// its values over on their own.
struct TConditionSource {
    QString TableName;               ///< of the field definition
    QString FieldName;               ///< of the field definition
    TFieldType DataType = ftUnknown; ///< of the field definition when the condition was built
    int ConditionIndex = -1;         ///< the operator row, 0 to 10
    bool AndJoin = false; ///< joined by "and", else "or", to the conditions in front of it; false for the first
    QString CompareText;  ///< the value as typed; empty for a range
    QString Range1Text;   ///< the ends of a range as typed; empty otherwise
    QString Range2Text;
    bool NamedByDatabase = false; ///< of the field definition

    bool operator==(const TConditionSource &) const = default;
};

/// One condition: " " + connective + " " + clause, its display texts, what it was built from and
/// its bound form (SQLText with "?" for each value, and the values).
struct TQueryItem {
    QString SQLText;
    TDispCondition Disp;
    TConditionSource Source;
    TBoundCondition Bound;

    bool operator==(const TQueryItem &) const = default;
};

/// The ordered conditions of one dialog run, or those saved between runs. Items pass between
/// lists only as copies (AssignCopies).
class TQueryItemList {
public:
    TQueryItemList() = default;
    TQueryItemList(const TQueryItemList &) = delete;
    TQueryItemList &operator=(const TQueryItemList &) = delete;

    /// Adds Item at the end.
    void Append(TQueryItem Item);
    /// Removes the item at Index (EListError when out of range). When the first item goes and
    /// others remain, the new first loses its connective.
    void RemoveAt(int Index);
    /// Replaces every item of this list by copies of Source's, in order.
    void AssignCopies(const TQueryItemList &Source);
    /// One blank, then each item's SQLText followed by one blank.
    QString JoinedText() const;
    /// JoinedText in the bound form: the items' bound SQLText joined alike, and their values in
    /// list order.
    TBoundCondition JoinedBound() const;

    /// The number of items; 0 for a new list.
    int Count() const;
    /// The item at Index; EListError when out of range.
    const TQueryItem &Items(int Index) const;

private:
    std::vector<TQueryItem> FItems;
};

} // namespace Gleaner
