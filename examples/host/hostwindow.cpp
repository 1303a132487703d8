#include "hostwindow.h"

#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/application/guard.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace Gleaner;

THostWindow::THostWindow(QSqlDatabase Database, QWidget *Parent)
    : QWidget(Parent)
    , FDatabase(std::move(Database))
    , FSearchButton(new QPushButton(QStringLiteral("查询..."), this))
    , FTable(new QTableView(this))
    , FStatementLabel(new QLabel(this))
    , FModel(new QSqlQueryModel(this))
    , FGleaner(new TGleaner(this)) // owned by the window, a form: the dialog's title begins with its title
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

    // The search: values written as the database's engine reads them, the columns of the table's
    // statement as the searchable fields, and every confirmed search shown with its values bound.
    if (const auto Dialect = DatabaseTypeOfDriver(FDatabase.driverName()))
        FGleaner->SetDatabaseType(*Dialect);
    FGleaner->ApplySearch(*FModel, BaseStatement, FDatabase);
    FGleaner->AddFieldsFrom(*FModel, {QStringLiteral("姓名"), QStringLiteral("年龄"), QStringLiteral("入职日期")});
    // No exception may leave a slot: the guard shows it in a message box instead.
    connect(FSearchButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { Search(); }); });
    ShowStatement();
}

QString THostWindow::Statement() const
{
    return FModel->query().lastQuery();
}

QVariantList THostWindow::Values() const
{
    return FModel->query().boundValues();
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
    FGleaner->ApplySearch(*FModel, BaseStatement, FDatabase);
    ShowStatement();
}

void THostWindow::ShowStatement()
{
    for (int Column = 0; Column < FGleaner->DataFields()->Count(); ++Column)
        FModel->setHeaderData(Column, Qt::Horizontal, FGleaner->DataFields()->Items(Column)->DisplayLabel());
    QStringList Shown;
    for (const QVariant &Value : Values())
        Shown << Value.toString();
    FStatementLabel->setText(Shown.isEmpty() ? Statement() : Statement() + u'\n' + Shown.join(QStringLiteral(" | ")));
}
