/*
 * Opens the example's SQLite database and, when the Staff table is missing, creates it and inserts
 * a fixed set of rows, turning database errors into exceptions.
 */
#include "staffdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace {

struct TStaffRow {
    const char *Name;
    int Age;
    const char *Joined;
};

// The names are read as UTF-8 because some are Chinese; the dates are plain ASCII. Both "O'" names
// serve searches for text with a quote.
constexpr TStaffRow StaffRows[] = {
    {"O'Brien", 34, "2019-03-01 09:00:00"}, {"O'Neil", 41, "2015-07-15 09:00:00"}, {"Smith", 29, "2021-01-10 09:00:00"},
    {"张伟", 38, "2012-09-03 09:00:00"},    {"李娜", 25, "2023-05-22 09:00:00"},   {"王芳", 45, "2010-11-30 09:00:00"},
};

void Run(QSqlQuery &Query)
{
    if (!Query.exec())
        throw std::runtime_error(Query.lastError().text().toStdString());
}

} // namespace

QSqlDatabase OpenStaffDatabase(const QString &FileName)
{
    // Without a connection name this becomes the default connection, and the returned handle
    // refers to it.
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    Database.setDatabaseName(FileName);
    if (!Database.open())
        throw std::runtime_error(Database.lastError().text().toStdString());
    // An existing table is kept with whatever rows it has, so reopening a file adds no duplicates.
    if (Database.tables().contains(QStringLiteral("Staff")))
        return Database;

    QSqlQuery Query(Database);
    Query.prepare(QStringLiteral("create table Staff (Name varchar(40), Age integer, Joined datetime)"));
    Run(Query);
    // Values are bound, never spliced: the example's own statements need no quoting rules.
    Query.prepare(QStringLiteral("insert into Staff (Name, Age, Joined) values (?, ?, ?)"));
    // The insert is prepared once; each pass replaces all three bound values before running it
    // again.
    for (const TStaffRow &Row : StaffRows) {
        Query.bindValue(0, QString::fromUtf8(Row.Name));
        Query.bindValue(1, Row.Age);
        Query.bindValue(2, QString::fromLatin1(Row.Joined));
        Run(Query);
    }
    return Database;
}
