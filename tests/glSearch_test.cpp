// The condition dialog, run for real offscreen: its form as the user sees it, how it restores
// and records its state, and what each control does when clicked, typed into or picked from.
#include "gleaner/component/glSearchCutOff_p.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/platform/application/formatsettings.h"
#include "support/contrast.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/qtprinters.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Gleaner;

namespace {

// One sample field per type under test, in the order of the enum below. The Boolean field stands
// last on purpose of the tests: the dialog offers no operators for it, and the End key reaches it
// in one step without passing over the others.
const struct {
    const char *Name;
    const char *Label;
    TFieldType Type;
} SampleFields[] = {
    {"Name", "公司名称", ftString},   {"Age", "员工人数", ftInteger},    {"Price", "注册资本", ftFloat},
    {"Born", "成立日期", ftDateTime}, {"Listed", "是否上市", ftBoolean},
};
// Positions in SampleFields, used both as the ItemIndex of a state and as entry numbers of the
// field box. The two lists have to be changed together: AgeField is 1 because "Age" is the second
// row above.
enum { NameField, AgeField, PriceField, BornField, ListedField };

// The captions in the order of the operator table, so an index here is the ConditionIndex of a
// state: 0 is "包含", 2 is "范围". For a field that is not a string the box lists just seven of them,
// so a position in the box can differ from the table row: for Age, position 1 is "范围", which is
// row 2.
const char *const OperatorCaptions[] = {"包含",     "等于", "范围",     "不等于",   "不包含",  "大于",
                                        "大于等于", "小于", "小于等于", "左边包含", "右边包含"};

// Tree items hand out their text alignment as a plain number, so the expected flags are turned
// into one before the two are compared.
int AlignmentValue(Qt::Alignment Alignment)
{
    return Alignment.toInt();
}

// The saved state that the search component hands the dialog before a run.
struct TSavedState {
    // The defaults describe a run on the first field with row 0, empty values, single mode and
    // saving on, so a test names just what differs. Designated initialisers must keep the order of
    // these members. The texts are UTF-8 literals, converted in Hand.
    int ItemIndex = 0;
    int ConditionIndex = 0;
    const char *Compare = "";
    const char *Range1 = "";
    const char *Range2 = "";
    bool Multi = false;
    bool Save = true;
};

// Each test starts from a new Dialog over the five sample fields. A test hands over a state, shows
// the dialog or runs it modally, drives its controls by object name, and then reads the list, the
// result text or the recorded state.
class search_dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Date texts are read by these settings, so they are fixed here instead of being taken
        // from the machine: with them "2005-1-1" is a valid date on every computer.
        SetFormatSettings({QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});
        // A date typed without a year takes the year from this clock. 2024 is a leap year, so
        // "2-29" is valid; a test that needs the opposite sets a clock in 2023.
        SetClock([] { return QDate(2024, 6, 1); });
        for (const auto &Sample : SampleFields) {
            TDataField *Field = Fields.Add();
            Field->SetFieldName(QString::fromUtf8(Sample.Name));
            Field->SetDisplayLabel(QString::fromUtf8(Sample.Label));
            Field->SetDataType(Sample.Type);
        }
        Dialog.SetDataFields(&Fields);
        Dialog.SetDateQuote(QStringLiteral("#"));
    }

    // The format settings and the clock are set through free functions, not on the dialog, so they
    // outlast the fixture's objects and would change the outcome of later tests if they were not
    // put back. TearDown also runs after a fatal assertion.
    void TearDown() override
    {
        ResetFormatSettings();
        SetClock({});
    }

    // Converts the literals and passes the state on in two calls, because whether to save is a
    // setting of the dialog and not a part of the state it records. Taking the target as a
    // parameter lets the same code serve the fixture's Dialog and the extra ones.
    static void Hand(TfSearchDlg &Target, const TSavedState &State)
    {
        Target.SetState({.ItemIndex = State.ItemIndex,
                         .ConditionIndex = State.ConditionIndex,
                         .CompareText = QString::fromUtf8(State.Compare),
                         .Range1Text = QString::fromUtf8(State.Range1),
                         .Range2Text = QString::fromUtf8(State.Range2),
                         .MultiCondition = State.Multi});
        Target.SetSaveCondition(State.Save);
    }

    void Hand(const TSavedState &State) { Hand(Dialog, State); }

    // Hands the state over and shows the dialog without a modal loop, so the test can go on.
    void Open(const TSavedState &State)
    {
        Hand(State);
        Dialog.show();
    }

    // A second dialog over the same fields, for tables of cases that each need a fresh run.
    std::unique_ptr<TfSearchDlg> OpenAnother(const TSavedState &State)
    {
        // The new dialog shares Fields with the fixture's Dialog and copies its date quote. The
        // caller owns it, so in a loop over cases it is destroyed at the end of each turn and no
        // window of one case is left to take the focus from the next.
        auto Another = std::make_unique<TfSearchDlg>();
        Another->SetDataFields(&Fields);
        Another->SetDateQuote(Dialog.DateQuote());
        Hand(*Another, State);
        Another->show();
        return Another;
    }

    // Searches the fixture's own Dialog. A test that works on a dialog from OpenAnother has to
    // call FindControl with that dialog, or it would look at the wrong window.
    template <class Control>
    Control *Find(const char *Name)
    {
        return FindControl<Control>(&Dialog, Name);
    }

    // cbCompItem lists the display labels of the fields, cbCondition the operators offered for the
    // field picked, and ListView1 shows the conditions collected in multi mode.
    QComboBox *FieldBox() { return Find<QComboBox>("cbCompItem"); }
    QComboBox *OperatorBox() { return Find<QComboBox>("cbCondition"); }
    QLineEdit *Edit(const char *Name) { return Find<QLineEdit>(Name); }
    QTreeWidget *List() { return Find<QTreeWidget>("ListView1"); }

    void Click(const char *Name) { ClickControl(&Dialog, Name); }

    // Picks the entry at Index of a closed drop-down list the way a keyboard user does.
    static void PickByKeys(QComboBox *Box, int Index)
    {
        // Home goes to entry 0 and each Down moves on by one, so for Index 2 the box passes
        // through entries 0 and 1 first. Each entry on the way is picked as well, with all that
        // the dialog does on a pick; a test that must avoid this presses End or sets the index
        // itself.
        QTest::keyClick(Box, Qt::Key_Home);
        for (int I = 0; I < Index; ++I)
            QTest::keyClick(Box, Qt::Key_Down);
    }

    bool RangeShown()
    {
        // isHidden tells whether the edit itself was hidden, whatever the state of its window, so
        // this also works on a dialog that is closed or not yet shown. The two checks below hold
        // the rule that both range edits go together and that the single edit is shown exactly
        // when they are not.
        const bool Range = !Edit("dtRange1")->isHidden();
        EXPECT_EQ(Range, !Edit("dtRange2")->isHidden());
        EXPECT_EQ(Range, Edit("dtCompare")->isHidden());
        return Range;
    }

    QStringList OperatorEntries()
    {
        QStringList Entries;
        for (int I = 0; I < OperatorBox()->count(); ++I)
            Entries << OperatorBox()->itemText(I);
        return Entries;
    }

    // The rows of the list view, each as its four column texts joined by '|'.
    QStringList Rows()
    {
        QStringList Texts;
        for (int I = 0; I < List()->topLevelItemCount(); ++I) {
            const QTreeWidgetItem *Row = List()->topLevelItem(I);
            Texts << QStringList{Row->text(0), Row->text(1), Row->text(2), Row->text(3)}.join(u'|');
        }
        return Texts;
    }

    // Gives -1 when no row is selected. The list allows a single selection, so the first selected
    // item is the whole selection.
    int SelectedRow()
    {
        const QList<QTreeWidgetItem *> Selected = List()->selectedItems();
        return Selected.isEmpty() ? -1 : List()->indexOfTopLevelItem(Selected.front());
    }

    // The leading colons are needed: without them the name would find this member, which hides the
    // helper of the same name, and the call would not compile.
    void TypeInto(const char *EditName, const QString &Text) { ::TypeInto(&Dialog, EditName, Text); }

    // The order of these three members matters. They are built from top to bottom and destroyed in
    // reverse, so the recorder is in place before the dialog exists, and the dialog is gone before
    // the fields whose address it was given.
    TMessageRecorder Messages;
    TDataFields Fields{nullptr};
    TfSearchDlg Dialog;
};

// ---- The form as the user sees it -------------------------------------------------------------

