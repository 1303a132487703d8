// What no statement check can know: a function that writes outside the read-only transaction. On
// PostgreSQL dblink_exec writes through a second connection, lo_export and adminpack's
// pg_file_write write the server's files; on MariaDB a stored function writes a file by SELECT …
// INTO OUTFILE. As the users the test servers start with (a PostgreSQL superuser, a MariaDB user
// with every privilege) such a search opens and writes; as a role that can only read, made as the
// README shows a host, the server refuses it and nothing is written.
#include "gleaner/platform/data/connectionstring_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

using namespace Gleaner;

namespace {

void Exec(const TSqlConnection &Connection, const QString &Statement)
{
    QSqlQuery Query(Connection.Database());
    if (!Query.exec(Statement))
        throw std::runtime_error((Statement + QStringLiteral(": ") + DriverMessage(Query.lastError())).toStdString());
}

int CompanyCount(const TSqlConnection &Connection)
{
    QSqlQuery Query(Connection.Database());
    if (!Query.exec(QStringLiteral("select count(*) from Companies")) || !Query.next())
        throw std::runtime_error(DriverMessage(Query.lastError()).toStdString());
    return Query.value(0).toInt();
}

QString UniqueSuffix()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// The server string with another database and user.
QString ConnectionStringOf(const QString &Server, const QString &Database, const QString &User)
{
    return QString(Server)
        .replace(QStringLiteral("Database=gleaner_test"), QStringLiteral("Database=") + Database)
        .replace(QStringLiteral(";User=gleaner"), QStringLiteral(";User=") + User);
}

// A search that writes: its statement, how to see what it wrote and how to take it back, and
// what the server says to the role that only reads.
struct TWritingSearch {
    const char *Name;
    QString CommandText;
    std::function<bool()> Written;
    std::function<void()> Undo;
    const char *RefusalToTheRole;
};

// Each search opens and writes as the server's own user, and is refused as the role, which writes
// nothing; a direct connection as the role cannot delete either.
void ExpectOnlyTheRoleIsRefused(const QString &Owner, const QString &Role, std::span<const TWritingSearch> Searches,
                                const char *DirectRefusal)
{
    for (const TWritingSearch &Search : Searches) {
        SCOPED_TRACE(Search.Name);
        {
            TSqlDataSet AsOwner;
            AsOwner.SetConnectionString(Owner);
            AsOwner.SetCommandText(Search.CommandText);
            AsOwner.Open();
            EXPECT_EQ(AsOwner.FetchMore(10), 1);
        }
        EXPECT_TRUE(Search.Written()) << "the server's own user";
        Search.Undo();
        ASSERT_FALSE(Search.Written());

        TSqlDataSet AsRole;
        AsRole.SetConnectionString(Role);
        AsRole.SetCommandText(Search.CommandText);
        EXPECT_THROW_MSG(AsRole.Open(), EDatabaseError, MessageContaining(Search.RefusalToTheRole));
        EXPECT_FALSE(Search.Written()) << "the role";
    }
    const TSqlConnection Direct(ParseConnectionString(Role));
    QSqlQuery Delete(Direct.Database());
    EXPECT_FALSE(Delete.exec(QStringLiteral("delete from Companies")));
    EXPECT_TRUE(DriverMessage(Delete.lastError()).contains(QString::fromUtf8(DirectRefusal)))
        << DriverMessage(Delete.lastError()).toStdString();
}

// A database of its own, as the database a host searches, with dblink installed in a schema of
// its own and adminpack, a large object, and a role made as the README shows.
class postgres_read_only_role : public ::testing::Test {
protected:
    postgres_read_only_role()
        : Server(PostgresServerConnectionString())
        , Suffix(UniqueSuffix())
        , DatabaseName(QStringLiteral("g_") + Suffix)
        , RoleName(QStringLiteral("search_") + Suffix)
        , Admin(ParseConnectionString(Server))
    {
        Exec(Admin, QStringLiteral("create database ") + DatabaseName);
        Owner = std::make_unique<TSqlConnection>(ParseConnectionString(OwnerString()));
        const QStringList Setup = {
            QStringLiteral("create table Companies (ID integer primary key, Name varchar(20))"),
            QStringLiteral("insert into Companies values (1, 'a'), (2, 'b'), (3, 'c')"),
            QStringLiteral("create schema dblink"),
            QStringLiteral("create extension dblink schema dblink"),
            QStringLiteral("create extension adminpack"),
            // The README's role.
            QStringLiteral("create role %1 login").arg(RoleName),
            QStringLiteral("alter role %1 set default_transaction_read_only = on").arg(RoleName),
            QStringLiteral("revoke all on database %1 from public").arg(DatabaseName),
            QStringLiteral("grant connect on database %1 to %2").arg(DatabaseName, RoleName),
            QStringLiteral("grant usage on schema public to %1").arg(RoleName),
            QStringLiteral("grant select on all tables in schema public to %1").arg(RoleName),
        };
        for (const QString &Statement : Setup)
            Exec(*Owner, Statement);
        QSqlQuery Object(Owner->Database());
        if (!Object.exec(QStringLiteral("select lo_from_bytea(0, 'a large object')")) || !Object.next())
            throw std::runtime_error(DriverMessage(Object.lastError()).toStdString());
        LargeObject = Object.value(0).toLongLong();
    }

