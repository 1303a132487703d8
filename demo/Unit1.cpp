#include "demo/Unit1.h"

#include "gleaner/component/glRegister.h"
#include "gleaner/platform/application/guard.h"
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/demoformtext.h"
#include "demo/demoqueries.h"
#include "ui_Unit1.h"

#include <QCoreApplication>
#include <QFile>

using namespace Gleaner;

namespace {

const QString FormFileName = QStringLiteral(":/demo/Unit1.json");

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

QString Translated(const QString &FormFileText)
{
    return QCoreApplication::translate("Unit1.json", FormFileText.toUtf8().constData());
}

} // namespace

TForm1::TForm1(const QString &ConnectionString, QWidget *Parent)
    : QWidget(Parent)
    , FUi(std::make_unique<Ui::TForm1>())
{
    FUi->setupUi(this);
    move(292, 202);
    DBGrid1 = FUi->DBGrid1;
    Button1 = FUi->Button1;
    Memo1 = FUi->Memo1;
    Button2 = FUi->Button2;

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

    // Widths in pixels; the first and the last column follow their fields' display widths.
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

void TForm1::Button1Click()
{
    if (!Gleaner1->Execute())
        return;
    RunAndLog(ConditionStatement(Gleaner1->QueryCondition()));
}

void TForm1::Button2Click()
{
    const QString Statement = Gleaner1->GetSQL(BaseStatement);
    if (Statement.isEmpty())
        return;
    RunAndLog(Statement);
}

void TForm1::RunAndLog(const QString &Statement)
{
    ADODataSet1->Close();
    ADODataSet1->SetCommandText(Statement);
    ADODataSet1->Open();
    // In one go: the memo lays itself out again once, not once per line.
    Memo1->appendPlainText(QueryLogLines(Gleaner1->QueryCondition(), Statement).join(u'\n'));
}
