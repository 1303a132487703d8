// The engines' own client libraries, loaded when first needed rather than linked into every
// program: a host then loads only the client of the engine it uses (libpq and the MariaDB client
// bring TLS, Kerberos and LDAP with them, whose loading and symbol binding cost a program's start
// more than its window does). They are loaded under the names the Qt SQL drivers load them by,
// so that a native handle of a connection meets the copy of the library that made it.
#pragma once

#include <libpq-fe.h>
#include <mysql.h>
#include <sqlite3.h>

namespace Gleaner {

/// The functions of SQLite's library that the data layer calls on the driver's handles.
struct TSqliteClient {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_close) close;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_column_count) column_count;
    decltype(&::sqlite3_column_decltype) column_decltype;
    decltype(&::sqlite3_stmt_readonly) stmt_readonly;
    decltype(&::sqlite3_progress_handler) progress_handler;
    decltype(&::sqlite3_busy_handler) busy_handler;
    decltype(&::sqlite3_busy_timeout) busy_timeout;
    decltype(&::sqlite3_interrupt) interrupt;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_column_int) column_int;
    decltype(&::sqlite3_table_column_metadata) table_column_metadata;
};

/// The functions of libpq that the data layer calls on the driver's handles.
struct TPostgresClient {
    decltype(&::PQprepare) prepare;
    decltype(&::PQdescribePrepared) describePrepared;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQnfields) nfields;
    decltype(&::PQclear) clear;
    decltype(&::PQconndefaults) conndefaults;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQgetCancel) getCancel;
    decltype(&::PQcancel) cancel;
    decltype(&::PQfreeCancel) freeCancel;
    decltype(&::PQsocket) socket;
    decltype(&::PQparameterStatus) parameterStatus;
};

/// The functions of the MariaDB client library that the data layer calls on the driver's handles.
struct TMySqlClient {
    decltype(&::mysql_error) error;
    decltype(&::mysql_stmt_init) stmt_init;
    decltype(&::mysql_stmt_prepare) stmt_prepare;
    decltype(&::mysql_stmt_error) stmt_error;
    decltype(&::mysql_stmt_result_metadata) stmt_result_metadata;
    decltype(&::mysql_stmt_close) stmt_close;
    decltype(&::mysql_num_fields) num_fields;
    decltype(&::mysql_fetch_fields) fetch_fields;
    decltype(&::mysql_free_result) free_result;
    decltype(&::mariadb_get_charset_by_nr) get_charset_by_nr;
    decltype(&::mysql_thread_id) thread_id;
    decltype(&::mysql_get_socket) get_socket;
};

/// The engine's client library, loaded on the first call and kept loaded. EDatabaseError when it
/// cannot be loaded or lacks one of the functions.
const TSqliteClient &SqliteClient();
const TPostgresClient &PostgresClient();
const TMySqlClient &MySqlClient();

} // namespace Gleaner