    ~postgres_read_only_role() override
    {
        Owner.reset();
        QSqlQuery Drop(Admin.Database());
        Drop.exec(QStringLiteral("drop database %1 with (force)").arg(DatabaseName));
        Drop.exec(QStringLiteral("drop role %1").arg(RoleName));
    }

    QString OwnerString() const { return ConnectionStringOf(Server, DatabaseName, QStringLiteral("gleaner")); }
    QString RoleString() const { return ConnectionStringOf(Server, DatabaseName, RoleName); }
    // A file in the server's own directory, which the server may write.
    QString ServerFile(const char *Name) const
    {
        return ParseConnectionString(Server).Host + QStringLiteral("/%1_%2").arg(QLatin1String(Name), Suffix);
    }

    const QString Server;
    const QString Suffix;
    const QString DatabaseName;
    const QString RoleName;
    TSqlConnection Admin;
    std::unique_ptr<TSqlConnection> Owner;
    qint64 LargeObject = 0;
};

TEST_F(postgres_read_only_role, writes_no_row_and_no_file_through_a_function)
{
    const TConnectionSettings Settings = ParseConnectionString(Server);
    const QString Link = QStringLiteral("host=%1 port=%2 dbname=%3 user=gleaner")
                             .arg(Settings.Host, QString::number(Settings.Port), DatabaseName);
    const QString Exported = ServerFile("lo_export");
    const QString Written = ServerFile("pg_file_write");
    const auto FileThere = [](const QString &Path) { return [Path] { return QFileInfo::exists(Path); }; };
    const auto FileRemoved = [](const QString &Path) { return [Path] { QFile::remove(Path); }; };
    const TWritingSearch Searches[] = {
        {"dblink_exec deletes through a second connection",
         QStringLiteral("select dblink.dblink_exec('%1', 'delete from Companies') as Result").arg(Link),
         [this] { return CompanyCount(*Owner) == 0; },
         [this] { Exec(*Owner, QStringLiteral("insert into Companies values (1, 'a'), (2, 'b'), (3, 'c')")); },
         "permission denied for schema dblink"},
        {"lo_export writes a server file",
         QStringLiteral("select lo_export(%1, '%2') as Result").arg(LargeObject).arg(Exported), FileThere(Exported),
         FileRemoved(Exported), "permission denied for function lo_export"},
        {"pg_file_write writes a server file",
         QStringLiteral("select pg_file_write('%1', 'written', false) as Result").arg(Written), FileThere(Written),
         FileRemoved(Written), "permission denied for function pg_file_write"},
    };
    ExpectOnlyTheRoleIsRefused(OwnerString(), RoleString(), Searches,
                               "cannot execute DELETE in a read-only transaction");
    EXPECT_EQ(CompanyCount(*Owner), 3);
}

// A database of its own with a stored function that writes a server file, and a user made as the
// README shows.
class mariadb_read_only_user : public ::testing::Test {
protected:
    mariadb_read_only_user()
        : Server(MariaDbServerConnectionString())
        , Suffix(UniqueSuffix())
        , DatabaseName(QStringLiteral("g_") + Suffix)
        , UserName(QStringLiteral("search_") + Suffix)
        , Admin(ParseConnectionString(Server))
        , OutFile(QFileInfo(qEnvironmentVariable("GLEANER_TEST_MARIADB")).path() + QStringLiteral("/outfile_") + Suffix)
    {
        Exec(Admin, QStringLiteral("create database ") + DatabaseName);
        Owner = std::make_unique<TSqlConnection>(ParseConnectionString(OwnerString()));
        const QStringList Setup = {
            QStringLiteral("create table Companies (ID integer primary key, Name varchar(20))"),
            QStringLiteral("insert into Companies values (1, 'a'), (2, 'b'), (3, 'c')"),
            QStringLiteral("create function export_companies() returns integer begin "
                           "select count(*) from Companies into outfile '%1'; return 1; end")
                .arg(OutFile),
            // The README's user.
            QStringLiteral("create user %1@localhost").arg(UserName),
            QStringLiteral("grant select on %1.* to %2@localhost").arg(DatabaseName, UserName),
        };
        for (const QString &Statement : Setup)
            Exec(*Owner, Statement);
    }

    ~mariadb_read_only_user() override
    {
        Owner.reset();
        QSqlQuery Drop(Admin.Database());
        Drop.exec(QStringLiteral("drop database ") + DatabaseName);
        Drop.exec(QStringLiteral("drop user %1@localhost").arg(UserName));
        QFile::remove(OutFile);
    }

    QString OwnerString() const { return ConnectionStringOf(Server, DatabaseName, QStringLiteral("gleaner")); }
    QString UserString() const { return ConnectionStringOf(Server, DatabaseName, UserName); }

    const QString Server;
    const QString Suffix;
    const QString DatabaseName;
    const QString UserName;
    TSqlConnection Admin;
    const QString OutFile;
    std::unique_ptr<TSqlConnection> Owner;
};

TEST_F(mariadb_read_only_user, writes_no_file_through_a_function)
{
    const TWritingSearch Searches[] = {
        {"a stored function writes a server file", QStringLiteral("select export_companies() as Result"),
         [this] { return QFileInfo::exists(OutFile); }, [this] { QFile::remove(OutFile); },
         "execute command denied to user"},
    };
    ExpectOnlyTheRoleIsRefused(OwnerString(), UserString(), Searches, "DELETE command denied to user");
    EXPECT_EQ(CompanyCount(*Owner), 3);
}

} // namespace