TEST_F(search_dialog, window_is_a_fixed_stay_on_top_dialog_without_title_bar_buttons)
{
    EXPECT_EQ(Dialog.objectName(), QStringLiteral("fSearchDlg"));
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("fSearchDlg"));
    const Qt::WindowFlags Flags = Dialog.windowFlags();
    EXPECT_TRUE(Flags.testFlag(Qt::Dialog));
    EXPECT_TRUE(Flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(Flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType Absent : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(Flags.testFlag(Absent)) << Absent;
    // Equal minimum and maximum sizes are what keeps the user from resizing the window. The height
    // is left out here because it changes with the mode, whereas the width is the same in both.
    EXPECT_EQ(Dialog.minimumSize(), Dialog.maximumSize());
    EXPECT_EQ(Dialog.width(), 664);
    EXPECT_EQ(Dialog.font().pixelSize(), 11);
    EXPECT_EQ(Dialog.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

// Compares the form before it is shown with its design, control by control. Texts are compared
// raw, with their padding blanks and the & of the mnemonics.
TEST_F(search_dialog, controls_have_their_kind_place_and_text)
{
    // Geometry is relative to the dialog. The single edit and the range pair share one strip:
    // dtCompare runs from 272 to 481, dtRange1 from 272 to 369 and dtRange2 from 380 to 481. They
    // therefore must not be shown at the same time.
    const struct {
        const char *Name;
        const char *Class;
        QRect Geometry;
        const char *Text;
        const char *Hint;
    } Controls[] = {
        {"Label1", "QLabel", {48, 16, 57, 13}, "比较项目  ", ""},
        {"Label2", "QLabel", {344, 16, 45, 13}, "比较值  ", ""},
        {"Label3", "QLabel", {176, 16, 57, 13}, "比较关系  ", ""},
        {"cbCompItem", "QComboBox", {8, 40, 145, 21}, "", ""},
        {"cbCondition", "QComboBox", {168, 40, 89, 21}, "", ""},
        {"dtCompare", "QLineEdit", {272, 40, 209, 19}, "", "回车即可执行查询"},
        {"dtRange1", "QLineEdit", {272, 40, 97, 19}, "", ""},
        {"dtRange2", "QLineEdit", {380, 40, 101, 19}, "", "回车即可执行查询"},
        {"bbOk", "QPushButton", {495, 38, 75, 25}, "查询(&O)", ""},
        {"bbCancel", "QPushButton", {583, 38, 75, 25}, "放弃(&C)", ""},
        {"SpeedButton1", "QToolButton", {504, 118, 137, 22}, "增加\"或者\"条件", "快捷键：Alt+R"},
        {"SpeedButton2", "QToolButton", {504, 84, 137, 22}, "增加\"并且\"条件", "快捷键：Alt+A"},
        {"SpeedButton3", "QToolButton", {504, 152, 137, 22}, "       删除条件       ", "快捷键：Alt+D"},
        {"cbMultiCondition", "QCheckBox", {544, 8, 97, 17}, "多项条件", ""},
        {"ListView1", "QTreeWidget", {8, 80, 473, 97}, "", ""},
    };
    for (const auto &Expected : Controls) {
        SCOPED_TRACE(Expected.Name);
        const QWidget *Control = Find<QWidget>(Expected.Name);
        ASSERT_NE(Control, nullptr);
        // The class name comes from the meta-object, so a control replaced by a subclass with its
        // own Q_OBJECT fails here.
        EXPECT_STREQ(Control->metaObject()->className(), Expected.Class);
        EXPECT_EQ(Control->parentWidget(), &Dialog);
        EXPECT_EQ(Control->geometry(), Expected.Geometry);
        // Read as a property so that one line serves all kinds of control. Combo boxes and the
        // tree have no property of this name; the invalid value they give turns into an empty
        // string, which is what the table expects of them.
        EXPECT_EQ(Control->property("text").toString(), QString::fromUtf8(Expected.Text));
        EXPECT_EQ(Control->toolTip(), QString::fromUtf8(Expected.Hint));
    }
    for (const char *Label : {"Label1", "Label2", "Label3"}) {
        SCOPED_TRACE(Label);
        EXPECT_TRUE(Find<QLabel>(Label)->font().bold());
        EXPECT_EQ(Find<QLabel>(Label)->font().pixelSize(), 11);
    }
    EXPECT_FALSE(Find<QCheckBox>("cbMultiCondition")->isChecked());
}

// The operator box holds the full table before a field narrows it down, and has as many visible
// lines as entries, so the longest list opens without scrolling.
TEST_F(search_dialog, boxes_are_pick_only_and_the_operator_box_is_designed_with_eleven_entries)
{
    EXPECT_FALSE(FieldBox()->isEditable());
    EXPECT_FALSE(OperatorBox()->isEditable());
    EXPECT_EQ(OperatorBox()->maxVisibleItems(), 11);
    QStringList Captions;
    for (const char *Caption : OperatorCaptions)
        Captions << QString::fromUtf8(Caption);
    EXPECT_EQ(OperatorEntries(), Captions);
}

TEST_F(search_dialog, buttons_carry_their_pictures)
{
    const auto *Ok = Find<QPushButton>("bbOk");
    EXPECT_TRUE(Ok->isDefault());
    EXPECT_EQ(Ok->iconSize(), QSize(18, 18));
    // Rendering both modes to images shows that the disabled look is a picture of its own or
    // visibly altered, since comparing the icon objects would not tell.
    const QImage Normal = Ok->icon().pixmap(18, QIcon::Normal).toImage();
    const QImage Disabled = Ok->icon().pixmap(18, QIcon::Disabled).toImage();
    EXPECT_EQ(Normal.size(), QSize(18, 18));
    EXPECT_NE(Normal, Disabled);

    const auto *Cancel = Find<QPushButton>("bbCancel");
    // The cancel picture is expected to be the style's standard one, so it is compared with what
    // the dialog's style gives at the same size, not with a stored image.
    EXPECT_EQ(Cancel->icon().pixmap(18).toImage(),
              Dialog.style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(18).toImage());

    const struct {
        const char *Name;
        QSize Picture;
    } SpeedButtons[] = {{"SpeedButton1", {27, 14}}, {"SpeedButton2", {27, 14}}, {"SpeedButton3", {22, 14}}};
    for (const auto &Expected : SpeedButtons) {
        SCOPED_TRACE(Expected.Name);
        const auto *Button = Find<QToolButton>(Expected.Name);
        EXPECT_TRUE(Button->autoRaise());
        EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(Button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_EQ(Button->iconSize(), Expected.Picture);
        // An icon may return less than the size asked for but not more. Asking for 64 by 64
        // therefore gives the picture's own size, which shows that the button draws it unscaled.
        EXPECT_EQ(Button->icon().actualSize(QSize(64, 64)), Expected.Picture);
    }
    // The two "add" buttons have pictures of the same size, so just their pixels can tell that
    // they were not given the same one.
    EXPECT_NE(Find<QToolButton>("SpeedButton1")->icon().pixmap(27, 14).toImage(),
              Find<QToolButton>("SpeedButton2")->icon().pixmap(27, 14).toImage());
}

// The push button that the keyboard has put the focus on is marked as WCAG asks of a focus mark:
// pixels that change to a colour of a contrast of at least 3 against the one they had.
TEST_F(search_dialog, the_push_button_that_has_the_keyboard_focus_shows_it)
{
    Open({.ItemIndex = NameField});
    Dialog.activateWindow();
    // The application has a focus widget only while one of its windows is active, and the Tab loop
    // below sends its keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    for (const char *Name : {"bbOk", "bbCancel"}) {
        SCOPED_TRACE(Name);
        auto *Button = Find<QPushButton>(Name);
        // Each turn starts from the single edit, so that the button is without focus when the
        // first picture is taken, also in the second turn.
        Edit("dtCompare")->setFocus(Qt::TabFocusReason);
        const QImage Unfocused = Button->grab().toImage();
        // Tab is pressed until the focus arrives, which relies on the button being a tab stop.
        // Arriving by keyboard matters, because styles may draw the focus mark just for that.
        while (QApplication::focusWidget() != Button)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage Focused = Button->grab().toImage();
        ASSERT_EQ(Focused.size(), Unfocused.size());
        // Counts the pixels whose colour changed by a contrast of 3 or more. A button 75 pixels
        // wide needs 37 of them, so a few changed corner pixels would not pass for a mark.
        int Marked = 0;
        for (int Y = 0; Y < Focused.height(); ++Y)
            for (int X = 0; X < Focused.width(); ++X)
                if (Contrast(QColor(Focused.pixel(X, Y)), QColor(Unfocused.pixel(X, Y))) >= 3.0)
                    ++Marked;
        // At least a line along the button's width.
        EXPECT_GE(Marked, Focused.width() / 2);
    }
}

// What a screen reader speaks: every control's accessible name as QAccessible reports it, the
// labels tied to their controls, and the list's column headings.
TEST_F(search_dialog, every_control_has_an_accessible_name_and_the_labels_are_buddies)
{
    // The names are the bare words, without the padding and mnemonics of the visible texts: "查询"
    // for a button that shows "查询(&O)". The range edits have no label of their own, so their names
    // also say which end they hold.
    const struct {
        const char *Control;
        const char *Name;
    } Names[] = {
        {"cbCompItem", "比较项目"},     {"cbCondition", "比较关系"},          {"dtCompare", "比较值"},
        {"dtRange1", "比较值（下限）"}, {"dtRange2", "比较值（上限）"},       {"bbOk", "查询"},
        {"bbCancel", "放弃"},           {"SpeedButton1", "增加\"或者\"条件"}, {"SpeedButton2", "增加\"并且\"条件"},
        {"SpeedButton3", "删除条件"},   {"cbMultiCondition", "多项条件"},     {"ListView1", "查询条件"},
    };
    Open({.ItemIndex = NameField, .ConditionIndex = 1});
    for (const auto &Expected : Names) {
        SCOPED_TRACE(Expected.Control);
        QWidget *Control = Find<QWidget>(Expected.Control);
        QAccessibleInterface *Accessible = QAccessible::queryAccessibleInterface(Control);
        ASSERT_NE(Accessible, nullptr);
        // Qt on X11 reports a pick-only box's entry as its name and leaves the label to the
        // label relation; elsewhere it reports the name the box is given.
        if (const auto *Box = qobject_cast<QComboBox *>(Control)) {
            EXPECT_EQ(Box->accessibleName(), QString::fromUtf8(Expected.Name));
            EXPECT_EQ(Accessible->text(QAccessible::Value), Box->currentText());
        } else {
            EXPECT_EQ(Accessible->text(QAccessible::Name), QString::fromUtf8(Expected.Name));
        }
    }
    // Label2 belongs to the single edit, although the range edits appear in the same place; those
    // are covered by their own names above.
    const struct {
        const char *Label;
        const char *Buddy;
    } Buddies[] = {{"Label1", "cbCompItem"}, {"Label3", "cbCondition"}, {"Label2", "dtCompare"}};
    for (const auto &Expected : Buddies) {
        SCOPED_TRACE(Expected.Label);
        const QLabel *Label = Find<QLabel>(Expected.Label);
        EXPECT_EQ(Label->buddy(), Find<QWidget>(Expected.Buddy));
        // What a screen reader reads as the control's label.
        QStringList Labels;
        const auto Relations =
            QAccessible::queryAccessibleInterface(Find<QWidget>(Expected.Buddy))->relations(QAccessible::Label);
        for (const auto &[Other, Relation] : Relations)
            Labels << Other->text(QAccessible::Name);
        // Exactly one label is expected for each control. Its accessible name still has the
        // padding blanks of the visible text, so it is compared with the label's text and not with
        // the trimmed name.
        EXPECT_EQ(Labels, QStringList{Label->text()});
    }

    QAccessibleInterface *ListAccess = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(ListAccess, nullptr);
    QStringList Headings;
    // The heading cells are children of the list's accessible object among its other cells, so
    // they are picked out by their role and gathered in column order.
    for (int Child = 0; Child < ListAccess->childCount(); ++Child) {
        QAccessibleInterface *Cell = ListAccess->child(Child);
        if (Cell != nullptr && Cell->role() == QAccessible::ColumnHeader)
            Headings << Cell->text(QAccessible::Name);
    }
    EXPECT_EQ(Headings, (QStringList{QStringLiteral("逻辑关系"), QStringLiteral("比较项目"), QStringLiteral("比较关系"),
                                     QStringLiteral("比较值")}));
}

// The three flat list buttons take no focus, so keys reach them as shortcuts: Alt+A adds with
// "and", Alt+R with "or", Alt+D removes the selected condition. Their tooltips and what a screen
// reader says of them name the keys. The keys act only in multi mode, where the list and its
// buttons are shown.
TEST_F(search_dialog, the_list_buttons_answer_their_shortcut_keys_in_multi_mode)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 1, .Multi = true});
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    TypeInto("dtCompare", QStringLiteral("甲"));
    const struct {
        const char *Button;
        QKeySequence Keys;
        const char *Hint;
    } Shortcuts[] = {{"SpeedButton2", QKeySequence(Qt::ALT | Qt::Key_A), "快捷键：Alt+A"},
                     {"SpeedButton1", QKeySequence(Qt::ALT | Qt::Key_R), "快捷键：Alt+R"},
                     {"SpeedButton3", QKeySequence(Qt::ALT | Qt::Key_D), "快捷键：Alt+D"}};
    for (const auto &Expected : Shortcuts) {
        SCOPED_TRACE(Expected.Button);
        auto *Button = Find<QToolButton>(Expected.Button);
        EXPECT_EQ(Button->shortcut(), Expected.Keys);
        EXPECT_TRUE(Button->autoRaise());
        EXPECT_EQ(Button->toolTip(), QString::fromUtf8(Expected.Hint));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Button)->text(QAccessible::Description),
                  QString::fromUtf8(Expected.Hint));
    }
    // A shortcut presses its button as a click that lets go a moment later.
    const auto Press = [this](Qt::Key Key, int RowsAfter) {
        // The click arrives a little after the key, so the row count is waited for. If it does not
        // come, the wait ends with false and the expectation fails.
        QTest::keyClick(&Dialog, Key, Qt::AltModifier);
        return QTest::qWaitFor([this, RowsAfter] { return Rows().size() == RowsAfter; });
    };
    // Three adds with A, R, A give no connective, "或者" and "并且": the first row stays bare
    // whichever key adds it. D then takes away the last row, which is the selected one.
    EXPECT_TRUE(Press(Qt::Key_A, 1));
    EXPECT_TRUE(Press(Qt::Key_R, 2));
    EXPECT_TRUE(Press(Qt::Key_A, 3));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|公司名称|等于|甲"), QStringLiteral("或者|公司名称|等于|甲"),
                                   QStringLiteral("并且|公司名称|等于|甲")}));
    EXPECT_TRUE(Press(Qt::Key_D, 2));
    EXPECT_EQ(Rows().size(), 2);

    // In single mode the list is cut off: its keys add and remove nothing unseen, and OK adds the
    // one condition shown to the two collected.
    Click("cbMultiCondition");
    ASSERT_EQ(Dialog.height(), TfSearchDlg::CompactClientHeight);
    // A shortcut presses its button at once and lets go later: no press, no click.
    std::vector<std::unique_ptr<QSignalSpy>> Presses;
    for (const auto &Expected : Shortcuts)
        Presses.push_back(std::make_unique<QSignalSpy>(Find<QToolButton>(Expected.Button), &QToolButton::pressed));
    for (const Qt::Key Key : {Qt::Key_A, Qt::Key_A, Qt::Key_R, Qt::Key_D})
        QTest::keyClick(&Dialog, Key, Qt::AltModifier);
    for (const auto &Spy : Presses)
        EXPECT_EQ(Spy->count(), 0);
    // Enter in the value edit acts as OK. In single mode this adds the condition shown to the two
    // already collected, which makes three, and closes the dialog.
    QTest::keyClick(Edit("dtCompare"), Qt::Key_Return);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.Items().Count(), 3);
}

