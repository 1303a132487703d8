// The component and the demo in English: the translation a host installs with one call turns
// every text of the dialog, its messages and the demo window into English, the captions fit
// their controls, and the SQL text stays what it is in Chinese. The whole program runs with the
// English translation installed, as an English host would.
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/component/glTranslation.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/Unit1.h"
#include "demo/demolanguage.h"
#include "demo/sampledatabase.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/modal.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// Installs the English translations once for the whole program.
class EnglishEnvironment : public ::testing::Environment {
public:
    // Googletest calls this inside RUN_ALL_TESTS, before the first test body, so each dialog and
    // window built in the tests below finds the translations in place.
    void SetUp() override { InstallDemoTranslators(English); }
};

// Only the side effect of the initializer matters: it registers the environment before main runs.
// Googletest takes ownership of the object, so nothing here deletes it.
const auto *const Installed = ::testing::AddGlobalTestEnvironment(new EnglishEnvironment);

// How much wider than Control its caption is, in pixels; 0 or less when it fits. Labels need
// their text, buttons their picture and text within their frame, boxes their widest entry within
// the field beside the arrow.
int Overflow(QWidget *Control)
{
    QStyle *Style = Control->style();
    if (auto *Label = qobject_cast<QLabel *>(Control))
        return Label->fontMetrics().horizontalAdvance(Label->text()) - Label->width();
    if (auto *Button = qobject_cast<QPushButton *>(Control)) {
        // The ampersand only marks the mnemonic and is not drawn, so "&Search" is measured as
        // "Search".
        const QString Text = QString(Button->text()).remove(u'&');
        // Margin and frame are there on the left and the right; a margin of 6 and a frame of 2
        // would take 16 pixels.
        const int Margins = 2
                            * (Style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, Button)
                               + Style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Button));
        const int Picture = Button->icon().isNull() ? 0 : Button->iconSize().width() + 4;
        return Picture + Button->fontMetrics().horizontalAdvance(Text) + Margins - Button->width();
    }
    if (auto *Box = qobject_cast<QComboBox *>(Control)) {
        // The style works out the edit field from the option's rectangle, so the option has to
        // take over the box's real size and state first.
        QStyleOptionComboBox Option;
        Option.initFrom(Box);
        const int Field =
            Style->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, Box).width();
        // Each entry counts, not just the current one, since the user can pick another later. A
        // box without entries gives 0 minus the field width and so passes as fitting.
        int Widest = 0;
        for (int Entry = 0; Entry < Box->count(); ++Entry)
            Widest = std::max(Widest, Box->fontMetrics().horizontalAdvance(Box->itemText(Entry)));
        return Widest - Field;
    }
    // Check boxes and flat tool buttons: their size hint is their box or picture and their text.
    return Control->sizeHint().width() - Control->width();
}

// Looks the controls up by name and expects no positive overflow from any of them. The check is an
// EXPECT, so one caption that is too wide does not hide the next.
void ExpectFits(QWidget *Window, std::initializer_list<const char *> Names)
{
    for (const char *Name : Names) {
        SCOPED_TRACE(Name);
        // Asking for a plain QWidget lets one list mix labels, buttons and boxes; Overflow finds
        // out the real class itself.
        QWidget *Control = FindControl<QWidget>(Window, Name);
        // The message quotes the caption. A combo box has no "text" property, so there only the
        // traced name tells which control failed.
        EXPECT_LE(Overflow(Control), 0) << Control->property("text").toString().toStdString();
    }
}

// The column headings of a view fit their columns.
void ExpectHeadingsFit(const QHeaderView *Header)
{
    const int Margin = 2 * Header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Header);
    for (int Section = 0; Section < Header->count(); ++Section) {
        // The heading comes from the header's model, so the same check serves the dialog's tree
        // and the demo window's grid.
        const QString Heading = Header->model()->headerData(Section, Qt::Horizontal).toString();
        SCOPED_TRACE(Heading.toStdString());
        EXPECT_LE(Header->fontMetrics().horizontalAdvance(Heading) + Margin, Header->sectionSize(Section));
    }
}

