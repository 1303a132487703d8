// The example's window: a table over the "Staff" table and a button that lets the user search
// it with a TGleaner created in code. The button's work runs through the platform guard, so an
// error is shown in a message box and the window stays open.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace Gleaner {
class TGleaner;
}

class THostWindow : public QWidget {
    Q_OBJECT
public:
    /// The statement every search starts from; the condition goes in front of its "order by".
    static inline const QString BaseStatement = QStringLiteral("select Name, Age, Joined from Staff order by Name");

    /// Shows every row of the table in Database, which stays open while the window lives.
    explicit THostWindow(QSqlDatabase Database, QWidget *Parent = nullptr);

    /// The search component, owned by the window.
    Gleaner::TGleaner *Gleaner() const { return FGleaner; }
    /// The statement the table shows: BaseStatement until a search is confirmed, then with the
    /// condition's "?" placeholders.
    QString Statement() const;
    /// The values bound to the placeholders of Statement, in order.
    QVariantList Values() const;
    /// The rows of that statement, all read.
    int RowCount() const;

    /// What the button does: runs the condition dialog and shows what the statement selects, the
    /// typed values bound to its placeholders in the dialect of the database's driver. A
    /// cancelled search changes nothing; a statement the database refuses raises EDatabaseError
    /// with the database's message, and the table stays as it was.
    void Search();

private:
    void ShowStatement();

    QSqlDatabase FDatabase;
    QPushButton *FSearchButton;
    QTableView *FTable;
    QLabel *FStatementLabel;
    QSqlQueryModel *FModel;
    Gleaner::TGleaner *FGleaner;
};