// The contrast of the text in Area of Shot: its commonest colour is the background, the pixel
// farthest from it in contrast is the text.
double TextContrast(const QImage &Shot, const QRect &Area)
{
    // Relies on the text covering less of the area than any background colour does. Area must lie
    // inside Shot.
    const QRgb Background = CommonestColour(Shot, Area);
    // 1.0 is the contrast of a colour with itself, the lowest there is. The smoothed edges of
    // letters lie between text and background, so taking the largest value finds the solid part of
    // the strokes.
    double Best = 1.0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            Best = std::max(Best, Contrast(QColor(Shot.pixel(X, Y)), QColor(Background)));
    return Best;
}

// A dark system palette: light texts on dark faces everywhere.
QPalette DarkPalette()
{
    // Each colour is set without a group, which sets it for active, inactive and disabled widgets
    // alike, so no light colour is left in the roles listed.
    QPalette Dark;
    const QColor Face(0x35, 0x35, 0x35);
    for (const QPalette::ColorRole Role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
        Dark.setColor(Role, Face);
    for (const QPalette::ColorRole Role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        Dark.setColor(Role, Qt::white);
    return Dark;
}

// The dialog has a fixed silver background, so texts that took their colour from a dark system
// palette would be white on silver. The test measures the pixels drawn instead of asking the
// palette.
TEST(search_dialog_palette, texts_on_the_silver_stay_readable_under_a_dark_system_palette)
{
    TMessageRecorder Messages;
    // The application's palette is shared by all tests. It is changed before the dialog is built,
    // so that the dialog takes it up, and restored right after the picture is taken, before any
    // check can fail.
    const QPalette System = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    TDataFields Fields(nullptr);
    TfSearchDlg Dialog;
    Dialog.SetDataFields(&Fields);
    // Multi mode is needed to have the list buttons in the picture. With no fields there is
    // nothing to select, hence both positions are -1.
    Dialog.SetState({.ItemIndex = -1, .ConditionIndex = -1, .MultiCondition = true});
    Dialog.show();
    const QImage Shot = Dialog.grab().toImage();
    QApplication::setPalette(System);

    // Each text's area: the labels whole, the check box and the list buttons right of their
    // box or picture.
    const struct {
        const char *Control;
        int Left;
    } Texts[] = {{"Label1", 0},        {"Label2", 0},        {"Label3", 0},       {"cbMultiCondition", 20},
                 {"SpeedButton1", 36}, {"SpeedButton2", 36}, {"SpeedButton3", 30}};
    for (const auto &Text : Texts) {
        SCOPED_TRACE(Text.Control);
        // Moves just the left edge, so that the picture or check mark is not taken for text.
        // SpeedButton1 starts at 504 and is 137 wide, so the area measured starts at 540 and is
        // 101 wide.
        const QRect Area = FindControl<QWidget>(&Dialog, Text.Control)->geometry().adjusted(Text.Left, 0, 0, 0);
        // 4.5 is the contrast that WCAG asks for text of normal size.
        EXPECT_GE(TextContrast(Shot, Area), 4.5);
    }
    EXPECT_EQ(Dialog.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

// Walks the focus chain itself instead of pressing Tab, so that controls that are hidden at the
// time, such as the range edits, are checked for their place too.
TEST_F(search_dialog, tab_goes_through_the_controls_in_design_order)
{
    const QStringList TabStops = {"cbCompItem", "cbCondition", "dtCompare",        "dtRange1", "dtRange2",
                                  "bbOk",       "bbCancel",    "cbMultiCondition", "ListView1"};
    QStringList Chain;
    QWidget *Start = FieldBox();
    QWidget *Widget = Start;
    // The chain is a ring, so the walk ends when it is back at the field box. It also runs through
    // widgets that are not in the table, such as the dialog itself, and those are skipped by name.
    do {
        if (TabStops.contains(Widget->objectName()))
            Chain << Widget->objectName();
        Widget = Widget->nextInFocusChain();
    } while (Widget != Start);
    EXPECT_EQ(Chain, TabStops);
}

// In single mode the list is cut off by the window's edge: Tab goes from the check box round to
// the field box; in multi mode it reaches the list.
TEST_F(search_dialog, tab_reaches_the_list_in_multi_mode_only)
{
    const struct {
        bool Multi;
        const char *AfterCheckBox;
    } Cases[] = {{false, "cbCompItem"}, {true, "ListView1"}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Multi ? "multi" : "single");
        // Both cases press the same key on the same control, so the different target can come just
        // from the mode: in single mode the hidden list is passed over and the ring starts again
        // at the field box.
        const auto Run = OpenAnother({.ItemIndex = NameField, .Multi = Case.Multi});
        Run->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Run.get()));
        auto *CheckBox = FindControl<QCheckBox>(Run.get(), "cbMultiCondition");
        CheckBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(CheckBox, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), FindControl<QWidget>(Run.get(), Case.AfterCheckBox));
    }
}