// Holds an open dialog over one text field and one integer field. Members are destroyed in reverse
// order, so the dialog goes before the field list whose address it was given, and the recorder
// goes last.
class english_dialog : public ::testing::Test {
protected:
    english_dialog()
    {
        // This field names its table and the next one does not, so the SQL test sees both forms:
        // CompanyInfo.CompanyName and the bare EmployeeCount.
        TDataField *Name = Fields.Add();
        Name->SetTableName(QStringLiteral("CompanyInfo"));
        Name->SetFieldName(QStringLiteral("CompanyName"));
        Name->SetDisplayLabel(QStringLiteral("Company name"));
        Name->SetDataType(ftString);
        TDataField *Count = Fields.Add();
        Count->SetFieldName(QStringLiteral("EmployeeCount"));
        Count->SetDisplayLabel(QStringLiteral("Employees"));
        // The integer type is what makes the dialog refuse the word "many" and compare with 10 and
        // 20 without quotes.
        Count->SetDataType(ftInteger);
        Dialog.SetDataFields(&Fields);
        Dialog.SetDateQuote(QStringLiteral("'"));
        Dialog.SetSaveCondition(true);
        // Starting in multi mode is what lets a click on bbOk with no condition added bring up the
        // "no condition" message.
        Dialog.SetState({.ItemIndex = -1, .ConditionIndex = -1, .MultiCondition = true});
        // Shown rather than run modally, so the constructor returns and each test drives the open
        // dialog itself.
        Dialog.show();
    }

    // Reads the caption through the property system, which works for labels and buttons alike. The
    // mnemonic's ampersand is still in it.
    QString Text(const char *Name) { return FindControl<QWidget>(&Dialog, Name)->property("text").toString(); }

    TMessageRecorder Messages;
    TDataFields Fields{nullptr};
    TfSearchDlg Dialog;
};

