#include "demo/Unit1.h"

#include "gleaner/component/glRegister.h"
#include "gleaner/platform/application/focusmark_p.h"
#include "gleaner/platform/application/guard.h"
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/demoformtext.h"
#include "demo/demolayout.h"
#include "demo/demoqueries.h"
#include "ui_Unit1.h"

#include <QCoreApplication>
#include <QFile>
#include <QResizeEvent>
#include <QScreen>

using namespace Gleaner;

namespace {

const QString FormFileName = QStringLiteral(":/demo/Unit1.json");

// The leading ":" of the path means a Qt resource, so the file is looked up in the program and not
// on disk.
QByteArray FormFileText()
{
    QFile File(FormFileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EReadError(FormFileName + QStringLiteral(": cannot be opened: ") + File.errorString());
    return File.readAll();
}

template <class Component>
Component *Owned(const QObject *Owner, const char *Name)
{
    auto *Found = Owner->findChild<Component *>(QLatin1String(Name));
    if (Found == nullptr)
        throw EReadError(FormFileName
                         + QStringLiteral(": no %1 named '%2'")
                               .arg(QLatin1String(Component::staticMetaObject.className()), QLatin1String(Name)));
    return Found;
}

// The texts of the form file that the window shows, for the translation tools, which read no JSON.
[[maybe_unused]] constexpr const char *FormFileTexts[] = {
    QT_TRANSLATE_NOOP("Unit1.json", "快速查询---Brannock"),
    QT_TRANSLATE_NOOP("Unit1.json", "公司ID"),
    QT_TRANSLATE_NOOP("Unit1.json", "公司编号"),
    QT_TRANSLATE_NOOP("Unit1.json", "公司名称"),
    QT_TRANSLATE_NOOP("Unit1.json", "创办人"),
    QT_TRANSLATE_NOOP("Unit1.json", "建立时间"),
    QT_TRANSLATE_NOOP("Unit1.json", "员工数量"),
};

// The context must equal the one in the table above, or no translation is found. Without a
// translation Qt returns the source text, so the Chinese stays. The constructor calls this once
// per text, so translators have to be installed before the form is created.
QString Translated(const QString &FormFileText)
{
    return QCoreApplication::translate("Unit1.json", FormFileText.toUtf8().constData());
}

// The form's font, "MS Sans Serif" at 8 points on 96 pixels per inch, is Windows' bitmap face
// of 13-pixel lines whose average character is 5 pixels wide; the grid's column widths are
// chosen for it.
constexpr int DesignedCharWidth = 5;

} // namespace

TForm1::TForm1(const QString &ConnectionString, QWidget *Parent)
    : QWidget(Parent)
    , FUi(std::make_unique<Ui::TForm1>())
{
    FUi->setupUi(this);
    setMinimumSize(MinimumClientSize);
    move(292, 202);
    DBGrid1 = FUi->DBGrid1;
    Button1 = FUi->Button1;
    Memo1 = FUi->Memo1;
    Button2 = FUi->Button2;
    for (QPushButton *Button : {Button1, Button2})
        Button->setStyle(FocusMarkStyle());

    RegisterGleanerClasses();
    const QByteArray Text = FormFileText();
    ReadFormText(ConnectionString.isEmpty()
                     ? Text
                     : WithConnectionString(Text, FormFileName, QStringLiteral("ADODataSet1"), ConnectionString),
                 FormFileName, this);
    ADODataSet1 = Owned<TSqlDataSet>(this, "ADODataSet1");
    DataSource1 = Owned<TDataSource>(this, "DataSource1");
    Gleaner1 = Owned<TGleaner>(this, "Gleaner1");
    // The form file stores the Access dialect; the database the dataset opens reads its own.
    if (const auto Dialect = DatabaseTypeOfDriver(ParseConnectionString(ADODataSet1->ConnectionString()).Driver))
        Gleaner1->SetDatabaseType(*Dialect);
    ADODataSet1CompanyID = Owned<TStringField>(ADODataSet1, "ADODataSet1CompanyID");
    ADODataSet1CompanyName = Owned<TStringField>(ADODataSet1, "ADODataSet1CompanyName");
    ADODataSet1CreateName = Owned<TWideStringField>(ADODataSet1, "ADODataSet1CreateName");
    ADODataSet1CreateTime = Owned<TDateTimeField>(ADODataSet1, "ADODataSet1CreateTime");
    ADODataSet1EmployeeCount = Owned<TIntegerField>(ADODataSet1, "ADODataSet1EmployeeCount");

    // The form file holds the Chinese texts; shown in another language, they are translated.
    Gleaner1->SetCaption(Translated(Gleaner1->Caption()));
    for (int Index = 0; Index < Gleaner1->DataFields()->Count(); ++Index) {
        TDataField *Definition = Gleaner1->DataFields()->Items(Index);
        Definition->SetDisplayLabel(Translated(Definition->DisplayLabel()));
    }
    for (TField *Field : {static_cast<TField *>(ADODataSet1CompanyID), static_cast<TField *>(ADODataSet1CompanyName),
                          static_cast<TField *>(ADODataSet1CreateName), static_cast<TField *>(ADODataSet1CreateTime),
                          static_cast<TField *>(ADODataSet1EmployeeCount)})
        Field->SetDisplayLabel(Translated(Field->DisplayLabel()));

    // Widths in pixels of the designed font; the first and the last column follow their fields'
    // display widths.
    DBGrid1->SetDesignedCharWidth(DesignedCharWidth);
    DBGrid1->SetColumns({{QStringLiteral("CompanyID"), std::nullopt},
                         {QStringLiteral("CompanyName"), 113},
                         {QStringLiteral("CreateName"), 124},
                         {QStringLiteral("CreateTime"), 112},
                         {QStringLiteral("EmployeeCount"), std::nullopt}});
    DBGrid1->SetDataSource(DataSource1);

    connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
}

TForm1::~TForm1() = default;

void TForm1::setVisible(bool Visible)
{
    if (Visible && !FPlaced) {
        FPlaced = true;
        PlaceOnScreen();
    }
    QWidget::setVisible(Visible);
}

// Runs before the window exists for the window system, while a move still places the frame. The
// frame the window system will draw is not known yet: the designed one stands for it.
void TForm1::PlaceOnScreen()
{
    const QMargins Frame = DesignedFrame;
    const QRect Outer(pos(), size().grownBy(Frame));
    const QRect Placed = PlacedOnScreen(Outer, screen()->availableGeometry());
    if (Placed == Outer)
        return;
    resize(Placed.size().shrunkBy(Frame));
    move(Placed.topLeft());
}

void TForm1::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    const TDemoPlaces Places = DemoPlaces(Event->size());
    DBGrid1->setGeometry(Places.Grid);
    Memo1->setGeometry(Places.Memo);
    Button1->setGeometry(Places.Button1);
    Button2->setGeometry(Places.Button2);
}

void TForm1::Button1Click()
{
    // When Execute returns false, the rows and the log stay as they are.
    if (!Gleaner1->Execute())
        return;
    RunAndLog(ConditionStatement(Gleaner1->QueryCondition()));
}

void TForm1::Button2Click()
{
    const QString Statement = Gleaner1->GetSQL(BaseStatement);
    // An empty statement must stop here, since RunAndLog would close the dataset and lose the
    // current rows.
    if (Statement.isEmpty())
        return;
    RunAndLog(Statement);
}

// The text is changed between Close and Open, so Open runs the new statement. If Open throws, the
// log line is skipped and the memo lists only statements that opened.
void TForm1::RunAndLog(const QString &Statement)
{
    ADODataSet1->Close();
    ADODataSet1->SetCommandText(Statement);
    ADODataSet1->Open();
    // In one go: the memo lays itself out again once, not once per line.
    Memo1->appendPlainText(QueryLogLines(Gleaner1->QueryCondition(), Statement).join(u'\n'));
}