TEST_F(search_dialog, list_view_has_four_report_columns_and_selects_whole_rows)
{
    const QTreeWidget *View = List();
    // Without root decoration the tree draws no space for expand marks, so it looks like a flat
    // table.
    EXPECT_FALSE(View->rootIsDecorated());
    EXPECT_EQ(View->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(View->selectionMode(), QAbstractItemView::SingleSelection);
    ASSERT_EQ(View->columnCount(), 4);
    const struct {
        const char *Caption;
        int Width;
        Qt::Alignment Alignment;
    } Columns[] = {{"逻辑关系", 70, Qt::AlignLeft | Qt::AlignVCenter},
                   {"比较项目", 150, Qt::AlignCenter},
                   {"比较关系", 70, Qt::AlignCenter},
                   {"比较值", 160, Qt::AlignCenter}};
    for (int Column = 0; Column < 4; ++Column) {
        SCOPED_TRACE(Columns[Column].Caption);
        EXPECT_EQ(View->headerItem()->text(Column), QString::fromUtf8(Columns[Column].Caption));
        // The widths add up to 70 + 150 + 70 + 160 = 450, which fits into the 473 pixels of the
        // list, so the columns need no sideways scrolling.
        EXPECT_EQ(View->columnWidth(Column), Columns[Column].Width);
        EXPECT_EQ(View->headerItem()->textAlignment(Column), AlignmentValue(Columns[Column].Alignment));
    }
}

// ---- Creation and show ------------------------------------------------------------------------

TEST_F(search_dialog, creation_marks_the_run_accepted_with_an_empty_list_and_the_operator_table)
{
    // Accepted is true from the start and turns false when a run is cancelled. A caller must
    // therefore read it after a run; before one it says nothing about the user's choice.
    EXPECT_TRUE(Dialog.Accepted());
    EXPECT_EQ(Dialog.Items().Count(), 0);
    for (int Row = 0; Row < ConditionCount; ++Row)
        EXPECT_EQ(Dialog.Conditions()[static_cast<std::size_t>(Row)].Caption, QString::fromUtf8(OperatorCaptions[Row]));
}

TEST(search_dialog_show, lists_the_display_labels_and_limits_the_drop_down_to_twenty_lines)
{
    TMessageRecorder Messages;
    // The counts lie on both sides of the limit: 21 is the first that is cut to 20 lines, 20 just
    // fits, 3 gives a shorter list, and 0 must neither fail nor show a message.
    const struct {
        int Fields;
        int Lines;
    } Cases[] = {{25, 20}, {21, 20}, {20, 20}, {3, 3}, {0, 0}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Fields);
        TDataFields Fields(nullptr);
        QStringList Labels;
        for (int I = 0; I < Case.Fields; ++I) {
            TDataField *Field = Fields.Add();
            Field->SetFieldName(QStringLiteral("F%1").arg(I));
            Field->SetDisplayLabel(QStringLiteral("字段%1").arg(I));
            Field->SetDataType(ftString);
            Labels << Field->DisplayLabel();
        }
        TfSearchDlg Dialog;
        Dialog.SetDataFields(&Fields);
        Dialog.show();
        auto *Box = FindControl<QComboBox>(&Dialog, "cbCompItem");
        QStringList Entries;
        for (int I = 0; I < Box->count(); ++I)
            Entries << Box->itemText(I);
        EXPECT_EQ(Entries, Labels);
        EXPECT_EQ(Box->maxVisibleItems(), Case.Lines);
        // A box without entries has no drop-down to open, so the part below would have nothing to
        // measure.
        if (Case.Fields == 0)
            continue;
        // What the open drop-down shows: the rows that lie wholly inside its viewport from top
        // to bottom, and a scroll bar for the rest.
        Box->showPopup();
        const QAbstractItemView *View = Box->view();
        ASSERT_TRUE(View->isVisible());
        const int ViewportHeight = View->viewport()->height();
        int Shown = 0;
        for (int Row = 0; Row < Box->count(); ++Row) {
            const QRect Rect = View->visualRect(View->model()->index(Row, 0));
            // The bottom of a QRect is its last row of pixels, so an entry lies inside when that
            // is less than the viewport's height. An entry that is cut off at the edge does not
            // count.
            Shown += Rect.top() >= 0 && Rect.bottom() < ViewportHeight ? 1 : 0;
        }
        EXPECT_EQ(Shown, Case.Lines);
        // With 21 fields and 20 lines the bar must appear, with 20 and 20 it must not.
        EXPECT_EQ(View->verticalScrollBar()->isVisible(), Case.Fields > Case.Lines);
        Box->hidePopup();
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

// A field box's drop-down is as wide as its longest entry among the first it measures, never as
// narrow as to cut one off, never wider than the screen.
TEST(search_dialog_show, the_field_drop_down_is_as_wide_as_its_longest_measured_entry_up_to_the_screen)
{
    TMessageRecorder Messages;
    const QString Long = QStringLiteral("注册地址所在省市及邮政编码（含港澳台地区）");
    const QString Longer = QString(200, u'长');
    // Entry 250 of 300 is within the measured ones and so widens the list, while entry 299 is past
    // them and may be cut off. This keeps opening a long list cheap, and it fixes
    // MeasuredDropDownEntries to a value above 250 and at most 299.
    const struct {
        const char *Name;
        int Fields;
        int LongAt;
        QString Label;
        bool Whole; // the long entry shows whole
    } Cases[] = {
        {"a long label", 5, 2, Long, true},
        {"a long label among many", 300, 250, Long, true},
        {"a long label past the measured entries", 300, 299, Long, false},
        {"a label longer than the screen", 5, 4, Longer, false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDataFields Fields(nullptr);
        for (int I = 0; I < Case.Fields; ++I) {
            TDataField *Field = Fields.Add();
            Field->SetFieldName(QStringLiteral("F%1").arg(I));
            Field->SetDisplayLabel(I == Case.LongAt ? Case.Label : QStringLiteral("字段%1").arg(I));
            Field->SetDataType(ftString);
        }
        TfSearchDlg Dialog;
        Dialog.SetDataFields(&Fields);
        Dialog.show();
        auto *Box = FindControl<QComboBox>(&Dialog, "cbCompItem");
        Box->showPopup();
        QAbstractItemView *View = Box->view();
        ASSERT_TRUE(View->isVisible());
        // The popup's window is measured, not the view, because the frame counts towards what has
        // to fit on the screen. It must not be narrower than the closed box either.
        EXPECT_GE(View->window()->width(), Box->width());
        EXPECT_LE(View->window()->width(), Box->screen()->availableGeometry().width());
        // An entry shows whole when the list is as wide as the entry would be.
        const auto ShowsWhole = [View](int Row) {
            return View->viewport()->width() >= View->sizeHintForIndex(View->model()->index(Row, 0)).width();
        };
        EXPECT_EQ(ShowsWhole(Case.LongAt), Case.Whole);
        // The other measured entries must show whole in every case, even where the long one
        // cannot. The long entry is left out because it was checked against its own expectation
        // above.
        for (int Row = 0; Row < std::min(Case.Fields, MeasuredDropDownEntries); ++Row) {
            if (Row != Case.LongAt) {
                EXPECT_TRUE(ShowsWhole(Row)) << Row;
            }
        }
        Box->hidePopup();
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

// The lower part of the form is cut off by making the window shorter, and its controls are hidden
// besides. The list starts at 80 and ends at 177, so it lies below a height of 73 and inside one
// of 187; the OK button ends at 63 and is inside both.
TEST_F(search_dialog, client_height_follows_the_mode_and_the_check_box)
{
    Open({.Multi = false});
    EXPECT_EQ(Dialog.height(), TfSearchDlg::CompactClientHeight);
    EXPECT_EQ(Dialog.height(), 73);
    for (const char *TopBand : {"cbMultiCondition", "cbCompItem", "dtCompare", "bbOk", "bbCancel"})
        EXPECT_TRUE(Dialog.rect().contains(Find<QWidget>(TopBand)->geometry())) << TopBand;
    EXPECT_FALSE(Dialog.rect().intersects(List()->geometry()));
    EXPECT_FALSE(Dialog.rect().intersects(Find<QWidget>("SpeedButton2")->geometry()));
    // What is cut off takes neither the focus nor keys.
    for (const char *Lower : {"ListView1", "SpeedButton1", "SpeedButton2", "SpeedButton3"})
        EXPECT_TRUE(Find<QWidget>(Lower)->isHidden()) << Lower;

    Click("cbMultiCondition");
    EXPECT_TRUE(Find<QCheckBox>("cbMultiCondition")->isChecked());
    EXPECT_EQ(Dialog.height(), 187);
    for (const char *Lower : {"ListView1", "SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        EXPECT_TRUE(Dialog.rect().contains(Find<QWidget>(Lower)->geometry())) << Lower;
        EXPECT_TRUE(Find<QWidget>(Lower)->isVisible()) << Lower;
    }

    Click("cbMultiCondition");
    EXPECT_EQ(Dialog.height(), 73);
    EXPECT_EQ(Dialog.width(), 664);
}

// ---- Restoring the saved state ----------------------------------------------------------------

TEST_F(search_dialog, restore_puts_the_saved_state_into_the_controls)
{
    // ConditionIndex is a row of the operator table and not a position in the box. Row 3 for Age
    // must select "不等于", which is the third of the seven entries there. A row that the field does
    // not offer, or one outside the table, leaves the box without a selection.
    const struct {
        const char *Name;
        int ItemIndex;
        int ConditionIndex;
        int Field;
        int Operators;
        const char *Operator;
        bool Range;
    } Cases[] = {
        {"saved field within the list", AgeField, 3, AgeField, 7, "不等于", false},
        {"position beyond the fields selects the first", 7, 1, NameField, 11, "等于", false},
        {"position -1 selects the first", -1, 5, NameField, 11, "大于", false},
        {"contains is not offered for an integer field", AgeField, 0, AgeField, 7, "", false},
        {"range shows the range edits", NameField, 2, NameField, 11, "范围", true},
        {"range of a date field", BornField, 2, BornField, 7, "范围", true},
        {"row -1 selects no operator", NameField, -1, NameField, 11, "", false},
        {"row 11 selects no operator", PriceField, 11, PriceField, 7, "", false},
        {"a field that cannot be searched offers none", ListedField, 1, ListedField, 0, "", false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // All three texts are filled in each case, so that the checks below show that the edits
        // not in view are restored too.
        const auto Run = OpenAnother({.ItemIndex = Case.ItemIndex,
                                      .ConditionIndex = Case.ConditionIndex,
                                      .Compare = "单值",
                                      .Range1 = "a",
                                      .Range2 = "m"});

        EXPECT_EQ(FindControl<QComboBox>(Run.get(), "cbCompItem")->currentIndex(), Case.Field);
        EXPECT_EQ(FindControl<QComboBox>(Run.get(), "cbCondition")->count(), Case.Operators);
        EXPECT_EQ(FindControl<QComboBox>(Run.get(), "cbCondition")->currentText(), QString::fromUtf8(Case.Operator));
        const auto *Compare = FindControl<QLineEdit>(Run.get(), "dtCompare");
        const auto *Range1 = FindControl<QLineEdit>(Run.get(), "dtRange1");
        const auto *Range2 = FindControl<QLineEdit>(Run.get(), "dtRange2");
        EXPECT_EQ(Compare->isHidden(), Case.Range);
        EXPECT_EQ(Range1->isHidden(), !Case.Range);
        EXPECT_EQ(Range2->isHidden(), !Case.Range);
        EXPECT_EQ(Compare->text(), QStringLiteral("单值"));
        EXPECT_EQ(Range1->text(), QStringLiteral("a"));
        EXPECT_EQ(Range2->text(), QStringLiteral("m"));
        // The dialog's own focusWidget is used because it is known even if the window is not
        // active, unlike the application's.
        EXPECT_EQ(Run->focusWidget(), Case.Range ? Range1 : Compare);
        EXPECT_EQ(Run->height(), 73);
    }
}

TEST_F(search_dialog, restore_in_multi_mode_shows_the_saved_conditions_with_the_last_selected)
{
    // Conditions are put straight into the dialog's collection, as if left from an earlier run.
    // Each has its SQL text and the four texts of its row; the first has blanks where the others
    // have their connective.
    Dialog.Items().Append(
        {QStringLiteral("  (Age > 1)"), {"", QStringLiteral("员工人数"), QStringLiteral("大于"), "1"}, {}, {}});
    Dialog.Items().Append({QStringLiteral(" and (Name like '%x%') "),
                           {QStringLiteral("并且"), QStringLiteral("公司名称"), QStringLiteral("包含"), "x"},
                           {},
                           {}});
    Dialog.Items().Append(
        {QStringLiteral(" or  (Age >= 1) and (Age <= 5)"),
         {QStringLiteral("或者"), QStringLiteral("员工人数"), QStringLiteral("范围"), QStringLiteral("在 1 与 5 之间")},
         {},
         {}});
    Open({.Multi = true});

    EXPECT_EQ(Dialog.height(), 187);
    EXPECT_TRUE(Find<QCheckBox>("cbMultiCondition")->isChecked());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|员工人数|大于|1"), QStringLiteral("并且|公司名称|包含|x"),
                                   QStringLiteral("或者|员工人数|范围|在 1 与 5 之间")}));
    EXPECT_EQ(SelectedRow(), 2);
    // The cells follow the alignment of the column headings: the connective to the left, the
    // others centred.
    EXPECT_EQ(List()->topLevelItem(1)->textAlignment(1), AlignmentValue(Qt::AlignCenter));
    EXPECT_EQ(List()->topLevelItem(1)->textAlignment(0), AlignmentValue(Qt::AlignLeft | Qt::AlignVCenter));
}

// With saving off the state handed over is not shown: field, operator and texts start afresh, and
// even the saved range operator gives way to the first one with its single edit. The mode is the
// exception and is still taken from the state.
TEST_F(search_dialog, without_saving_opens_on_the_first_field_and_operator_with_empty_edits)
{
    for (const bool Multi : {false, true}) {
        SCOPED_TRACE(Multi);
        const auto Run = OpenAnother({.ItemIndex = AgeField,
                                      .ConditionIndex = 2,
                                      .Compare = "5",
                                      .Range1 = "1",
                                      .Range2 = "9",
                                      .Multi = Multi,
                                      .Save = false});

        EXPECT_EQ(FindControl<QComboBox>(Run.get(), "cbCompItem")->currentIndex(), 0);
        EXPECT_EQ(FindControl<QComboBox>(Run.get(), "cbCondition")->currentText(), QStringLiteral("包含"));
        for (const char *Name : {"dtCompare", "dtRange1", "dtRange2"})
            EXPECT_TRUE(FindControl<QLineEdit>(Run.get(), Name)->text().isEmpty()) << Name;
        EXPECT_FALSE(FindControl<QLineEdit>(Run.get(), "dtCompare")->isHidden());
        EXPECT_EQ(FindControl<QTreeWidget>(Run.get(), "ListView1")->topLevelItemCount(), 0);
        EXPECT_EQ(FindControl<QCheckBox>(Run.get(), "cbMultiCondition")->isChecked(), Multi);
        EXPECT_EQ(Run->height(), Multi ? 187 : 73);
    }
}

// ---- Picking a field and an operator ----------------------------------------------------------

TEST_F(search_dialog, picking_a_field_refills_the_operator_box_and_keeps_the_typed_texts)
{
    // Row 2 is the range operator, so the test starts with the range edits in view and can see
    // them give way when the new field selects its first operator.
    Open({.ItemIndex = NameField, .ConditionIndex = 2, .Compare = "c", .Range1 = "a", .Range2 = "m"});
    ASSERT_TRUE(RangeShown());

    PickByKeys(FieldBox(), AgeField);
    EXPECT_EQ(FieldBox()->currentIndex(), AgeField);
    EXPECT_EQ(OperatorEntries(), (QStringList{QStringLiteral("等于"), QStringLiteral("范围"), QStringLiteral("不等于"),
                                              QStringLiteral("大于"), QStringLiteral("大于等于"),
                                              QStringLiteral("小于"), QStringLiteral("小于等于")}));
    EXPECT_EQ(OperatorBox()->currentText(), QStringLiteral("等于"));
    EXPECT_FALSE(RangeShown());

    PickByKeys(FieldBox(), NameField);
    EXPECT_EQ(OperatorBox()->count(), 11);
    // Coming back to the first field selects its first operator, not the range that was set
    // before. The typed texts survive both changes because just the visibility of the edits
    // changes.
    EXPECT_EQ(OperatorBox()->currentText(), QStringLiteral("包含"));
    EXPECT_EQ(Edit("dtCompare")->text(), QStringLiteral("c"));
    EXPECT_EQ(Edit("dtRange1")->text(), QStringLiteral("a"));
    EXPECT_EQ(Edit("dtRange2")->text(), QStringLiteral("m"));
}

TEST_F(search_dialog, picking_a_field_that_cannot_be_searched_empties_the_operator_box_only)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 2});
    ASSERT_TRUE(RangeShown());

    // The last field, reached without passing the others on the way.
    QTest::keyClick(FieldBox(), Qt::Key_End);

    EXPECT_EQ(FieldBox()->currentText(), QStringLiteral("是否上市"));
    EXPECT_EQ(OperatorBox()->count(), 0);
    EXPECT_EQ(OperatorBox()->currentIndex(), -1);
    // With no operator selected nothing decides between the two layouts, so the edits stay as the
    // last operator left them.
    EXPECT_TRUE(RangeShown());
}

TEST_F(search_dialog, picking_an_operator_switches_between_the_single_and_the_range_edits)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 0});
    ASSERT_FALSE(RangeShown());

    // The company name is a string field and offers the whole table, so position 2 in the box is
    // also row 2, the range.
    PickByKeys(OperatorBox(), 2);
    EXPECT_EQ(OperatorBox()->currentText(), QStringLiteral("范围"));
    EXPECT_TRUE(RangeShown());

    // A single Down goes on to the next entry, "不等于", which brings the single edit back.
    QTest::keyClick(OperatorBox(), Qt::Key_Down);
    EXPECT_EQ(OperatorBox()->currentText(), QStringLiteral("不等于"));
    EXPECT_FALSE(RangeShown());
}

