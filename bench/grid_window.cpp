// A reference for the demo's start: a minimal Qt Widgets window that shows what the demo's first
// screen shows, the first 100 sample rows under the five headings in a QTableWidget of the demo
// grid's size and in the demo window's font, without the component, the form file or the
// database. Once the table has been painted it prints "painted" on standard output and ends.
#include "demo/paintprobe.h"
#include "demo/sampledatabase.h"

#include <QApplication>
#include <QFont>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(696, 480);
    Window.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QTableWidget Table(100, 5, &Window);
    Table.setGeometry(32, 16, 617, 305);
    Table.setHorizontalHeaderLabels({QStringLiteral("公司编号"), QStringLiteral("公司名称"), QStringLiteral("创办人"),
                                     QStringLiteral("建立时间"), QStringLiteral("员工数量")});
    TSampleCompanies Companies(DefaultSampleSeed);
    for (int Row = 0; Row < Table.rowCount(); ++Row) {
        const TSampleCompany Company = Companies.Next();
        const QStringList Texts = {Company.CompanyID, Company.CompanyName, Company.CreateName,
                                   Company.CreateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                   QString::number(Company.EmployeeCount)};
        for (int Column = 0; Column < Texts.size(); ++Column)
            Table.setItem(Row, Column, new QTableWidgetItem(Texts[Column]));
    }
    ReportFirstPaint(*Table.viewport());
    Window.show();
    return QApplication::exec();
}
