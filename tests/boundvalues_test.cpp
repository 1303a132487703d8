// Bound values reach the engine as values, never as SQL. Qt's PostgreSQL driver writes them into
// an EXECUTE statement escaped by the standard_conforming_strings it found when it connected: a
// session that turned the setting since is refused before anything runs, through ApplySearch and
// through a dataset's bound Open, and a session that holds the setting it connected with, at
// whatever level it was set, runs the search and finds the hostile value as text. A canary table
// shows that nothing of the value ran.
#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/nonconformingdatabase.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

// A value that, written into '...' without its backslash doubled while backslashes escape,
// closes the literal and deletes the canary's rows.
const QString Hostile = QStringLiteral("\\'); delete from canary; --");

// The hostile value searched for with 包含.
const QByteArray ContainsHostile = R"({"format": "gleaner-search", "version": 1, "multiCondition": false,
    "choice": {"field": null, "operator": 0, "compare": "", "range1": "", "range2": ""},
    "conditions": [
      {"field": {"table": "", "name": "name", "type": "ftString"}, "operator": 0,
       "values": ["\\'); delete from canary; --"]}
    ]})";

const QString Base = QStringLiteral("select id from r order by id");

QString TurnedMessage(const char *Now, const char *AtConnect)
{
    return QStringLiteral("standard_conforming_strings is %1 on this connection, but it was %2 when Qt's "
                          "PostgreSQL driver connected, and the driver writes bound values by that: nothing was "
                          "run (set it back to %2, or connect again)")
        .arg(QLatin1String(Now), QLatin1String(AtConnect));
}

void Exec(const QSqlDatabase &Database, const QString &Statement)
{
    QSqlQuery Query(Database);
    ASSERT_TRUE(Query.exec(Statement)) << Statement.toStdString() << ": " << Query.lastError().text().toStdString();
}

QString Scalar(const QSqlDatabase &Database, const QString &Statement)
{
    QSqlQuery Query(Database);
    if (!Query.exec(Statement) || !Query.next())
        return QStringLiteral("failed: ") + Query.lastError().text();
    return Query.value(0).toString();
}

// The table searched, with the hostile value in row 2, and the canary.
void CreateTables(const QSqlDatabase &Database)
{
    Exec(Database, QStringLiteral("create table r (id integer, name varchar(60))"));
    Exec(Database, QStringLiteral("create table canary (id integer)"));
    Exec(Database, QStringLiteral("insert into canary values (1), (2), (3)"));
    QSqlQuery Insert(Database);
    ASSERT_TRUE(Insert.prepare(QStringLiteral("insert into r values (?, ?)")));
    for (const auto &[Id, Name] :
         {std::pair{1, QStringLiteral("plain")}, std::pair{2, Hostile}, std::pair{3, QStringLiteral("a\\b")}}) {
        Insert.addBindValue(Id);
        Insert.addBindValue(Name);
        ASSERT_TRUE(Insert.exec()) << Insert.lastError().text().toStdString();
    }
}

QList<int> IdsIn(QSqlQueryModel &Model)
{
    QList<int> Ids;
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Ids << Model.data(Model.index(Row, 0)).toInt();
    return Ids;
}

