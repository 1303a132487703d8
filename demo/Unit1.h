// The demo's main window: a grid over the table CompanyInfo, two buttons that search through the
// component, one building the statement itself from the condition, the other letting the
// component splice the condition into a base statement, and a log of every search.
#pragma once

#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/data/field.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/views/datasource.h"
#include "gleaner/platform/views/dbgrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <memory>

using namespace Gleaner;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// The window with its controls (Unit1.ui) and its components (the form file Unit1.json,
    /// compiled in), the dataset open on its statement. ConnectionString, when not empty,
    /// replaces the stored one (the SQLite file GleanerTest.db in the working directory). An
    /// error while the components are read or the dataset opens passes to the caller, and no
    /// window is left.
    explicit TForm1(const QString &ConnectionString = QString(), QWidget *Parent = nullptr);
    ~TForm1() override;

    // What the window owns, in the order it declares it.
    TSqlDataSet *ADODataSet1 = nullptr;
    TDataSource *DataSource1 = nullptr;
    TDBGrid *DBGrid1 = nullptr;
    TGleaner *Gleaner1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TStringField *ADODataSet1CompanyID = nullptr;
    TStringField *ADODataSet1CompanyName = nullptr;
    TWideStringField *ADODataSet1CreateName = nullptr;
    TDateTimeField *ADODataSet1CreateTime = nullptr;
    TIntegerField *ADODataSet1EmployeeCount = nullptr;
    QPushButton *Button2 = nullptr;

    /// "查询一": runs the dialog and, when confirmed, the statement built around the condition.
    void Button1Click();
    /// "查询二": runs the dialog through GetSQL and, when confirmed, the spliced statement.
    void Button2Click();

    /// The first time it is shown, the window is put wholly on the screen it opens on: where
    /// the form places it when it fits there, else moved, and made smaller when it must be.
    void setVisible(bool Visible) override;

protected:
    /// The controls follow the window's size (DemoPlaces).
    void resizeEvent(QResizeEvent *Event) override;

private:
    void RunAndLog(const QString &Statement);
    void PlaceOnScreen();

    std::unique_ptr<Ui::TForm1> FUi;
    bool FPlaced = false;
};
