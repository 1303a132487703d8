// How the columns of a query result become dataset fields: the field type and size that a
// column's declared SQL type stands for (SQLite keeps the declaration, such as "datetime" or
// "nvarchar(40)", and reports it through sqlite3_column_decltype), or else the type that the Qt
// SQL driver gives the column.
#pragma once

#include "gleaner/platform/data/fieldtypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QSqlDatabase;
class QSqlField;
class QSqlQuery;

namespace Gleaner {

/// The field type of a column and, for texts, its declared length (0 when none is known).
struct TColumnType {
    TFieldType DataType = ftUnknown;
    int Size = 0;

    friend bool operator==(const TColumnType &, const TColumnType &) = default;
};

/// The type a declared SQL type stands for, without regard to letter case and blanks:
/// char/character ftFixedChar, varchar and other 8-bit texts ftString, nchar/nvarchar/ntext and
/// text/clob ftWideString, integers by width (ftSmallint, ftInteger, ftLargeint), real/double/
/// float ftFloat, numeric/decimal ftBCD, money ftCurrency, bool ftBoolean, date ftDate, time
/// ftTime, datetime/timestamp ftDateTime, blob ftBlob, uuid/guid ftGuid. Other names follow
/// SQLite's rules of affinity (INT, CHAR/CLOB/TEXT, BLOB, REAL/FLOA/DOUB, else numeric).
/// ftUnknown for an empty declaration. Size is the length in parentheses of a text type.
TColumnType ColumnTypeOfDeclaration(const QString &Declared);

/// The type a column has by the Qt type the driver reports: texts ftWideString with the
/// driver's length, integers by width, doubles ftFloat, dates, times, date-times, Booleans,
/// byte arrays ftBlob, anything else ftUnknown.
TColumnType ColumnTypeOfField(const QSqlField &Field);

/// The declared types of the result columns of Query (empty for a column that is an
/// expression) when the SQLite driver ran it; an empty list for every other driver.
QStringList SqliteDeclaredTypes(const QSqlQuery &Query);

/// What the MariaDB/MySQL client library says of the result columns of Query where the Qt type
/// misleads, one item per column (ftUnknown where the Qt type is right), when the MySQL driver
/// ran it; an empty list for every other driver. Texts get their length in characters (the
/// driver reports bytes), long texts (TEXT, which the library reports as a blob) none, and a
/// TINYINT(1), the engines' BOOLEAN, is ftBoolean.
QList<TColumnType> MySqlColumnTypes(const QSqlQuery &Query);

/// One column of a result: its name and its type.
struct TSqlColumn {
    QString Name;
    TColumnType Type;

    friend bool operator==(const TSqlColumn &, const TSqlColumn &) = default;
};

/// The columns of Query's result, in order: each with the type of its declaration where SQLite
/// keeps one, else the type the MariaDB/MySQL client library
/// gives where the Qt type misleads, else the type the driver reports. Empty for a query without a result.
std::vector<TSqlColumn> ResultColumns(const QSqlQuery &Query);
/// The columns of Table on Database as a statement selecting all of them reports them (no row is
/// read). Table is written as the driver quotes an identifier unless it is quoted already.
/// EDatabaseError with the driver's message when the table cannot be read.
std::vector<TSqlColumn> TableColumns(const QSqlDatabase &Database, const QString &Table);

} // namespace Gleaner