// A connection of its own to the database of Connection's settings, with Options added to its
// libpq options, closed and removed with it.
class TOwnConnection {
public:
    TOwnConnection(const QSqlDatabase &Like, const QString &MoreOptions = {})
        : FName(QStringLiteral("own-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        FDatabase = QSqlDatabase::cloneDatabase(Like, FName);
        if (!MoreOptions.isEmpty()) {
            QStringList Options = FDatabase.connectOptions().split(u';', Qt::SkipEmptyParts);
            for (QString &Option : Options) {
                if (Option.startsWith(QStringLiteral("options=")))
                    Option = QStringLiteral("options='") + Option.mid(8) + u' ' + MoreOptions + u'\'';
            }
            FDatabase.setConnectOptions(Options.join(u';'));
        }
        if (!FDatabase.open())
            throw std::runtime_error(FDatabase.lastError().text().toStdString());
    }
    ~TOwnConnection()
    {
        FDatabase.close();
        FDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
    const QSqlDatabase &Database() const { return FDatabase; }

private:
    QString FName;
    QSqlDatabase FDatabase;
};

class bound_values_on_postgres : public ::testing::Test {
protected:
    bound_values_on_postgres()
        : Postgres(PostgreSQL)
    {
        CreateTables(Postgres.Database());
        Gleaner.SetDatabaseType(PostgreSQL);
        Gleaner.AddFieldsFrom(Postgres.Database(), QStringLiteral("r"));
        Gleaner.ReadSearch(ContainsHostile);
    }

    // The search on Connection finds the hostile value as text, and the canary keeps its rows.
    void ExpectFoundAsText(const QSqlDatabase &Connection)
    {
        QSqlQueryModel Model;
        Gleaner.ApplySearch(Model, Base, Connection);
        EXPECT_EQ(IdsIn(Model), QList<int>{2});
        EXPECT_EQ(Scalar(Connection, QStringLiteral("select count(*) from canary")), QStringLiteral("3"));
    }

    // The search on Connection is refused with Message; the model keeps its rows and the canary
    // its own.
    void ExpectRefused(const QSqlDatabase &Connection, const QString &Message)
    {
        QSqlQueryModel Model;
        Model.setQuery(QStringLiteral("select 7"), Connection);
        EXPECT_THROW_MSG(Gleaner.ApplySearch(Model, Base, Connection), EDatabaseError, Message);
        EXPECT_EQ(IdsIn(Model), QList<int>{7});
        EXPECT_EQ(Scalar(Connection, QStringLiteral("select count(*) from canary")), QStringLiteral("3"));
    }

    TTestDatabase Postgres;
    TGleaner Gleaner;
};

TEST_F(bound_values_on_postgres, a_session_that_turned_standard_conforming_strings_off_is_refused)
{
    const TOwnConnection Host(Postgres.Database());
    ExpectFoundAsText(Host.Database());
    const struct {
        const char *Name;
        const char *Turn;
        const char *Back;
    } Ways[] = {
        {"SET", "set standard_conforming_strings = off", "set standard_conforming_strings = on"},
        {"set_config()", "select set_config('standard_conforming_strings', 'off', false)",
         "select set_config('standard_conforming_strings', 'on', false)"},
        {"SET LOCAL in an open transaction", "begin; set local standard_conforming_strings = off", "rollback"},
    };
    for (const auto &Way : Ways) {
        SCOPED_TRACE(Way.Name);
        Exec(Host.Database(), QString::fromLatin1(Way.Turn));
        ASSERT_EQ(Scalar(Host.Database(), QStringLiteral("show standard_conforming_strings")), QStringLiteral("off"));
        ExpectRefused(Host.Database(), TurnedMessage("off", "on"));
        // Set back, the search runs again.
        Exec(Host.Database(), QString::fromLatin1(Way.Back));
        ExpectFoundAsText(Host.Database());
    }
}

TEST_F(bound_values_on_postgres, a_session_that_connected_with_the_setting_off_runs_until_it_turns_it_on)
{
    const TOwnConnection Host(Postgres.Database(),
                              QStringLiteral("-cstandard_conforming_strings=off -cescape_string_warning=off"));
    ASSERT_EQ(Scalar(Host.Database(), QStringLiteral("show standard_conforming_strings")), QStringLiteral("off"));
    ExpectFoundAsText(Host.Database());
    Exec(Host.Database(), QStringLiteral("set standard_conforming_strings = on"));
    ExpectRefused(Host.Database(), TurnedMessage("on", "off"));
}

TEST_F(bound_values_on_postgres, a_search_without_values_runs_whatever_the_setting)
{
    const TOwnConnection Host(Postgres.Database());
    Exec(Host.Database(), QStringLiteral("set standard_conforming_strings = off"));
    TGleaner Unconfirmed;
    QSqlQueryModel Model;
    Unconfirmed.ApplySearch(Model, Base, Host.Database());
    EXPECT_EQ(IdsIn(Model), (QList<int>{1, 2, 3}));
    // The base statement's own values are bound values too.
    EXPECT_THROW_MSG(Unconfirmed.ApplySearch(Model, QStringLiteral("select id from r where id <> ? order by id"),
                                             Host.Database(), {1}),
                     EDatabaseError, TurnedMessage("off", "on"));
}

TEST_F(bound_values_on_postgres, a_database_set_to_nonstandard_strings_runs_searches_that_find_the_value_as_text)
{
    const TNonconformingDatabase Nonconforming;
    const TSqlConnection Host(ParseConnectionString(Nonconforming.ConnectionString()));
    ASSERT_EQ(Scalar(Host.Database(), QStringLiteral("show standard_conforming_strings")), QStringLiteral("off"));
    CreateTables(Host.Database());
    ExpectFoundAsText(Host.Database());

    // A dataset's own connection starts with the database's setting, which its driver then reads.
    const TBoundCondition Bound = Gleaner.BoundSQL(Base);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Nonconforming.ConnectionString());
    DataSet.SetCommandText(Bound.SQLText);
    DataSet.SetBoundValues(Bound.Values);
    DataSet.Open();
    DataSet.FetchMore(10);
    ASSERT_EQ(DataSet.FetchedRowCount(), 1);
    EXPECT_EQ(DataSet.Value(0, DataSet.FieldByName(QStringLiteral("id"))).toInt(), 2);
    DataSet.Close();
    EXPECT_EQ(Scalar(Host.Database(), QStringLiteral("select count(*) from canary")), QStringLiteral("3"));

    // Turned on in the session, the setting is no longer the driver's.
    Exec(Host.Database(), QStringLiteral("set standard_conforming_strings = on"));
    ExpectRefused(Host.Database(), TurnedMessage("on", "off"));
}

// The other engines take bound values apart from the statement, whatever their modes say.
TEST(bound_values_elsewhere, bound_values_stay_values_on_sqlite_and_mariadb)
{
    for (const TDatabaseType Engine : {SQLite, MySQL}) {
        SCOPED_TRACE(EngineName(Engine));
        const TTestDatabase Database(Engine);
        CreateTables(Database.Database());
        if (Engine == MySQL)
            Exec(Database.Database(), QStringLiteral("set sql_mode = 'NO_BACKSLASH_ESCAPES'"));
        TGleaner Gleaner;
        Gleaner.SetDatabaseType(Engine);
        Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("r"));
        Gleaner.ReadSearch(ContainsHostile);
        QSqlQueryModel Model;
        Gleaner.ApplySearch(Model, Base, Database.Database());
        EXPECT_EQ(IdsIn(Model), QList<int>{2});
        EXPECT_EQ(Database.Scalar(QStringLiteral("select count(*) from canary")).toInt(), 3);
    }
}

} // namespace