TEST_F(search_dialog, picking_with_the_mouse_in_the_drop_down_runs_the_handler)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 0});
    QComboBox *Box = OperatorBox();
    Box->showPopup();
    QAbstractItemView *Popup = Box->view();
    QTRY_VERIFY(Popup->isVisible());
    // The rectangle is relative to the popup's viewport, so the click must go to the viewport and
    // not to the view or the box. It exists just once the popup is laid out, hence the wait before
    // it.
    const QRect Entry = Popup->visualRect(Popup->model()->index(2, 0));
    QTest::mouseClick(Popup->viewport(), Qt::LeftButton, {}, Entry.center());

    QTRY_VERIFY(!Popup->isVisible());
    EXPECT_EQ(Box->currentText(), QStringLiteral("范围"));
    EXPECT_TRUE(RangeShown());
}

TEST_F(search_dialog, logic_members_read_the_operator_box_and_the_regional_settings)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 0});
    // The parts go round the value: row 0 with value x gives like '%x%', row 9 gives 'x%' and row
    // 10 gives '%x'. The range, row 2, has no parts, because it takes two comparisons, such as
    // (Age >= 1) and (Age <= 5).
    const struct {
        int Row;
        const char *Prefix, *Suffix, *SQLOperator;
    } Cases[] = {{0, "%", "%", " like "}, {2, "", "", ""},         {4, "%", "%", " not like "},
                 {9, "", "%", " like "},  {10, "%", "", " like "}, {5, "", "", " > "}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(OperatorCaptions[Case.Row]);
        // Set directly, since these members read the box at the moment they are called. For a
        // string field the position equals the table row, so one number serves both.
        OperatorBox()->setCurrentIndex(Case.Row);
        EXPECT_EQ(Dialog.SelectedConditionIndex(), Case.Row);
        EXPECT_EQ(Dialog.IsRangeSelected(), Case.Row == 2);
        const TOperatorParts Parts = Dialog.GetOperatorParts();
        EXPECT_EQ(Parts.Prefix, QString::fromUtf8(Case.Prefix));
        EXPECT_EQ(Parts.Suffix, QString::fromUtf8(Case.Suffix));
        EXPECT_EQ(Parts.SQLOperator, QString::fromUtf8(Case.SQLOperator));
    }
    OperatorBox()->setCurrentIndex(-1);
    EXPECT_EQ(Dialog.SelectedConditionIndex(), -1);
    EXPECT_FALSE(Dialog.IsRangeSelected());

    EXPECT_TRUE(TfSearchDlg::IsIntegerText(QStringLiteral("-5")));
    EXPECT_FALSE(TfSearchDlg::IsIntegerText(QStringLiteral("1.0")));
    EXPECT_TRUE(TfSearchDlg::IsFloatText(QStringLiteral("1e-3")));
    EXPECT_FALSE(TfSearchDlg::IsFloatText(QStringLiteral("1,5")));
    EXPECT_TRUE(TfSearchDlg::IsDateTimeText(QStringLiteral("2005-1-1")));
    // Without a year the clock's year is taken: 29 February exists in 2024 but not in 2023, which
    // the next clock shows.
    EXPECT_TRUE(TfSearchDlg::IsDateTimeText(QStringLiteral("2-29")));
    SetClock([] { return QDate(2023, 6, 1); });
    EXPECT_FALSE(TfSearchDlg::IsDateTimeText(QStringLiteral("2-29")));
    // The same text must now fail, since order and separator have changed. This shows that the
    // settings are read at each call and not kept from the dialog's creation.
    SetFormatSettings({QStringLiteral("d/M/yyyy"), u'/', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});
    EXPECT_FALSE(TfSearchDlg::IsDateTimeText(QStringLiteral("2005-1-1")));
    EXPECT_TRUE(TfSearchDlg::IsDateTimeText(QStringLiteral("31/12/2005")));
}

