// The sample database of the demo: the table "CompanyInfo" (CompanyID, CompanyName, CreateName,
// CreateTime, EmployeeCount) filled with made-up Chinese companies. The rows follow from a seed,
// so the same seed gives the same rows on every machine. Used by the demo, which creates its
// SQLite file when it is missing, and by the generators of large test tables.
//
// Errors are std::runtime_error with the database's message (UTF-8).
#pragma once

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>

/// One row of the table.
struct TSampleCompany {
    QString CompanyID;
    QString CompanyName;
    QString CreateName;
    QDateTime CreateTime;
    int EmployeeCount = 0;

    friend bool operator==(const TSampleCompany &, const TSampleCompany &) = default;
};

/// The rows of the table, one after the other: row N (from 0) has CompanyID "C" followed by N + 1
/// in seven digits, so IDs are unique and sort in row order; the other columns follow from the
/// seed. About a third of the names hold "科技".
class TSampleCompanies {
public:
    explicit TSampleCompanies(quint32 Seed);
    TSampleCompany Next();

private:
    QRandomGenerator FRandom;
    int FNumber = 0;
};

/// The seed of the demo's database.
inline constexpr quint32 DefaultSampleSeed = 20050701;
/// How many rows the demo's database gets.
inline constexpr int DefaultSampleRowCount = 300;

/// Creates the table "CompanyInfo" in Database (SQLite or PostgreSQL), with the declared types
/// varchar(20) primary key, varchar(50), nvarchar(20), datetime and integer (for PostgreSQL
/// varchar and timestamp(0)).
void CreateSampleTable(QSqlDatabase Database);

/// Adds RowCount rows of TSampleCompanies(Seed) to the table, in one transaction through one
/// prepared statement; on an error nothing is added.
void FillSampleTable(QSqlDatabase Database, int RowCount, quint32 Seed);

/// Makes sure Database has the table "CompanyInfo"; when it has none, creates it with
/// DefaultSampleRowCount rows of the default seed and returns true. A table that is there is left
/// as it is (false).
bool EnsureSampleTable(QSqlDatabase Database);

/// Makes sure the SQLite database FileName exists; when it does not, creates it with the table
/// and DefaultSampleRowCount rows of the default seed and returns true. A file that exists is
/// left as it is (false). On an error no file is left behind.
bool EnsureSampleDatabaseFile(const QString &FileName);
