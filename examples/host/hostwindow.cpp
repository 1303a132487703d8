#include "hostwindow.h"

#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/application/guard.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace {

struct TSearchField {
    const char *FieldName;
    const char *DisplayLabel;
    TFieldType DataType;
};

// The columns of BaseStatement, in its order, as the dialog offers them.
constexpr TSearchField SearchFields[] = {
    {"Name", "姓名", ftString},
    {"Age", "年龄", ftInteger},
    {"Joined", "入职日期", ftDateTime},
};

} // namespace

THostWindow::THostWindow(QSqlDatabase Database, QWidget *Parent)
    : QWidget(Parent)
    , FDatabase(std::move(Database))
    , FSearchButton(new QPushButton(QStringLiteral("查询..."), this))
    , FTable(new QTableView(this))
    , FStatementLabel(new QLabel(this))
    , FModel(new QSqlQueryModel(this))
{
    setWindowTitle(QStringLiteral("Gleaner 示例 - "));
    resize(640, 360);
    FSearchButton->setObjectName(QStringLiteral("SearchButton"));
    FStatementLabel->setWordWrap(true);
    FStatementLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTable->setModel(FModel);
    FTable->horizontalHeader()->setStretchLastSection(true);

    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(FSearchButton, 0, Qt::AlignLeft);
    Layout->addWidget(FTable);
    Layout->addWidget(FStatementLabel);

    // Owned by the window, a form: the dialog's title begins with the window's title.
    FGleaner = new TGleaner(this);
    // Values are written as the database's engine reads them.
    if (const auto Dialect = DatabaseTypeOfDriver(FDatabase.driverName()))
        FGleaner->SetDatabaseType(*Dialect);
    // The searchable fields are listed here; with a TDataSet the host would set DataSet instead.
    for (const TSearchField &Field : SearchFields) {
        TDataField *Definition = FGleaner->DataFields()->Add();
        Definition->SetFieldName(QString::fromLatin1(Field.FieldName));
        Definition->SetDisplayLabel(QString::fromUtf8(Field.DisplayLabel));
        Definition->SetDataType(Field.DataType);
    }

    // No exception may leave a slot: the guard shows it in a message box instead.
    connect(FSearchButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { Search(); }); });
    ShowStatement(BaseStatement);
}

int THostWindow::RowCount() const
{
    while (FModel->canFetchMore())
        FModel->fetchMore();
    return FModel->rowCount();
}

void THostWindow::Search()
{
    if (!FGleaner->Execute())
        return;
    // The values the user typed are bound to the statement's placeholders, never part of its text.
    const TBoundCondition Bound = FGleaner->BoundSQL(BaseStatement);
    ShowStatement(Bound.SQLText, Bound.Values);
}

void THostWindow::ShowStatement(const QString &Statement, const QVariantList &Values)
{
    QSqlQuery Query(FDatabase);
    bool Ran = Query.prepare(Statement);
    for (const QVariant &Value : Values)
        Query.addBindValue(Value);
    Ran = Ran && Query.exec();
    if (!Ran)
        throw std::runtime_error(Query.lastError().text().toStdString());
    FModel->setQuery(std::move(Query));
    if (FModel->lastError().isValid())
        throw std::runtime_error(FModel->lastError().text().toStdString());
    for (int Column = 0; Column < FGleaner->DataFields()->Count(); ++Column)
        FModel->setHeaderData(Column, Qt::Horizontal, FGleaner->DataFields()->Items(Column)->DisplayLabel());
    FStatement = Statement;
    FValues = Values;
    QStringList Shown;
    for (const QVariant &Value : Values)
        Shown << Value.toString();
    FStatementLabel->setText(Values.isEmpty() ? Statement : Statement + QStringLiteral("\n") + Shown.join(QStringLiteral(" | ")));
}
