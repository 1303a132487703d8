#include "gleaner/component/glSearchCutOff_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace Gleaner {

namespace {

// Whether the style cuts off the text of the cell Option describes: the style draws it in the
// cell's text area less the focus frame's margin on each side.
bool IsCutOff(const QStyleOptionViewItem &Option)
{
    const QWidget *Widget = Option.widget;
    const QStyle *Style = Widget ? Widget->style() : QApplication::style();
    const QRect Area = Style->subElementRect(QStyle::SE_ItemViewItemText, &Option, Widget);
    const int Margin = Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Widget) + 1;
    return Option.fontMetrics.horizontalAdvance(Option.text) > Area.width() - 2 * Margin;
}

} // namespace

bool TCutOffTipDelegate::helpEvent(QHelpEvent *Event, QAbstractItemView *View, const QStyleOptionViewItem &Option,
                                   const QModelIndex &Index)
{
    if (Event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
    QStyleOptionViewItem Cell = Option;
    initStyleOption(&Cell, Index);
    if (!IsCutOff(Cell)) {
        QToolTip::hideText();
        Event->ignore();
        return false;
    }
    QToolTip::showText(Event->globalPos(), Cell.text, View->viewport(), View->visualRect(Index));
    return true;
}

void FitDropDownToEntries(QComboBox &Box)
{
    QAbstractItemView *View = Box.view();
    const int Measured = std::min(Box.count(), MeasuredDropDownEntries);
    int Widest = 0;
    for (int Row = 0; Row < Measured; ++Row)
        Widest = std::max(Widest, View->sizeHintForIndex(Box.model()->index(Row, Box.modelColumn())).width());
    // The list's frame, and its scroll bar when the drop-down shows fewer lines than there are.
    int Width = Widest + 2 * View->frameWidth();
    if (Box.count() > Box.maxVisibleItems())
        Width += View->verticalScrollBar()->sizeHint().width();
    // The drop-down holds the list in a frame of its own, which must fit the screen too.
    const auto *Container = qobject_cast<const QFrame *>(View->parentWidget());
    const int Screen = Box.screen()->availableGeometry().width() - (Container ? 2 * Container->frameWidth() : 0);
    View->setMinimumWidth(std::min(std::max(Width, Box.width()), Screen));
}

} // namespace Gleaner
