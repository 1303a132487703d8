#include "gleaner/platform/views/dbgrid.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace Gleaner {

namespace {

// The part of a cell that holds its text: the cell less the focus frame's margin on each side.
QRect TextArea(const QStyleOptionViewItem &Option)
{
    const QStyle *Style = Option.widget ? Option.widget->style() : QApplication::style();
    const int Margin = Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Option.widget) + 1;
    return Option.rect.adjusted(Margin, 0, -Margin, 0);
}

// Text wider than Width loses its end to "…", so that the cell shows that there is more.
QString FittedText(const QString &Text, const QFontMetrics &Metrics, int Width)
{
    return Metrics.horizontalAdvance(Text) <= Width ? Text : Metrics.elidedText(Text, Qt::ElideRight, Width);
}

// Paints a cell as a database grid does: the selection's background, then the display text on
// one line, cut off with "…" at the cell's edge; a cut-off text shows whole as the tooltip. The
// styled delegate lays every text out three times (for its size, for eliding it and for drawing
// it); a grid paints many cells and needs one.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const QStyle *Style = Option.widget ? Option.widget->style() : QApplication::style();
        const bool Selected = Option.state.testFlag(QStyle::State_Selected);
        const QPalette::ColorGroup Group = !Option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                           : Option.state.testFlag(QStyle::State_Active) ? QPalette::Normal
                                                                                         : QPalette::Inactive;
        if (Selected)
            Painter->fillRect(Option.rect, Option.palette.brush(Group, QPalette::Highlight));
        const QRect Area = TextArea(Option);
        const QFontMetrics &Metrics = Option.fontMetrics;
        const QString Text = FittedText(Index.data(Qt::DisplayRole).toString(), Metrics, Area.width());
        // One line with no breaks to find: the text is drawn at its baseline, without a layout.
        int Left = Area.left();
        const QVariant Alignment = Index.data(Qt::TextAlignmentRole);
        if (Alignment.isValid() && (Qt::Alignment::fromInt(Alignment.toInt()) & Qt::AlignRight))
            Left = Area.right() + 1 - Metrics.horizontalAdvance(Text);
        const int Baseline = Area.top() + (Area.height() - Metrics.height()) / 2 + Metrics.ascent();
        Painter->save();
        Painter->setClipRect(Area, Qt::IntersectClip);
        Painter->setPen(Option.palette.color(Group, Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->setFont(Option.font);
        Painter->drawText(QPoint(Left, Baseline), Text);
        Painter->restore();
        if (Option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect Focus;
            Focus.QStyleOption::operator=(Option);
            Focus.backgroundColor = Option.palette.color(Group, Selected ? QPalette::Highlight : QPalette::Window);
            Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, Painter, Option.widget);
        }
    }

    bool helpEvent(QHelpEvent *Event, QAbstractItemView *View, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index) override
    {
        if (Event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
        const QString Text = Index.data(Qt::DisplayRole).toString();
        if (FittedText(Text, Option.fontMetrics, TextArea(Option).width()) == Text) {
            QToolTip::hideText();
            Event->ignore();
            return false;
        }
        QToolTip::showText(Event->globalPos(), Text, View->viewport(), View->visualRect(Index));
        return true;
    }
};

// The headings above the columns and the row numbers at the left. Qt's header measures up to 200
// of its sections whenever the rows change; here every heading is one line of the header's font
// and row numbers grow with the row count, so the first and the last section give the size.
class TGridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override
    {
        if (count() == 0)
            return QHeaderView::sizeHint();
        return sectionSizeFromContents(count() - 1).expandedTo(sectionSizeFromContents(0));
    }
};

} // namespace

TDBGrid::TDBGrid(QWidget *Parent)
    : QTableView(Parent)
    , FModel(new TDataGridModel(this))
{
    setHorizontalHeader(new TGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TGridHeader(Qt::Vertical, this));
    setModel(FModel);
    setItemDelegate(new TGridCellDelegate(this));
    setWordWrap(false);
    // A grid that keeps Tab for its cells is a trap for keyboard users: nothing after it in the
    // window can be reached.
    setTabKeyNavigation(false);
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        // New rows begin at the first: the old scroll position belongs to other rows.
        scrollToTop();
    });
    ApplyFont();
}

QString TDBGrid::ShownText(const QModelIndex &Index) const
{
    QStyleOptionViewItem Option;
    initViewItemOption(&Option);
    Option.rect = visualRect(Index);
    return FittedText(Index.data(Qt::DisplayRole).toString(), Option.fontMetrics, TextArea(Option).width());
}

void TDBGrid::SetDesignedCharWidth(int Value)
{
    FModel->SetDesignedCharWidth(Value);
    ApplyColumnWidths();
}

void TDBGrid::keyPressEvent(QKeyEvent *Event)
{
    const bool Tab = Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab;
    if (Tab && (Event->modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        const bool Backwards = Event->key() == Qt::Key_Backtab || Event->modifiers().testFlag(Qt::ShiftModifier);
        focusNextPrevChild(!Backwards);
        Event->accept();
        return;
    }
    QTableView::keyPressEvent(Event);
}

void TDBGrid::changeEvent(QEvent *Event)
{
    QTableView::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        ApplyFont();
}

void TDBGrid::ApplyFont()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ApplyColumnWidths();
}

void TDBGrid::ApplyColumnWidths()
{
    const int AverageCharWidth = fontMetrics().averageCharWidth();
    for (int Column = 0; Column < FModel->columnCount(); ++Column)
        setColumnWidth(Column, FModel->ColumnWidth(Column, AverageCharWidth));
}

} // namespace Gleaner