// ---- Collecting and removing conditions -------------------------------------------------------

TEST_F(search_dialog, the_first_condition_gets_no_connective_whichever_button_adds_it)
{
    for (const char *Button : {"SpeedButton1", "SpeedButton2"}) {
        SCOPED_TRACE(Button);
        const auto Run = OpenAnother({.ItemIndex = AgeField, .ConditionIndex = 5, .Compare = "1", .Multi = true});

        ClickControl(Run.get(), Button);

        ASSERT_EQ(Run->Items().Count(), 1);
        // The first condition has two blanks in front where later ones have their connective, so
        // the joined text starts with the condition itself and not with a stray "and" or "or".
        EXPECT_EQ(Run->Items().Items(0).SQLText, QStringLiteral("  (Age > 1)"));
        EXPECT_EQ(Run->Items().Items(0).Disp.Logic, QString());
        EXPECT_EQ(FindControl<QTreeWidget>(Run.get(), "ListView1")->topLevelItem(0)->text(0), QString());
    }
}

TEST_F(search_dialog, add_buttons_append_conditions_with_their_connectives_and_leave_the_controls)
{
    Open({.ItemIndex = AgeField, .ConditionIndex = 5, .Compare = "1", .Multi = true});

    Click("SpeedButton2");
    Click("SpeedButton1");
    Click("SpeedButton2");

    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|员工人数|大于|1"), QStringLiteral("或者|员工人数|大于|1"),
                                   QStringLiteral("并且|员工人数|大于|1")}));
    EXPECT_EQ(SelectedRow(), 2);
    // The joined text adds one blank in front of the first item's own two, and one after each
    // item. Blanks count in this comparison, so a change to the spacing of an item shows up here.
    EXPECT_EQ(Dialog.Items().JoinedText(), QStringLiteral("   (Age > 1)  or (Age > 1)  and (Age > 1) "));
    // The controls keep their contents, so the user can change one part of a condition and add the
    // next.
    EXPECT_EQ(FieldBox()->currentIndex(), AgeField);
    EXPECT_EQ(OperatorBox()->currentText(), QStringLiteral("大于"));
    EXPECT_EQ(Edit("dtCompare")->text(), QStringLiteral("1"));
    EXPECT_TRUE(Messages.Shown.empty());
}

// A Qt line edit stops at 32767 characters unless told otherwise and cuts the rest off silently.
// The text here has 10 x 10,000 characters, so it passes just when the limit has been raised.
TEST_F(search_dialog, value_edits_take_a_value_of_any_length_whole)
{
    const QString Long = QStringLiteral("北京华信科技有限公司").repeated(10'000); // 100,000 characters
    Open({.ItemIndex = 0, .ConditionIndex = 0, .Compare = "", .Multi = true});
    for (const char *Name : {"dtCompare", "dtRange1", "dtRange2"}) {
        SCOPED_TRACE(Name);
        Edit(Name)->clear();
        Edit(Name)->insert(Long); // what a paste does
        EXPECT_EQ(Edit(Name)->text(), Long);
    }
    // A saved value comes back whole as well.
    TfSearchDlg Restored;
    Restored.SetDataFields(&Fields);
    Hand(Restored, {.ItemIndex = 0, .ConditionIndex = 0, .Multi = true});
    // The state is taken from the dialog and changed there, because the long text is a QString and
    // TSavedState holds literals.
    TSearchState LongValue = Restored.State();
    LongValue.CompareText = Long;
    Restored.SetState(LongValue);
    Restored.show();
    EXPECT_EQ(FindControl<QLineEdit>(&Restored, "dtCompare")->text(), Long);
}

TEST_F(search_dialog, remove_button_removes_the_selected_row_and_the_new_first_loses_its_connective)
{
    Open({.ItemIndex = AgeField, .ConditionIndex = 5, .Multi = true});
    for (const char *Value : {"1", "2", "3", "4"}) {
        TypeInto("dtCompare", QString::fromUtf8(Value));
        Click("SpeedButton2");
    }
    ASSERT_EQ(Dialog.Items().Count(), 4);

    // The selection is on the row added last, so value 4 goes first. The selection then moves to
    // the new last row, which lets the button be pressed again and again.
    Click("SpeedButton3");
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|员工人数|大于|1"), QStringLiteral("并且|员工人数|大于|2"),
                                   QStringLiteral("并且|员工人数|大于|3")}));
    EXPECT_EQ(SelectedRow(), 2);

    const QRect FirstRow = List()->visualItemRect(List()->topLevelItem(0));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, FirstRow.center());
    ASSERT_EQ(SelectedRow(), 0);
    Click("SpeedButton3");
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|员工人数|大于|2"), QStringLiteral("并且|员工人数|大于|3")}));
    // Removing the head of the list changes its follower: value 2 had "并且" in front and now
    // becomes the first, so both its row and its SQL text must lose the connective, or the result
    // would begin with one.
    EXPECT_EQ(Dialog.Items().Items(0).SQLText, QStringLiteral("  (Age > 2)"));
    EXPECT_EQ(SelectedRow(), 1);

    // With no row selected the button must leave the collection alone, so the count stays 2.
    List()->clearSelection();
    Click("SpeedButton3");
    EXPECT_EQ(Dialog.Items().Count(), 2);

    List()->setCurrentItem(List()->topLevelItem(1));
    Click("SpeedButton3");
    // The second click needs no new selection, as the one remaining row was selected when the
    // other went. The list ends empty, with no selection left.
    Click("SpeedButton3");
    EXPECT_EQ(Dialog.Items().Count(), 0);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(SelectedRow(), -1);
}

