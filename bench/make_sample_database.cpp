// Writes the demo's table CompanyInfo with a given number of sample rows, into an SQLite file or
// onto a server, for the benchmarks that run the demo over large tables:
//
//   gleaner_make_sample_database FILE ROWS         an SQLite file, replaced
//   gleaner_make_sample_database --postgres ROWS   the table on the PostgreSQL server and database
//                                                  that libpq's variables (PGHOST, ...) name, replaced
//   gleaner_make_sample_database --mariadb ROWS    the table in the database gleaner_test of the MariaDB
//                                                  server on the socket GLEANER_BENCH_MARIADB names, as
//                                                  the user gleaner, replaced
//
// The rows are the demo's own sample rows (demo/sampledatabase.h, default seed); CompanyID is the
// primary key, so the table is indexed on it. Exit code 1 on an error.
#include "demo/sampledatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

void Execute(QSqlDatabase &Database, const QString &Statement)
{
    QSqlQuery Query(Database);
    if (!Query.exec(Statement))
        throw std::runtime_error((Statement + u": "_s + Query.lastError().text()).toStdString());
}

void Write(const QString &FileName, int RowCount)
{
    const QString Building = FileName + u".part"_s;
    QFile::remove(Building);
    {
        QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        Database.setDatabaseName(Building);
        if (!Database.open())
            throw std::runtime_error(
                (u"Cannot create "_s + Building + u": "_s + Database.lastError().text()).toStdString());
        // A file being built from scratch needs no journal: on a failure it is thrown away.
        Execute(Database, QStringLiteral("pragma journal_mode = off"));
        Execute(Database, QStringLiteral("pragma synchronous = off"));
        CreateSampleTable(Database);
        FillSampleTable(Database, RowCount, DefaultSampleSeed);
        Execute(Database, QStringLiteral("analyze"));
        Database.close();
    }
    QSqlDatabase::removeDatabase(QLatin1StringView(QSqlDatabase::defaultConnection));
    QFile::remove(FileName);
    if (!QFile::rename(Building, FileName))
        throw std::runtime_error((u"Cannot rename "_s + Building + u" to "_s + FileName).toStdString());
}

// Replaces the table on the server that Database names, not yet open.
void WriteServer(QSqlDatabase Database, const QString &Analyze, int RowCount)
{
    if (!Database.open())
        throw std::runtime_error((u"Cannot connect to the server: "_s + Database.lastError().text()).toStdString());
    Execute(Database, QStringLiteral("drop table if exists CompanyInfo"));
    CreateSampleTable(Database);
    FillSampleTable(Database, RowCount, DefaultSampleSeed);
    Execute(Database, Analyze);
    Database.close();
}

void WritePostgres(int RowCount)
{
    // No host, database or user given: libpq takes them from its variables.
    WriteServer(QSqlDatabase::addDatabase(QStringLiteral("QPSQL")), QStringLiteral("analyze CompanyInfo"), RowCount);
    QSqlDatabase::removeDatabase(QLatin1StringView(QSqlDatabase::defaultConnection));
}

void WriteMariaDb(int RowCount)
{
    const QString Socket = qEnvironmentVariable("GLEANER_BENCH_MARIADB");
    if (Socket.isEmpty())
        throw std::runtime_error("GLEANER_BENCH_MARIADB does not name the server's socket");
    {
        QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
        Database.setDatabaseName(QStringLiteral("gleaner_test"));
        Database.setUserName(QStringLiteral("gleaner"));
        Database.setConnectOptions(u"UNIX_SOCKET="_s + Socket);
        WriteServer(Database, QStringLiteral("analyze table CompanyInfo"), RowCount);
    }
    QSqlDatabase::removeDatabase(QLatin1StringView(QSqlDatabase::defaultConnection));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments();
    bool IsNumber = false;
    const int RowCount = Arguments.size() == 3 ? Arguments[2].toInt(&IsNumber) : 0;
    if (!IsNumber || RowCount < 0) {
        std::fprintf(stderr, "usage: gleaner_make_sample_database FILE|--postgres|--mariadb ROWS\n");
        return 2;
    }
    const bool ToServer = Arguments[1] == u"--postgres" || Arguments[1] == u"--mariadb";
    try {
        if (Arguments[1] == u"--postgres")
            WritePostgres(RowCount);
        else if (Arguments[1] == u"--mariadb")
            WriteMariaDb(RowCount);
        else
            Write(Arguments[1], RowCount);
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "gleaner_make_sample_database: %s\n", Error.what());
        if (!ToServer)
            QFile::remove(Arguments[1] + u".part"_s);
        return 1;
    }
    return 0;
}