TEST(english_translation, is_installed_for_english_and_needed_for_no_chinese)
{
    // The language decides, not the country: British English is accepted although the program
    // itself runs with the United States locale. German is refused and does not fall back to
    // English.
    EXPECT_TRUE(InstallGleanerTranslator(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_FALSE(InstallGleanerTranslator(QLocale(QLocale::Chinese, QLocale::China)));
    EXPECT_FALSE(InstallGleanerTranslator(QLocale(QLocale::German, QLocale::Germany)));
    // Read after the two refused calls, so it also shows that they leave the English texts in
    // force.
    EXPECT_EQ(TGleaner().Caption(), QStringLiteral("Quick search---Brannock"));
}

TEST_F(english_dialog, every_text_is_english)
{
    const struct {
        const char *Control;
        const char *Text;
    } Texts[] = {
        {"Label1", "Field"},
        {"Label3", "Operator"},
        {"Label2", "Value"},
        {"bbOk", "&Search"},
        {"bbCancel", "&Cancel"},
        {"SpeedButton1", "Add \"o&r\""},
        {"SpeedButton2", "Add \"&and\""},
        {"SpeedButton3", "&Delete"},
        {"cbMultiCondition", "Multiple"},
    };
    for (const auto &Expected : Texts)
        EXPECT_EQ(Text(Expected.Control), QString::fromUtf8(Expected.Text)) << Expected.Control;
    for (const char *Button : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        SCOPED_TRACE(Button);
        const auto *Control = FindControl<QToolButton>(&Dialog, Button);
        // The expected text is built from the button's real shortcut in native notation, because
        // the way keys are written differs between platforms.
        EXPECT_EQ(Control->toolTip(),
                  QStringLiteral("Shortcut: ") + Control->shortcut().toString(QKeySequence::NativeText));
    }
    EXPECT_EQ(FindControl<QWidget>(&Dialog, "SpeedButton3")->accessibleName(), QStringLiteral("Delete condition"));
    EXPECT_EQ(FindControl<QWidget>(&Dialog, "dtCompare")->toolTip(), QStringLiteral("Press Enter to search"));
    EXPECT_EQ(FindControl<QWidget>(&Dialog, "dtRange1")->accessibleName(), QStringLiteral("Value (from)"));

    QStringList Operators;
    auto *OperatorBox = FindControl<QComboBox>(&Dialog, "cbCondition");
    for (int Entry = 0; Entry < OperatorBox->count(); ++Entry)
        Operators << OperatorBox->itemText(Entry);
    // List equality covers number and order too, so a missing, extra or moved operator fails as
    // well as an untranslated one.
    EXPECT_EQ(Operators, (QStringList{"Contains", "Equals", "Range", "Not equal", "Lacks", "Above", "At least", "Below",
                                      "At most", "Starts with", "Ends with"}));
    const QTreeWidgetItem *Header = FindControl<QTreeWidget>(&Dialog, "ListView1")->headerItem();
    EXPECT_EQ((QStringList{Header->text(0), Header->text(1), Header->text(2), Header->text(3)}),
              (QStringList{"Join", "Field", "Operator", "Value"}));

    ClickControl(&Dialog, "bbOk"); // multi mode with no condition
    EXPECT_EQ(Messages.Texts(), QStringList{QStringLiteral("There is no condition to search for")});
    PickField(&Dialog, QStringLiteral("Employees"));
    TypeInto(&Dialog, "dtCompare", QStringLiteral("many"));
    ClickControl(&Dialog, "SpeedButton2");
    // One message came from bbOk and one from SpeedButton2. The test must stop here on any other
    // count, since back() needs a list that is not empty.
    ASSERT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(Messages.Shown.back().Text, QStringLiteral("The value is not a valid integer"));
    EXPECT_EQ(Messages.Shown.back().Title, QStringLiteral("Conversion error"));
}

TEST_F(english_dialog, every_caption_fits_its_control)
{
    ExpectFits(&Dialog, {"Label1", "Label2", "Label3", "cbCompItem", "cbCondition", "bbOk", "bbCancel", "SpeedButton1",
                         "SpeedButton2", "SpeedButton3", "cbMultiCondition"});
    ExpectHeadingsFit(FindControl<QTreeWidget>(&Dialog, "ListView1")->header());
}

// The key a caption suggests: its underlined letter, or else its first.
QKeySequence SuggestedKey(const QString &Caption)
{
    // An underlined letter gives Alt plus that letter, so "&Search" gives Alt+S; a caption without
    // one gives an empty sequence.
    const QKeySequence Mnemonic = QKeySequence::mnemonic(Caption);
    if (!Mnemonic.isEmpty())
        return Mnemonic;
    const QString Shown = Caption.trimmed();
    // Built in the same Alt form as a mnemonic, so the two compare equal: "Field" suggests Alt+F.
    // An empty caption suggests nothing, and an empty sequence is never put among the keys it is
    // compared with.
    return Shown.isEmpty() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + Shown.front().toUpper());
}

// A user reads a caption's key off its underlined letter, or guesses its first: no caption may
// point at the key of another control, and a control with a key shows that one.
TEST_F(english_dialog, no_caption_suggests_the_key_of_another_control)
{
    // The keys of bbOk and bbCancel are read from their captions, while the SpeedButtons report
    // the shortcut really set, which their captions must then match.
    const struct {
        const char *Control;
        QKeySequence Key; // empty: the control has none
    } Controls[] = {
        {"bbOk", QKeySequence::mnemonic(Text("bbOk"))},
        {"bbCancel", QKeySequence::mnemonic(Text("bbCancel"))},
        {"SpeedButton1", FindControl<QToolButton>(&Dialog, "SpeedButton1")->shortcut()},
        {"SpeedButton2", FindControl<QToolButton>(&Dialog, "SpeedButton2")->shortcut()},
        {"SpeedButton3", FindControl<QToolButton>(&Dialog, "SpeedButton3")->shortcut()},
        {"cbMultiCondition", {}},
        {"Label1", {}},
        {"Label2", {}},
        {"Label3", {}},
    };
    QList<QKeySequence> Keys;
    for (const auto &Control : Controls)
        if (!Control.Key.isEmpty())
            Keys << Control.Key;
    // A button that lost its key would otherwise be treated as a control without one, so the count
    // pins all five.
    ASSERT_EQ(Keys.size(), 5);
    for (const auto &Control : Controls) {
        SCOPED_TRACE(Control.Control);
        // For example, "Operator" suggests Alt+O, which is no one's key, while the caption Add
        // "o&r" suggests Alt+R and has to find exactly that on SpeedButton1.
        const QKeySequence Suggested = SuggestedKey(Text(Control.Control));
        if (Control.Key.isEmpty())
            EXPECT_FALSE(Keys.contains(Suggested)) << Suggested.toString().toStdString();
        else
            EXPECT_EQ(Suggested, Control.Key) << Suggested.toString().toStdString();
    }
}

// The conditions read the same as in Chinese: only what the user sees is translated.
TEST_F(english_dialog, the_sql_text_does_not_change_with_the_language)
{
    PickField(&Dialog, QStringLiteral("Company name"));
    PickOperator(&Dialog, QStringLiteral("Contains"));
    TypeInto(&Dialog, "dtCompare", QStringLiteral("科技"));
    // This button adds with "and", yet the SQL expected below starts with blanks in that place,
    // since nothing stands before the first condition.
    ClickControl(&Dialog, "SpeedButton2");
    PickField(&Dialog, QStringLiteral("Employees"));
    PickOperator(&Dialog, QStringLiteral("Range"));
    TypeInto(&Dialog, "dtRange1", QStringLiteral("10"));
    TypeInto(&Dialog, "dtRange2", QStringLiteral("20"));
    ClickControl(&Dialog, "SpeedButton1");
    ClickControl(&Dialog, "bbOk");
    // The range from 10 to 20 turns into two comparisons joined by "and", and the "or" comes from
    // SpeedButton1. The blanks are compared too, so a change in spacing fails here.
    EXPECT_EQ(Dialog.ResultText(),
              QStringLiteral(
                  "   (CompanyInfo.CompanyName like '%科技%')   or  (EmployeeCount >= 10) and (EmployeeCount <= 20) "));
    ASSERT_EQ(Dialog.Items().Count(), 2);
    // Items count from 0, so 1 is the range condition. Disp holds the display texts, which do
    // follow the language, unlike the SQL above.
    EXPECT_EQ(Dialog.Items().Items(1).Disp.Logic, QStringLiteral("or"));
    EXPECT_EQ(Dialog.Items().Items(1).Disp.Relation, QStringLiteral("Range"));
    EXPECT_EQ(Dialog.Items().Items(1).Disp.CompValue, QStringLiteral("between 10 and 20"));
}

TEST(english_demo, the_window_and_its_form_file_texts_are_english_and_fit)
{
    TTestDatabase Database(SQLite);
    CreateSampleTable(Database.Database());
    FillSampleTable(Database.Database(), DefaultSampleRowCount, DefaultSampleSeed);
    // The window gets only the connection string, so the table has to be created and filled before
    // it is built.
    TForm1 Form(Database.ConnectionString());
    Form.show();
    EXPECT_EQ(Form.Button1->text(), QStringLiteral("Search 1"));
    EXPECT_EQ(Form.Button2->text(), QStringLiteral("Search 2"));
    EXPECT_EQ(Form.Gleaner1->Caption(), QStringLiteral("Quick search---Brannock"));
    EXPECT_EQ(Form.Gleaner1->DataFields()->Items(0)->DisplayLabel(), QStringLiteral("Company ID"));
    QStringList Headings;
    // The headings are texts of their own: the first reads "Company no." while the component's
    // first field reads "Company ID".
    for (int Column = 0; Column < Form.DBGrid1->GridModel()->columnCount(); ++Column)
        Headings << Form.DBGrid1->GridModel()->headerData(Column, Qt::Horizontal).toString();
    EXPECT_EQ(Headings, (QStringList{"Company no.", "Company name", "Founder", "Founded", "Employees"}));
    ExpectFits(&Form, {"Button1", "Button2"});
    ExpectHeadingsFit(Form.DBGrid1->horizontalHeader());
}

TEST(english_wait, the_progress_dialog_of_a_long_search_is_english)
{
    // Declared before the dataset, so it is destroyed after it.
    const TTestDatabase Database(SQLite);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    // X counts from 1 up to 1000000000000 and no row has X = 0, so the query stays busy without
    // delivering a row until it is cancelled.
    DataSet.SetCommandText(QStringLiteral("with recursive C(X) as (select 1 union all select X + 1 from C "
                                          "where X < 1000000000000) select X from C where X = 0"));
    QString Label;
    QString Button;
    // Has to be set up before Open, which does not return until the dialog has been dealt with.
    OnNextModal([&](QWidget *Modal) {
        auto *Progress = qobject_cast<QProgressDialog *>(Modal);
        ASSERT_NE(Progress, nullptr);
        Label = Progress->labelText();
        auto *Cancel = Progress->findChild<QPushButton *>();
        ASSERT_NE(Cancel, nullptr);
        // The text is read before the click, because the click ends the dialog.
        Button = Cancel->text();
        QTest::mouseClick(Cancel, Qt::LeftButton);
    });
    // A cancelled search leaves Open by an exception. Had no dialog appeared, both strings would
    // still be empty and the checks below would fail.
    EXPECT_THROW(DataSet.Open(), EDatabaseError);
    EXPECT_EQ(Label, QStringLiteral("Searching…"));
    EXPECT_EQ(Button, QStringLiteral("Cancel"));
}

} // namespace