// What a pause of the mouse over a cell of the list shows: the whole text of a cell that is cut
// off, nothing over one that fits.
TEST_F(search_dialog, a_cut_off_cell_of_the_list_shows_its_whole_text_as_tooltip)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 2, .Range1 = "C0000100", .Range2 = "C0000200", .Multi = true});
    Click("SpeedButton2");
    ASSERT_EQ(Rows(), QStringList{QStringLiteral("|公司名称|范围|在 C0000100 与 C0000200 之间")});
    const QTreeWidgetItem *Row = List()->topLevelItem(0);
    // Makes sure of the setting before the real checks: the text must be wider than its column, or
    // there would be nothing cut off to show.
    ASSERT_GT(List()->fontMetrics().horizontalAdvance(Row->text(3)), List()->columnWidth(3));
    // A tooltip that goes stays a moment: each pause begins without one.
    const auto ToolTipOver = [this](int Column) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QModelIndex Index = List()->model()->index(0, Column);
        const QPoint At = List()->visualRect(Index).center();
        // The event is sent directly, which spares the wait that a resting mouse needs before a
        // tooltip. It carries both the place in the viewport, which finds the cell, and the place
        // on the screen.
        QHelpEvent Event(QEvent::ToolTip, At, List()->viewport()->mapToGlobal(At));
        QApplication::sendEvent(List()->viewport(), &Event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(ToolTipOver(3), Row->text(3));
    EXPECT_EQ(ToolTipOver(1), QString());
    EXPECT_EQ(ToolTipOver(2), QString());
    // A wider column shows the text whole, and with it the tooltip goes.
    List()->setColumnWidth(3, List()->fontMetrics().horizontalAdvance(Row->text(3)) + 40);
    // The column is now 40 pixels wider than the text, which leaves room for the cell's margins.
    EXPECT_EQ(ToolTipOver(3), QString());
    QToolTip::hideText();
}

TEST_F(search_dialog, an_invalid_value_is_reported_once_in_an_owned_box_and_nothing_is_added)
{
    // The type of the field chooses the test and the message. In the decimal case just the lower
    // value is wrong, in the date case just the upper one, so both ends of a range are shown to be
    // checked.
    const struct {
        const char *Name;
        TSavedState State;
        const char *Message;
    } Cases[] = {
        {"integer",
         {.ItemIndex = AgeField, .ConditionIndex = 1, .Compare = "1.5", .Multi = true},
         "输入数据不是有效整数值"},
        {"decimal range",
         {.ItemIndex = PriceField, .ConditionIndex = 2, .Range1 = "a", .Range2 = "5", .Multi = true},
         "输入数据不是有效的小数值"},
        {"date range",
         {.ItemIndex = BornField, .ConditionIndex = 2, .Range1 = "2005-1-1", .Range2 = "x", .Multi = true},
         "输入数据不是有效的时间值"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The recorder belongs to the fixture and gathers over all cases, so it is emptied to let
        // each case count its own messages.
        Messages.Shown.clear();
        const auto Run = OpenAnother(Case.State);

        ClickControl(Run.get(), "SpeedButton2");

        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Text, QString::fromUtf8(Case.Message));
        EXPECT_EQ(Messages.Shown[0].Title, QStringLiteral("数据类型转错误"));
        // The box must belong to the dialog it speaks for, so that it appears in front of this
        // stay-on-top window.
        EXPECT_EQ(Messages.Shown[0].Owner, Run.get());
        EXPECT_EQ(Run->Items().Count(), 0);
        EXPECT_EQ(FindControl<QTreeWidget>(Run.get(), "ListView1")->topLevelItemCount(), 0);
        EXPECT_TRUE(Run->isVisible());
    }
}

TEST_F(search_dialog, a_field_that_cannot_be_searched_adds_nothing_and_says_nothing)
{
    Open({.ItemIndex = ListedField, .Compare = "1", .Multi = true});
    Click("SpeedButton1");
    Click("SpeedButton2");
    EXPECT_EQ(Dialog.Items().Count(), 0);

    // In multi mode OK would look at the empty list. Switching to single mode makes it try to
    // build the condition from the controls, which for this field yields nothing, so the dialog
    // stays open without a message.
    Click("cbMultiCondition");
    Click("bbOk");
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
    EXPECT_TRUE(Messages.Shown.empty());
}

// ---- OK -------------------------------------------------------------------------------------

TEST_F(search_dialog, enter_in_single_mode_builds_the_condition_and_closes)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 0});
    TypeInto("dtCompare", QStringLiteral("O'Brien 公司"));

    QTest::keyClick(Edit("dtCompare"), Qt::Key_Return);

    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.Accepted());
    // The quote inside the value is doubled, as SQL asks within a string literal; a single one
    // would end the literal after the O. The percent signs come from the "contains" operator.
    EXPECT_EQ(Dialog.ResultText(), QStringLiteral("   (Name like '%O''Brien 公司%')  "));
    // OK closes the dialog without setting QDialog's result, so this reads Rejected even after a
    // successful run. Callers have to ask Accepted() and must not rely on result() or on what
    // exec() returns.
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Dialog.State().CompareText, QStringLiteral("O'Brien 公司"));
}

TEST_F(search_dialog, ok_in_single_mode_appends_the_current_condition_with_or_to_those_collected)
{
    Open({.ItemIndex = AgeField, .ConditionIndex = 5, .Compare = "1", .Multi = true});
    Click("SpeedButton2");
    TypeInto("dtCompare", QStringLiteral("2"));
    Click("SpeedButton2");
    Click("cbMultiCondition");
    ASSERT_EQ(Dialog.height(), 73);

    TypeInto("dtCompare", QStringLiteral("3"));
    Click("bbOk");

    EXPECT_FALSE(Dialog.isVisible());
    // The condition that OK adds in single mode is joined with "or", while the second one keeps
    // the "and" of the button that added it.
    EXPECT_EQ(Dialog.ResultText(), QStringLiteral("   (Age > 1)  and (Age > 2)  or (Age > 3) "));
}

TEST_F(search_dialog, ok_in_multi_mode_with_no_conditions_says_so_and_stays_open)
{
    Open({.ItemIndex = NameField, .Compare = "abc", .Multi = true});

    Click("bbOk");

    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("没有要查询的条件"));
    // Unlike the box for an invalid value, this message has no owner and bears the application's
    // display name as its title.
    EXPECT_EQ(Messages.Shown[0].Owner, nullptr);
    EXPECT_EQ(Messages.Shown[0].Title, QGuiApplication::applicationDisplayName());
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
    // A refused OK is not a cancel, so Accepted keeps its value while the dialog stays open.
    EXPECT_TRUE(Dialog.Accepted());
}

TEST_F(search_dialog, ok_in_multi_mode_joins_the_list_and_ignores_the_edits)
{
    Open({.ItemIndex = AgeField, .ConditionIndex = 5, .Compare = "1", .Multi = true});
    Click("SpeedButton1");
    // This value would fail the integer test, so the absence of a message below shows that OK in
    // multi mode does not read the edits at all.
    TypeInto("dtCompare", QStringLiteral("not a number"));

    Click("bbOk");

    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.ResultText(), QStringLiteral("   (Age > 1) "));
    EXPECT_EQ(Dialog.Items().Count(), 1);
}

TEST_F(search_dialog, ok_with_an_invalid_value_keeps_the_dialog_open_with_its_contents)
{
    Open({.ItemIndex = AgeField, .ConditionIndex = 1, .Compare = "1.5"});

    Click("bbOk");

    EXPECT_EQ(Messages.Texts(), QStringList{QStringLiteral("输入数据不是有效整数值")});
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
    EXPECT_EQ(Dialog.Items().Count(), 0);
    // The wrong text is left in place, so the user can correct it instead of typing it anew.
    EXPECT_EQ(Edit("dtCompare")->text(), QStringLiteral("1.5"));
}

