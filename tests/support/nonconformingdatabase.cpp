/*
 * Creates a randomly named database through a connection to the server's own test database, and
 * keeps that connection in FServer for the drop at the end. The object must outlive the sessions
 * that use its connection string.
 */
#include "nonconformingdatabase.h"

#include "testdatabases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

using namespace Gleaner;

TNonconformingDatabase::TNonconformingDatabase()
    : FName(QStringLiteral("scs_") + QUuid::createUuid().toString(QUuid::Id128).left(16))
{
    const QString Server = PostgresServerConnectionString();
    FServer = std::make_unique<TSqlConnection>(ParseConnectionString(Server));
    // The settings are stored with the database and reach sessions started later, so they come
    // before anyone connects to it.
    for (const QString &Statement : {QStringLiteral("create database %1"),
                                     QStringLiteral("alter database %1 set standard_conforming_strings = off"),
                                     QStringLiteral("alter database %1 set escape_string_warning = off")}) {
        QSqlQuery Query(FServer->Database());
        if (!Query.exec(Statement.arg(FName)))
            throw std::runtime_error(Statement.arg(FName).toStdString() + ": "
                                     + DriverMessage(Query.lastError()).toStdString());
    }
    FConnectionString = QString(Server).replace(QStringLiteral("Database=gleaner_test"),
                                                QStringLiteral("Database=") + FName);
}

TNonconformingDatabase::~TNonconformingDatabase()
{
    QSqlQuery Query(FServer->Database());
    // PostgreSQL refuses to drop a database in use; force ends the sessions still on it.
    Query.exec(QStringLiteral("drop database %1 with (force)").arg(FName));
}
