// The client library's own handle of an open Qt SQL connection (sqlite3*, PGconn*, MYSQL*), for
// what the Qt drivers do not offer: checking a statement without running it, stopping one.
#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace Gleaner {

/// The handle of Database's driver when it is one of the structure TypeName names ("sqlite3*",
/// "pg_conn*", "st_mysql*") and the connection is open; else none.
template <typename T>
T *NativeHandle(const QSqlDatabase &Database, const char *TypeName)
{
    const QVariant Handle = Database.driver() != nullptr ? Database.driver()->handle() : QVariant();
    if (!Handle.isValid() || qstrcmp(Handle.typeName(), TypeName) != 0)
        return nullptr;
    return *static_cast<T *const *>(Handle.constData());
}

} // namespace Gleaner
