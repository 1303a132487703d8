// The condition list: the conditions of one dialog run, or those saved between runs, in the order
// they were added, and the condition text they join to.
#include "gleaner/component/glConditionClause_p.h"
#include "gleaner/component/glConditionList_p.h"

#include "gleaner/platform/objectmodel/exception.h"

namespace Gleaner {

namespace {

void CheckIndex(int Index, int Count)
{
    if (Index < 0 || Index >= Count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// The SQLText of the same clause as a condition without connective gets it.
QString WithoutConnective(const QString &SQLText)
{
    for (const bool AndJoin : {true, false}) {
        const QString Lead = u' ' + GetJoinWords(AndJoin, 1).SQLWord + u' ';
        if (SQLText.startsWith(Lead))
            return QStringLiteral("  ") + SQLText.mid(Lead.size());
    }
    return SQLText;
}

} // namespace

void TQueryItemList::Append(TQueryItem Item)
{
    FItems.push_back(std::move(Item));
}

void TQueryItemList::RemoveAt(int Index)
{
    CheckIndex(Index, Count());
    FItems.erase(FItems.begin() + Index);
    // The first item never has a connective.
    if (Index == 0 && !FItems.empty()) {
        FItems.front().SQLText = WithoutConnective(FItems.front().SQLText);
        FItems.front().Bound.SQLText = WithoutConnective(FItems.front().Bound.SQLText);
        FItems.front().Disp.Logic.clear();
        FItems.front().Source.AndJoin = false;
    }
}

void TQueryItemList::AssignCopies(const TQueryItemList &Source)
{
    FItems = Source.FItems;
}

QString TQueryItemList::JoinedText() const
{
    QString Text = QStringLiteral(" ");
    for (const TQueryItem &Item : FItems)
        Text += Item.SQLText + u' ';
    return Text;
}

TBoundCondition TQueryItemList::JoinedBound() const
{
    TBoundCondition Joined{QStringLiteral(" "), {}};
    for (const TQueryItem &Item : FItems) {
        Joined.SQLText += Item.Bound.SQLText + u' ';
        Joined.Values += Item.Bound.Values;
    }
    return Joined;
}

int TQueryItemList::Count() const
{
    return static_cast<int>(FItems.size());
}

const TQueryItem &TQueryItemList::Items(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[Index];
}

} // namespace Gleaner