// After the message on a value that fails its test, the focus is in that value's edit, wherever
// Enter was pressed or whichever button was clicked.
TEST_F(search_dialog, after_an_invalid_value_the_focus_is_in_its_edit)
{
    // In the range cases one end is valid and the other is not, and the key is pressed in the
    // valid one or a button is clicked. The focus can then be right just if the dialog moved it to
    // the failing end.
    const struct {
        const char *Name;
        TSavedState State;
        const char *Pressed; // an edit gets Enter, a button a click
        const char *Focus;
    } Cases[] = {
        {"upper end, Enter in the lower",
         {.ItemIndex = AgeField, .ConditionIndex = 2, .Range1 = "1", .Range2 = "x"},
         "dtRange1",
         "dtRange2"},
        {"lower end, Enter in the upper",
         {.ItemIndex = AgeField, .ConditionIndex = 2, .Range1 = "x", .Range2 = "5"},
         "dtRange2",
         "dtRange1"},
        {"upper end, OK clicked",
         {.ItemIndex = PriceField, .ConditionIndex = 2, .Range1 = "1", .Range2 = "y"},
         "bbOk",
         "dtRange2"},
        {"upper end, added with and",
         {.ItemIndex = BornField, .ConditionIndex = 2, .Range1 = "2005-1-1", .Range2 = "z", .Multi = true},
         "SpeedButton2",
         "dtRange2"},
        {"single value, OK clicked",
         {.ItemIndex = AgeField, .ConditionIndex = 1, .Compare = "1.5"},
         "bbOk",
         "dtCompare"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Messages.Shown.clear();
        const auto Run = OpenAnother(Case.State);
        auto *Pressed = FindControl<QWidget>(Run.get(), Case.Pressed);
        // The kind of control decides how it is pressed: an edit first gets the focus and then
        // Enter, so the starting point is known, and anything else is clicked.
        if (auto *Edit = qobject_cast<QLineEdit *>(Pressed)) {
            Edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(Edit, Qt::Key_Return);
        } else {
            ClickControl(Run.get(), Case.Pressed);
        }
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_TRUE(Run->isVisible());
        EXPECT_EQ(Run->focusWidget(), FindControl<QWidget>(Run.get(), Case.Focus));
    }
}

// ---- Modal runs -------------------------------------------------------------------------------

TEST_F(search_dialog, a_modal_run_ends_by_its_keys_and_records_the_state)
{
    // Alt+O and Alt+C are the mnemonics of the two buttons. Each key runs a new dialog, so the
    // outcome of one run cannot show up in the next.
    const struct {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Accepted;
    } Cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"Alt+O", Qt::Key_O, Qt::AltModifier, true},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TfSearchDlg Run;
        Run.SetDataFields(&Fields);
        Hand(Run, {.ItemIndex = NameField, .ConditionIndex = 1});
        QWidget *FocusAtStart = nullptr;
        // The handler has to be set before exec, which does not return until the dialog closes.
        // The keys that end the run are therefore sent from inside it.
        OnNextModal([&](QWidget *Modal) {
            EXPECT_EQ(Modal, &Run);
            // The first window of a process may become active a little after it is shown.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Run));
            // Kept in a variable because the focus can be read just while the dialog is open;
            // after exec it has moved on.
            FocusAtStart = QApplication::focusWidget();
            FindControl<QLineEdit>(&Run, "dtCompare")->setText(QStringLiteral("上海"));
            QTest::keyClick(&Run, Case.Key, Case.Modifiers);
        });

        const int Result = Run.exec();

        // The return value is Rejected for the accepted runs as well, so it cannot tell them from
        // the cancelled ones; Accepted() does.
        EXPECT_EQ(Result, QDialog::Rejected);
        EXPECT_EQ(FocusAtStart, FindControl<QLineEdit>(&Run, "dtCompare"));
        EXPECT_EQ(Run.Accepted(), Case.Accepted);
        EXPECT_EQ(Run.ResultText(), Case.Accepted ? QStringLiteral("   (Name = '上海')  ") : QString());
        // The texts and the operator are recorded whichever way the run ends, also after a cancel.
        EXPECT_EQ(Run.State().CompareText, QStringLiteral("上海"));
        EXPECT_EQ(Run.State().ConditionIndex, 1);
        EXPECT_FALSE(Run.isVisible());
    }
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(search_dialog, cancel_after_collecting_is_not_accepted_but_records_the_state)
{
    // The state is handed over without showing the dialog, since exec does that itself.
    Hand({.ItemIndex = NameField, .ConditionIndex = 0, .Compare = "x", .Multi = true});
    OnNextModal([this](QWidget *) {
        Click("SpeedButton2");
        PickByKeys(FieldBox(), AgeField);
        // For Age the second entry of the box is the range. It has position 1 there but row 2 in
        // the table, and the recorded ConditionIndex below is the row.
        PickByKeys(OperatorBox(), 1);
        TypeInto("dtRange1", QStringLiteral("3"));
        Click("bbCancel");
    });

    Dialog.exec();

    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
    EXPECT_EQ(Dialog.State().ItemIndex, AgeField);
    EXPECT_EQ(Dialog.State().ConditionIndex, 2);
    EXPECT_EQ(Dialog.State().CompareText, QStringLiteral("x"));
    EXPECT_EQ(Dialog.State().Range1Text, QStringLiteral("3"));
    EXPECT_TRUE(Dialog.State().MultiCondition);
    // Cancel drops the result but not the collection: the condition added during the run is still
    // there afterwards.
    EXPECT_EQ(Dialog.Items().Count(), 1);
}

// Field, text and mode are all changed during the run, and every value expected afterwards is the
// one handed over, so a recorded change would be noticed in any of them.
TEST_F(search_dialog, without_saving_a_close_records_nothing)
{
    Hand({.ItemIndex = PriceField,
          .ConditionIndex = 7,
          .Compare = "9",
          .Range1 = "1",
          .Range2 = "2",
          .Multi = false,
          .Save = false});
    OnNextModal([this](QWidget *) {
        PickByKeys(FieldBox(), AgeField);
        TypeInto("dtCompare", QStringLiteral("5"));
        Click("cbMultiCondition");
        Click("bbCancel");
    });

    Dialog.exec();

    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_EQ(Dialog.State().ItemIndex, PriceField);
    EXPECT_EQ(Dialog.State().ConditionIndex, 7);
    EXPECT_EQ(Dialog.State().CompareText, QStringLiteral("9"));
    EXPECT_EQ(Dialog.State().Range1Text, QStringLiteral("1"));
    EXPECT_EQ(Dialog.State().Range2Text, QStringLiteral("2"));
    EXPECT_FALSE(Dialog.State().MultiCondition);
}

TEST_F(search_dialog, save_records_hidden_texts_and_a_missing_operator)
{
    Open({.ItemIndex = NameField, .ConditionIndex = 2, .Compare = "c", .Range1 = "a", .Range2 = "m"});
    // The Down keys pass over Age, whose first operator brings the single edit back, so the range
    // edits are hidden by the time the Boolean field is reached. Their texts must be recorded all
    // the same.
    PickByKeys(FieldBox(), ListedField);
    TypeInto("dtCompare", QStringLiteral("hidden"));

    // The edit has no use for Escape, so the key goes up to the dialog and closes it.
    QTest::keyClick(Edit("dtRange1"), Qt::Key_Escape);
    ASSERT_FALSE(Dialog.isVisible());

    EXPECT_EQ(Dialog.State().ItemIndex, ListedField);
    // No operator is selected for this field, and that is recorded as -1 and not as the row used
    // before.
    EXPECT_EQ(Dialog.State().ConditionIndex, -1);
    EXPECT_EQ(Dialog.State().CompareText, QStringLiteral("hidden"));
    EXPECT_EQ(Dialog.State().Range1Text, QStringLiteral("a"));
    EXPECT_EQ(Dialog.State().Range2Text, QStringLiteral("m"));
}

TEST_F(search_dialog, opens_centred_over_the_active_window)
{
    QMainWindow Host;
    Host.setGeometry(100, 50, 800, 600);
    Host.show();
    Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Hand({.Multi = true});
    QPoint Centre;
    QSize Size;
    // Place and size are taken during the run, while the dialog is where the user sees it. Closing
    // the window directly counts as a cancel, as the last check shows.
    OnNextModal([&](QWidget *Modal) {
        Centre = Modal->frameGeometry().center();
        Size = Modal->size();
        Modal->close();
    });

    Dialog.exec();

    EXPECT_EQ(Size, QSize(664, 187));
    // A tolerance of one pixel is needed because centres are whole numbers and halving an odd
    // difference rounds.
    EXPECT_NEAR(Centre.x(), Host.frameGeometry().center().x(), 1);
    EXPECT_NEAR(Centre.y(), Host.frameGeometry().center().y(), 1);
    EXPECT_FALSE(Dialog.Accepted());
}

TEST_F(search_dialog, opens_centred_on_the_screen_without_an_active_window)
{
    // The test stands for a program with no window in front, so it first makes sure that no
    // earlier test has left one active.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    Hand({.Multi = false});
    QPoint Centre;
    OnNextModal([&](QWidget *Modal) {
        Centre = Modal->frameGeometry().center();
        QTest::keyClick(Modal, Qt::Key_Escape);
    });

    Dialog.exec();

    // The available area leaves out task bars and the like, so the centre is that of the usable
    // part of the screen.
    const QPoint ScreenCentre = Dialog.screen()->availableGeometry().center();
    EXPECT_NEAR(Centre.x(), ScreenCentre.x(), 1);
    EXPECT_NEAR(Centre.y(), ScreenCentre.y(), 1);
}

// The window system is told that the dialog stands for the window it opened over, so it keeps
// the two together. Minimised alone (the window system may offer that although the dialog asks
// for no such button), the dialog comes back when its owner is activated: the owner takes no
// input while the dialog runs, so it could not be used otherwise.
TEST_F(search_dialog, stands_for_its_owner_and_comes_back_when_the_owner_is_activated)
{
    QMainWindow Host;
    Host.setGeometry(100, 50, 800, 600);
    Host.show();
    Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Hand({.ItemIndex = NameField});
    OnNextModal([&Host](QWidget *Modal) {
        ASSERT_NE(Modal->windowHandle(), nullptr);
        // The transient parent is what Qt passes on to the window system as the owner. It is set
        // on the native window handle, which is why the handles are compared and not the widgets.
        EXPECT_EQ(Modal->windowHandle()->transientParent(), Host.windowHandle());

        Modal->setWindowState(Qt::WindowMinimized);
        Host.activateWindow();
        // Minimising and activating go through the window system and take a moment, so the end
        // state is waited for: the dialog is restored and active again though just its owner was
        // activated.
        EXPECT_TRUE(QTest::qWaitFor([Modal] { return !Modal->isMinimized() && Modal->isActiveWindow(); }));
        QTest::keyClick(Modal, Qt::Key_Escape);
    });

    Dialog.exec();

    EXPECT_FALSE(Dialog.Accepted());
    EXPECT_FALSE(Dialog.isVisible());
}

// ---- Errors reaching a handler ----------------------------------------------------------------

TEST_F(search_dialog, without_fields_the_index_error_is_shown_and_the_dialog_stays_open)
{
    TDataFields NoFields(nullptr);
    Dialog.SetDataFields(&NoFields);
    Open({.Multi = true});
    // Without fields neither box has an entry, so the position of the field is -1. That is the
    // index the error messages below name.
    EXPECT_EQ(FieldBox()->count(), 0);
    EXPECT_EQ(OperatorBox()->count(), 0);
    EXPECT_FALSE(RangeShown());

    Click("SpeedButton2");
    // An error thrown while a condition is built ends up as a message to the user. It must not
    // close the dialog or leave a half-made condition in the list.
    EXPECT_EQ(Messages.Texts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
    EXPECT_EQ(Dialog.Items().Count(), 0);
    EXPECT_TRUE(Dialog.isVisible());

    // In single mode OK builds a condition too and so meets the same error, which makes two
    // messages in all. As nothing was cancelled, Accepted stays true, but the result text is
    // empty.
    Click("cbMultiCondition");
    Click("bbOk");
    EXPECT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(Messages.Shown.back().Text, QStringLiteral("List index out of bounds (-1)"));
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_TRUE(Dialog.Accepted());
    EXPECT_TRUE(Dialog.ResultText().isEmpty());
}

} // namespace
