// The example's own data: a SQLite file with the table "Staff" (Name, Age, Joined) and a few
// rows, two of them with a quote in the name.
#pragma once

#include <QSqlDatabase>
#include <QString>

/// Opens the SQLite file FileName as Qt SQL's default connection, creating it when missing, and
/// fills the table "Staff" when the file does not hold it yet. std::runtime_error with the
/// database's message when that fails.
QSqlDatabase OpenStaffDatabase(const QString &FileName);
