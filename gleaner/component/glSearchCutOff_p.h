// What the condition dialog does about texts too long for the control that shows them: a cell of
// the condition list whose text is cut off shows it whole as its tooltip, and a box's drop-down
// is as wide as its longest entry.
#pragma once

#include <QStyledItemDelegate>

class QComboBox;

namespace Gleaner {

/// Draws a list's cells as the style does; a cell whose text does not fit, and so ends in "…",
/// shows the whole text as its tooltip.
class TCutOffTipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *Event, QAbstractItemView *View, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index) override;
};

/// How many entries of a box are measured for its drop-down's width: the first ones. Measuring
/// every one of a hundred thousand labels would take seconds at each fill.
inline constexpr int MeasuredDropDownEntries = 256;

/// Makes Box's drop-down wide enough for the longest of its first MeasuredDropDownEntries entries,
/// never narrower than Box and never wider than Box's screen. The entries are measured now, once:
/// call it each time Box is filled.
void FitDropDownToEntries(QComboBox &Box);

} // namespace Gleaner
