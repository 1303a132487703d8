#include "gleaner/component/glSearch_p.h"

#include "gleaner/component/glSearchCutOff_p.h"
#include "gleaner/component/glSearchPictures_p.h"
#include "gleaner/platform/application/focusmark_p.h"
#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/application/guard.h"
#include "gleaner/platform/application/messagebox.h"
#include "ui_glSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <limits>

#include <algorithm>
#include <array>

namespace Gleaner {

namespace {

// Widths of the list view's columns; captions and alignments are in the form description.
constexpr std::array<int, 4> ColumnWidths = {70, 150, 70, 160};

constexpr int MaxDropDownCount = 20;

// The dialog's silver as Background, with Text dark on it: a dark system palette would leave its
// light text on the silver.
QPalette OnSilver(QPalette Colours, QPalette::ColorRole Background, QPalette::ColorRole Text)
{
    Colours.setColor(Background, QColor(0xC0, 0xC0, 0xC0));
    Colours.setColor(Text, Qt::black);
    return Colours;
}

// "MS Sans Serif" at 8 points on 96 pixels per inch, where the system has it; the system font
// otherwise. The size is kept in pixels because the controls are placed in pixels.
QFont DialogFont()
{
    const QString Designed = QStringLiteral("MS Sans Serif");
    QFont Font = QFontDatabase::hasFamily(Designed) ? QFont(Designed) : QApplication::font();
    Font.setPixelSize(11);
    return Font;
}

// Styles that show a pick-only box's entries as a menu over the box (Fusion among them) show
// every entry and ignore the box's line count; this one drops a scrolling list down instead.
class TDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                  QStyleHintReturn *Return) const override
    {
        if (Hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

// What every dialog looks the same with. Looking up the font and painting or loading the pictures
// cost more than building the rest of the window, so they are made once and kept with the
// application (they need it, and go with it).
class TDialogLook : public QObject {
public:
    static const TDialogLook &Get()
    {
        static QPointer<TDialogLook> Instance;
        if (!Instance)
            Instance = new TDialogLook(qApp);
        return *Instance;
    }

    const QFont Font = DialogFont();
    const QIcon Search = SearchPicture();
    const QIcon Cancel = QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
    const QIcon AddOr = AddOrPicture();
    const QIcon AddAnd = AddAndPicture();
    const QIcon Remove = RemovePicture();
    // Widgets do not own the style they are given; the look keeps it for them.
    TDropDownListStyle *const DropDownList = new TDropDownListStyle;

    ~TDialogLook() override { delete DropDownList; }

private:
    using QObject::QObject;
};

} // namespace

TfSearchDlg::TfSearchDlg(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Font and colour first: the controls take them over as they are created, where setting them
    // afterwards would tell every control of the change and have it lay its text out again.
    setFont(TDialogLook::Get().Font);
    setPalette(OnSilver(palette(), QPalette::Window, QPalette::WindowText));

    Ui::fSearchDlg Form;
    Form.setupUi(this);
    cbCompItem = Form.cbCompItem;
    cbCondition = Form.cbCondition;
    dtCompare = Form.dtCompare;
    dtRange1 = Form.dtRange1;
    dtRange2 = Form.dtRange2;
    // A line edit cuts its text at 32,767 characters unless told otherwise, without a word; a
    // value the user pasted must reach the condition whole, as long as the database takes it.
    for (QLineEdit *Edit : {dtCompare, dtRange1, dtRange2})
        Edit->setMaxLength(std::numeric_limits<int>::max());
    bbOk = Form.bbOk;
    bbCancel = Form.bbCancel;
    SpeedButton1 = Form.SpeedButton1;
    SpeedButton2 = Form.SpeedButton2;
    SpeedButton3 = Form.SpeedButton3;
    cbMultiCondition = Form.cbMultiCondition;
    ListView1 = Form.ListView1;

    SetUpAppearance();
    ConnectHandlers();
    FormCreate();
}

void TfSearchDlg::SetUpAppearance()
{
    setFixedSize(ClientWidth, FullClientHeight);

    const TDialogLook &Look = TDialogLook::Get();
    bbOk->setIcon(Look.Search);
    bbCancel->setIcon(Look.Cancel);
    bbCancel->setIconSize(QSize(18, 18));
    SpeedButton1->setIcon(Look.AddOr);
    SpeedButton2->setIcon(Look.AddAnd);
    SpeedButton3->setIcon(Look.Remove);
    // Flat buttons show the window's silver and, raised under the mouse, a button face: both
    // silver with dark text, whatever the system's button colours are.
    for (QToolButton *Flat : {SpeedButton1, SpeedButton2, SpeedButton3})
        Flat->setPalette(OnSilver(Flat->palette(), QPalette::Button, QPalette::ButtonText));
    // The list buttons take no focus; keys reach them this way, and the tooltip and the
    // description a screen reader gives say which. Set after the texts, which would take them
    // over as mnemonics.
    const struct {
        QToolButton *Button;
        QKeySequence Keys;
    } ListKeys[] = {{SpeedButton2, QKeySequence(Qt::ALT | Qt::Key_A)},
                    {SpeedButton1, QKeySequence(Qt::ALT | Qt::Key_R)},
                    {SpeedButton3, QKeySequence(Qt::ALT | Qt::Key_D)}};
    for (const auto &[Button, Keys] : ListKeys) {
        Button->setShortcut(Keys);
        const QString Hint =
            QCoreApplication::translate("fSearchDlg", "快捷键：%1").arg(Keys.toString(QKeySequence::NativeText));
        Button->setToolTip(Hint);
        Button->setAccessibleDescription(Hint);
    }
    for (QPushButton *Button : {bbOk, bbCancel})
        Button->setStyle(FocusMarkStyle());
    cbCompItem->setStyle(Look.DropDownList);
    cbCondition->setStyle(Look.DropDownList);

    ListView1->setItemDelegate(new TCutOffTipDelegate(ListView1));
    QHeaderView *Header = ListView1->header();
    Header->setSectionsMovable(false);
    for (int Column = 0; Column < static_cast<int>(ColumnWidths.size()); ++Column)
        Header->resizeSection(Column, ColumnWidths[static_cast<std::size_t>(Column)]);
}

// Programmatic changes of the boxes and the check box emit none of these signals, so a handler
// that the code runs directly never runs twice.
void TfSearchDlg::ConnectHandlers()
{
    const auto Guarded = [this](void (TfSearchDlg::*Handler)()) {
        return [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); };
    };
    connect(cbCompItem, &QComboBox::activated, this, Guarded(&TfSearchDlg::cbCompItemChange));
    connect(cbCondition, &QComboBox::activated, this, Guarded(&TfSearchDlg::cbConditionCloseUp));
    connect(cbMultiCondition, &QCheckBox::clicked, this, Guarded(&TfSearchDlg::cbMultiConditionClick));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded(&TfSearchDlg::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded(&TfSearchDlg::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded(&TfSearchDlg::SpeedButton3Click));
    connect(bbOk, &QPushButton::clicked, this, Guarded(&TfSearchDlg::bbOkClick));
    // reject() runs bbCancelClick, so the button, Esc and the window system cancel alike.
    connect(bbCancel, &QPushButton::clicked, this, &TfSearchDlg::reject);
}

// ---- Operations ------------------------------------------------------------------------------

void TfSearchDlg::InitConditionTable()
{
    Gleaner::InitConditionTable(FConditions);
}

void TfSearchDlg::FillConditionBox()
{
    cbCondition->clear();
    if (cbCompItem->count() == 0)
        return;
    const TDataField *Field = FDataFields->Items(cbCompItem->currentIndex());
    const QStringList Captions = EnableConditionsFor(FConditions, ValueKindOf(Field->DataType()));
    if (Captions.isEmpty())
        return;
    cbCondition->addItems(Captions);
    FitDropDownToEntries(*cbCondition);
    cbCondition->setCurrentIndex(0);
    cbConditionCloseUp();
}

int TfSearchDlg::SelectedConditionIndex() const
{
    return Gleaner::SelectedConditionIndex(FConditions, cbCondition->currentText());
}

TOperatorParts TfSearchDlg::GetOperatorParts() const
{
    return Gleaner::GetOperatorParts(FConditions, cbCondition->currentText());
}

bool TfSearchDlg::IsRangeSelected() const
{
    return Gleaner::IsRangeSelected(FConditions, cbCondition->currentText());
}

bool TfSearchDlg::IsIntegerText(const QString &Text)
{
    return Gleaner::IsIntegerText(Text);
}

bool TfSearchDlg::IsFloatText(const QString &Text)
{
    return Gleaner::IsFloatText(Text);
}

bool TfSearchDlg::IsDateTimeText(const QString &Text)
{
    return Gleaner::IsDateTimeText(Text, FormatSettings(), CurrentYear());
}

bool TfSearchDlg::AddCondition(bool AndJoin)
{
    TConditionInput Input;
    Input.Field = FDataFields->Items(cbCompItem->currentIndex());
    Input.FieldText = cbCompItem->currentText();
    Input.OperatorText = cbCondition->currentText();
    Input.CompareText = dtCompare->text();
    Input.Range1Text = dtRange1->text();
    Input.Range2Text = dtRange2->text();
    Input.DateQuote = FDateQuote;
    Input.DatabaseType = FDatabaseType;
    Input.Settings = FormatSettings();
    Input.CurrentYear = CurrentYear();
    const TAddConditionResult Result = Gleaner::AddCondition(FConditions, Input, AndJoin, FItems);
    if (Result.Message)
        ShowOwnedMessage(this, Result.Message->Text, Result.Message->Title);
    // Back to the value to mend, wherever the user pressed Enter or clicked.
    if (Result.FailedValue)
        ValueEdit(*Result.FailedValue)->setFocus(Qt::OtherFocusReason);
    return Result.Added;
}

void TfSearchDlg::ShowValueEdits(bool Single)
{
    dtRange1->setVisible(!Single);
    dtRange2->setVisible(!Single);
    dtCompare->setVisible(Single);
}

void TfSearchDlg::SetCompact(bool Compact)
{
    setFixedSize(ClientWidth, Compact ? CompactClientHeight : FullClientHeight);
    for (QWidget *Lower : std::initializer_list<QWidget *>{ListView1, SpeedButton1, SpeedButton2, SpeedButton3})
        Lower->setVisible(!Compact);
}

QLineEdit *TfSearchDlg::ValueEdit(TConditionValue Value) const
{
    switch (Value) {
    case TConditionValue::Compare:
        return dtCompare;
    case TConditionValue::Range1:
        return dtRange1;
    case TConditionValue::Range2:
        return dtRange2;
    }
    return dtCompare;
}

void TfSearchDlg::RefreshConditionList()
{
    ListView1->clear();
    const QTreeWidgetItem *Header = ListView1->headerItem();
    QTreeWidgetItem *Row = nullptr;
    for (int I = 0; I < FItems.Count(); ++I) {
        const TDispCondition &Disp = FItems.Items(I).Disp;
        Row = new QTreeWidgetItem(ListView1, {Disp.Logic, Disp.CompItem, Disp.Relation, Disp.CompValue});
        for (int Column = 0; Column < Row->columnCount(); ++Column)
            Row->setTextAlignment(Column, Qt::Alignment::fromInt(Header->textAlignment(Column)));
    }
    if (Row)
        ListView1->setCurrentItem(Row);
}

void TfSearchDlg::RestoreState()
{
    if (!FSaveCondition) {
        if (cbCompItem->count() > 0)
            cbCompItem->setCurrentIndex(0);
        FillConditionBox();
        cbCondition->setCurrentIndex(cbCondition->count() > 0 ? 0 : -1);
        cbConditionCloseUp();
        dtCompare->clear();
        dtRange1->clear();
        dtRange2->clear();
        cbMultiCondition->setChecked(FState.MultiCondition);
        cbMultiConditionClick();
        return;
    }

    const int FieldCount = cbCompItem->count();
    if (FieldCount > 0)
        cbCompItem->setCurrentIndex(FState.ItemIndex >= 0 && FState.ItemIndex < FieldCount ? FState.ItemIndex : 0);
    FillConditionBox();
    const bool IsRow = FState.ConditionIndex >= 0 && FState.ConditionIndex < ConditionCount;
    cbCondition->setCurrentIndex(
        IsRow ? cbCondition->findText(FConditions[static_cast<std::size_t>(FState.ConditionIndex)].Caption) : -1);
    cbConditionCloseUp();
    dtCompare->setText(FState.CompareText);
    dtRange1->setText(FState.Range1Text);
    dtRange2->setText(FState.Range2Text);
    cbMultiCondition->setChecked(FState.MultiCondition);
    cbMultiConditionClick();
    RefreshConditionList();
}

void TfSearchDlg::SaveState()
{
    if (!FSaveCondition)
        return;
    FState = {.ItemIndex = cbCompItem->currentIndex(),
              .ConditionIndex = SelectedConditionIndex(),
              .CompareText = dtCompare->text(),
              .Range1Text = dtRange1->text(),
              .Range2Text = dtRange2->text(),
              .MultiCondition = cbMultiCondition->isChecked()};
}

// ---- Event handlers ----------------------------------------------------------------------------

void TfSearchDlg::FormCreate()
{
    InitConditionTable();
    FAccepted = true;
    // FItems is a member and starts empty.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void TfSearchDlg::FormShow()
{
    const int FieldCount = FDataFields->Count();
    QStringList Labels;
    Labels.reserve(FieldCount);
    for (int I = 0; I < FieldCount; ++I)
        Labels.append(FDataFields->Items(I)->DisplayLabel());
    // A plain list of texts, in one go: the box tells its views once, and keeps no item object
    // per entry.
    cbCompItem->setModel(new QStringListModel(Labels, cbCompItem));
    cbCompItem->setMaxVisibleItems(std::min(FieldCount, MaxDropDownCount));
    FitDropDownToEntries(*cbCompItem);
    RestoreState();
}

void TfSearchDlg::FormClose()
{
    SaveState();
}

void TfSearchDlg::cbCompItemChange()
{
    FillConditionBox();
}

void TfSearchDlg::cbConditionCloseUp()
{
    ShowValueEdits(!IsRangeSelected());
}

void TfSearchDlg::cbMultiConditionClick()
{
    SetCompact(!cbMultiCondition->isChecked());
}

void TfSearchDlg::SpeedButton1Click()
{
    if (AddCondition(false))
        RefreshConditionList();
}

void TfSearchDlg::SpeedButton2Click()
{
    if (AddCondition(true))
        RefreshConditionList();
}

void TfSearchDlg::SpeedButton3Click()
{
    const QList<QTreeWidgetItem *> Selected = ListView1->selectedItems();
    if (Selected.isEmpty())
        return;
    FItems.RemoveAt(ListView1->indexOfTopLevelItem(Selected.front()));
    RefreshConditionList();
}

void TfSearchDlg::bbOkClick()
{
    if (cbMultiCondition->isChecked()) {
        if (FItems.Count() == 0) {
            ShowMessage(NoConditionMessage());
            return;
        }
    } else if (!AddCondition(false)) {
        return;
    }
    FResultText = FItems.JoinedText();
    FResultBound = FItems.JoinedBound();
    // Confirmed and cancelled runs both end with the cancel result; FAccepted tells them apart.
    done(QDialog::Rejected);
}

void TfSearchDlg::bbCancelClick()
{
    FAccepted = false;
}

// ---- Window events -----------------------------------------------------------------------------

void TfSearchDlg::reject()
{
    RunGuarded([this] { bbCancelClick(); });
    QDialog::reject();
}

void TfSearchDlg::done(int Result)
{
    if (isVisible())
        RunGuarded([this] { FormClose(); });
    QDialog::done(Result);
    if (FOwner)
        FOwner->removeEventFilter(this);
}

void TfSearchDlg::showEvent(QShowEvent *Event)
{
    // A window system showing the window again (after it was minimised) begins no new run.
    if (!Event->spontaneous()) {
        FOwner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (FOwner == this)
            FOwner = nullptr;
        // The window system keeps a dialog that stands for its owner above it, and minimises and
        // restores the two together; without one it takes the dialog for the program's alone.
        if (FOwner && FOwner->windowHandle())
            windowHandle()->setTransientParent(FOwner->windowHandle());
        if (FOwner)
            FOwner->installEventFilter(this);
        RunGuarded([this] { FormShow(); });
        (dtCompare->isHidden() ? dtRange1 : dtCompare)->setFocus();
        CentreOverOwner();
    }
    QDialog::showEvent(Event);
}

bool TfSearchDlg::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FOwner && Event->type() == QEvent::WindowActivate && isVisible() && isMinimized()) {
        // Not from inside the activation of another window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                showNormal();
                activateWindow();
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(Watched, Event);
}

// Qt knows no main form: the window that was active when the search began is the host window
// the user started it from. Without one the dialog is centred on its screen.
void TfSearchDlg::CentreOverOwner()
{
    const QPoint Centre = FOwner ? FOwner->frameGeometry().center() : screen()->availableGeometry().center();
    // The frame is known once the window exists; moving a window places its frame.
    const QSize Outer = frameGeometry().size();
    move(Centre - QPoint(Outer.width() / 2, Outer.height() / 2));
}

} // namespace Gleaner
