/*
 * Builds tables of function pointers into the SQLite, libpq and MariaDB client libraries at run
 * time. Each accessor keeps its table in a function-local static: the first call opens the
 * library, looks up the functions by name and copies the filled table into the static, and later
 * calls return the same reference. A library or function that is missing ends the first call with
 * EDatabaseError, so callers get a complete table or none.
 */
#include "gleaner/platform/data/clientlibraries_p.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <dlfcn.h>

namespace Gleaner {

namespace {

// The library under its run-time name: the copy in the process when a driver has loaded it
// already. Never unloaded again, since the handles it made may outlive the driver.
void *LoadedLibrary(const char *Name)
{
    // RTLD_NOW binds the library's symbols here, so an unresolved one shows as a null result
    // instead of ending the program at some later call. RTLD_LOCAL does not offer the symbols to
    // libraries loaded afterwards; this code reaches them through the returned handle.
    void *Library = dlopen(Name, RTLD_NOW | RTLD_LOCAL);
    // dlerror() describes the latest failure and clears it when read, so it is read once, before
    // any other dl call.
    if (Library == nullptr)
        throw EDatabaseError(QStringLiteral("The client library %1 cannot be loaded: %2")
                                 .arg(QLatin1StringView(Name), QString::fromLocal8Bit(dlerror())));
    return Library;
}

// TFunction is deduced from the table member, so the cast gives the looked-up address that
// member's signature. Nothing checks that Name belongs to the member: a mismatched pair compiles
// and fails only when called.
template <typename TFunction>
void Resolve(void *Library, const char *Name, TFunction &Function)
{
    Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
    if (Function == nullptr)
        throw EDatabaseError(
            QStringLiteral("The engine's client library has no function %1").arg(QLatin1StringView(Name)));
}

} // namespace

// A failed look-up throws out of the static's initialization, so the next call looks again.
const TSqliteClient &SqliteClient()
{
    // The language lets one thread run this initialization while others arriving meanwhile wait
    // for it, so the first call needs no lock.
    static const TSqliteClient Client = [] {
        void *Library = LoadedLibrary("libsqlite3.so.0");
        // The braces set the members to null. A member added to the struct needs its own Resolve
        // line here, or it stays null and calling it crashes.
        TSqliteClient Found{};
        Resolve(Library, "sqlite3_open_v2", Found.open_v2);
        Resolve(Library, "sqlite3_close", Found.close);
        Resolve(Library, "sqlite3_prepare_v2", Found.prepare_v2);
        Resolve(Library, "sqlite3_finalize", Found.finalize);
        Resolve(Library, "sqlite3_errmsg", Found.errmsg);
        Resolve(Library, "sqlite3_column_count", Found.column_count);
        Resolve(Library, "sqlite3_column_decltype", Found.column_decltype);
        Resolve(Library, "sqlite3_stmt_readonly", Found.stmt_readonly);
        Resolve(Library, "sqlite3_progress_handler", Found.progress_handler);
        Resolve(Library, "sqlite3_busy_handler", Found.busy_handler);
        Resolve(Library, "sqlite3_busy_timeout", Found.busy_timeout);
        Resolve(Library, "sqlite3_interrupt", Found.interrupt);
        Resolve(Library, "sqlite3_step", Found.step);
        Resolve(Library, "sqlite3_column_int", Found.column_int);
        Resolve(Library, "sqlite3_table_column_metadata", Found.table_column_metadata);
        return Found;
    }();
    return Client;
}

const TPostgresClient &PostgresClient()
{
    static const TPostgresClient Client = [] {
        // The number at the end is the library's binary interface version; the signatures come
        // from the libpq header at build time, so the two have to agree.
        void *Library = LoadedLibrary("libpq.so.5");
        TPostgresClient Found{};
        Resolve(Library, "PQprepare", Found.prepare);
        Resolve(Library, "PQdescribePrepared", Found.describePrepared);
        Resolve(Library, "PQresultStatus", Found.resultStatus);
        Resolve(Library, "PQresultErrorField", Found.resultErrorField);
        Resolve(Library, "PQerrorMessage", Found.errorMessage);
        Resolve(Library, "PQnfields", Found.nfields);
        Resolve(Library, "PQclear", Found.clear);
        Resolve(Library, "PQconndefaults", Found.conndefaults);
        Resolve(Library, "PQconninfoFree", Found.conninfoFree);
        Resolve(Library, "PQconninfoParse", Found.conninfoParse);
        Resolve(Library, "PQfreemem", Found.freemem);
        Resolve(Library, "PQgetCancel", Found.getCancel);
        Resolve(Library, "PQcancel", Found.cancel);
        Resolve(Library, "PQfreeCancel", Found.freeCancel);
        Resolve(Library, "PQsocket", Found.socket);
        Resolve(Library, "PQparameterStatus", Found.parameterStatus);
        return Found;
    }();
    return Client;
}

const TMySqlClient &MySqlClient()
{
    static const TMySqlClient Client = [] {
        void *Library = LoadedLibrary("libmariadb.so.3");
        TMySqlClient Found{};
        Resolve(Library, "mysql_error", Found.error);
        Resolve(Library, "mysql_stmt_init", Found.stmt_init);
        Resolve(Library, "mysql_stmt_prepare", Found.stmt_prepare);
        Resolve(Library, "mysql_stmt_error", Found.stmt_error);
        Resolve(Library, "mysql_stmt_result_metadata", Found.stmt_result_metadata);
        Resolve(Library, "mysql_stmt_close", Found.stmt_close);
        Resolve(Library, "mysql_num_fields", Found.num_fields);
        Resolve(Library, "mysql_fetch_fields", Found.fetch_fields);
        Resolve(Library, "mysql_free_result", Found.free_result);
        // This function is MariaDB's own, unlike the mysql_ names around it. Since one failed
        // look-up rejects the whole table, a client library without it cannot stand in here.
        Resolve(Library, "mariadb_get_charset_by_nr", Found.get_charset_by_nr);
        Resolve(Library, "mysql_thread_id", Found.thread_id);
        Resolve(Library, "mysql_get_socket", Found.get_socket);
        return Found;
    }();
    return Client;
}

} // namespace Gleaner
