/*
 * Works out a dataset field type and a text length for the columns of a query result.
 * ResultColumns asks up to three sources for each column, the declaration SQLite keeps, the
 * metadata of the MariaDB/MySQL client library and the type Qt reports, and takes the first answer
 * that is not ftUnknown. Here ftUnknown therefore means that the next source decides. TableColumns
 * obtains a result without rows for a table and sends it down the same path.
 */
#include "gleaner/platform/data/sqlcolumntypes_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <array>
#include <utility>

namespace Gleaner {

namespace {

// Names are compared whole with a declaration already in lower case and with single blanks, so an
// entry with a capital or a double blank would not match. The array's size has to grow with a new
// entry.
const std::array<std::pair<const char *, TFieldType>, 44> DeclaredTypeNames = {{
    {"char", ftFixedChar},
    {"character", ftFixedChar},
    {"varchar", ftString},
    {"varchar2", ftString},
    {"character varying", ftString},
    {"varying character", ftString},
    {"string", ftString},
    {"nchar", ftWideString},
    {"national char", ftWideString},
    {"national character", ftWideString},
    {"native character", ftWideString},
    {"nvarchar", ftWideString},
    {"nvarchar2", ftWideString},
    {"national varchar", ftWideString},
    {"national character varying", ftWideString},
    {"ntext", ftWideString},
    {"text", ftWideString},
    {"clob", ftWideString},
    {"tinyint", ftSmallint},
    {"smallint", ftSmallint},
    {"int2", ftSmallint},
    {"int", ftInteger},
    {"integer", ftInteger},
    {"mediumint", ftInteger},
    {"bigint", ftLargeint},
    {"int8", ftLargeint},
    {"unsigned big int", ftLargeint},
    {"real", ftFloat},
    {"double", ftFloat},
    {"double precision", ftFloat},
    {"float", ftFloat},
    {"numeric", ftBCD},
    {"decimal", ftBCD},
    {"money", ftCurrency},
    {"boolean", ftBoolean},
    {"bool", ftBoolean},
    {"date", ftDate},
    {"time", ftTime},
    {"datetime", ftDateTime},
    {"timestamp", ftDateTime},
    {"blob", ftBlob},
    {"uuid", ftGuid},
    {"guid", ftGuid},
    {"uniqueidentifier", ftGuid},
}};

// SQLite's rules for a type name it does not know, in its order.
TFieldType TypeByAffinity(const QString &Name)
{
    const auto Has = [&](const char *Part) { return Name.contains(QLatin1StringView(Part)); };
    // The order of the tests decides for a name with several parts: "floating point" is not in the
    // table, has "int" inside "point" and so becomes ftInteger, not ftFloat.
    if (Has("int"))
        return ftInteger;
    if (Has("char") || Has("clob") || Has("text"))
        return ftWideString;
    if (Has("blob"))
        return ftBlob;
    return ftFloat; // real affinity, and numeric affinity, whose values are numbers of either kind
}

bool IsTextType(TFieldType DataType)
{
    return DataType == ftString || DataType == ftWideString || DataType == ftFixedChar;
}

} // namespace

TColumnType ColumnTypeOfDeclaration(const QString &Declared)
{
    static const QRegularExpression Length(QStringLiteral(R"(\(\s*(\d+))"));
    const QString Lower = Declared.toLower();
    // Without a parenthesis indexOf gives -1, and left(-1) returns the whole text. "NVARCHAR (40)"
    // becomes "nvarchar"; "int(10) unsigned" becomes "int", as what follows the parenthesis is
    // dropped too.
    const QString Name = Lower.left(Lower.indexOf(u'(')).simplified();
    if (Name.isEmpty())
        return {};

    // The affinity is only the fallback, and an exact name replaces it: "tinyint" starts as
    // ftInteger through its "int" and ends as ftSmallint.
    TColumnType Type{TypeByAffinity(Name), 0};
    for (const auto &[Known, DataType] : DeclaredTypeNames) {
        if (Name == QLatin1StringView(Known)) {
            Type.DataType = DataType;
            break;
        }
    }
    // Numbers in parentheses after other types are no text length, so "decimal(10,2)" keeps Size
    // 0. So does "varchar(max)", where no digits follow the parenthesis.
    if (IsTextType(Type.DataType)) {
        const QRegularExpressionMatch Match = Length.match(Lower);
        if (Match.hasMatch())
            Type.Size = Match.captured(1).toInt();
    }
    return Type;
}

TColumnType ColumnTypeOfField(const QSqlField &Field)
{
    switch (Field.metaType().id()) {
    case QMetaType::QString:
        // Qt gives a negative length when it does not know one; that becomes 0, the value for no
        // known length.
        return {ftWideString, Field.length() > 0 ? Field.length() : 0};
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return {ftSmallint, 0};
    case QMetaType::Int:
    case QMetaType::UInt:
        return {ftInteger, 0};
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {ftLargeint, 0};
    case QMetaType::Float:
    case QMetaType::Double:
        return {ftFloat, 0};
    case QMetaType::Bool:
        return {ftBoolean, 0};
    case QMetaType::QDate:
        return {ftDate, 0};
    case QMetaType::QTime:
        return {ftTime, 0};
    case QMetaType::QDateTime:
        return {ftDateTime, 0};
    case QMetaType::QByteArray:
        return {ftBlob, 0};
    default:
        return {};
    }
}

QStringList SqliteDeclaredTypes(const QSqlQuery &Query)
{
    // The SQLite driver hands out its prepared statement as the result's handle.
    const QVariant Handle = Query.result() != nullptr ? Query.result()->handle() : QVariant();
    if (!Handle.isValid() || qstrcmp(Handle.typeName(), "sqlite3_stmt*") != 0)
        return {};
    auto *Statement = *static_cast<sqlite3_stmt *const *>(Handle.constData());
    if (Statement == nullptr)
        return {};
    const TSqliteClient &Sqlite = SqliteClient();
    QStringList Types;
    const int Count = Sqlite.column_count(Statement);
    // Expressions get an entry too, because ResultColumns looks the types up by position. The
    // library returns null for them, which becomes an empty string here and ftUnknown later.
    for (int Column = 0; Column < Count; ++Column)
        Types << QString::fromUtf8(Sqlite.column_decltype(Statement, Column));
    return Types;
}

namespace {

// The result's metadata: the driver hands out the result of a query run as text, and the
// statement of a prepared one, under the names of the structures behind the typedefs.
MYSQL_RES *MySqlResultMetadata(const QVariant &Handle, bool &OwnedByCaller)
{
    OwnedByCaller = false;
    if (qstrcmp(Handle.typeName(), "st_mysql_res*") == 0)
        return *static_cast<MYSQL_RES *const *>(Handle.constData());
    if (qstrcmp(Handle.typeName(), "st_mysql_stmt*") == 0) {
        MYSQL_STMT *Statement = *static_cast<MYSQL_STMT *const *>(Handle.constData());
        // The metadata of a prepared statement is a result of its own that the caller has to free,
        // while the result of a text query stays with the driver, which reads its rows from it.
        OwnedByCaller = true;
        return Statement != nullptr ? MySqlClient().stmt_result_metadata(Statement) : nullptr;
    }
    return nullptr;
}

TColumnType MySqlColumnType(const MYSQL_FIELD &Field)
{
    const bool Binary = Field.charsetnr == 63; // the charset of bytes, not text
    switch (Field.type) {
    case MYSQL_TYPE_TINY:
        // The length is the display width, so TINYINT(1) counts as Boolean while TINYINT(4) is
        // left to the type Qt reports.
        return Field.length == 1 ? TColumnType{ftBoolean, 0} : TColumnType{};
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING: {
        if (Binary)
            return {};
        const MARIADB_CHARSET_INFO *Charset = MySqlClient().get_charset_by_nr(Field.charsetnr);
        // Field.length counts bytes at the charset's widest character: a VARCHAR(40) in utf8mb4
        // comes as 160, and 160 / 4 gives 40. With no charset found, or a width of 0, the divisor
        // is 1, which avoids a division by zero.
        const unsigned BytesPerCharacter = Charset != nullptr && Charset->char_maxlen > 0 ? Charset->char_maxlen : 1;
        return {ftWideString, static_cast<int>(Field.length / BytesPerCharacter)};
    }
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // TEXT and BLOB columns share these type codes, so only the charset tells them apart;
        // bytes are left to the Qt type.
        return Binary ? TColumnType{} : TColumnType{ftWideString, 0};
    default:
        return {};
    }
}

} // namespace

QList<TColumnType> MySqlColumnTypes(const QSqlQuery &Query)
{
    if (Query.result() == nullptr)
        return {};
    bool Owned = false;
    MYSQL_RES *Metadata = MySqlResultMetadata(Query.result()->handle(), Owned);
    if (Metadata == nullptr)
        return {};
    const TMySqlClient &MySql = MySqlClient();
    QList<TColumnType> Types;
    const unsigned Count = MySql.num_fields(Metadata);
    const MYSQL_FIELD *Fields = MySql.fetch_fields(Metadata);
    for (unsigned Column = 0; Column < Count; ++Column)
        Types << MySqlColumnType(Fields[Column]);
    // Fields points into Metadata, so the loop above has to be finished before the result is
    // freed.
    if (Owned)
        MySql.free_result(Metadata);
    return Types;
}

std::vector<TSqlColumn> ResultColumns(const QSqlQuery &Query)
{
    const QSqlRecord Record = Query.record();
    const QStringList Declared = SqliteDeclaredTypes(Query);
    const QList<TColumnType> MySqlTypes = MySqlColumnTypes(Query);
    std::vector<TSqlColumn> Columns;
    Columns.reserve(static_cast<std::size_t>(Record.count()));
    for (int Column = 0; Column < Record.count(); ++Column) {
        // Either list is empty for a driver it does not concern, hence the checks of the position.
        // A count(*) in SQLite has an empty declaration, finds no MySQL entry and ends with the
        // driver's type.
        TColumnType Type = Column < Declared.size() ? ColumnTypeOfDeclaration(Declared[Column]) : TColumnType();
        if (Type.DataType == ftUnknown && Column < MySqlTypes.size())
            Type = MySqlTypes[Column];
        if (Type.DataType == ftUnknown)
            Type = ColumnTypeOfField(Record.field(Column));
        Columns.push_back({Record.fieldName(Column), Type});
    }
    return Columns;
}

std::vector<TSqlColumn> TableColumns(const QSqlDatabase &Database, const QString &Table)
{
    const QSqlDriver *Driver = Database.driver();
    const QString Name = Driver->isIdentifierEscaped(Table, QSqlDriver::TableName)
                             ? Table
                             : Driver->escapeIdentifier(Table, QSqlDriver::TableName);
    QSqlQuery Query(Database);
    // The statement is run, not only prepared, so that every driver reports the result's columns;
    // the condition keeps it from reading a row.
    if (!Query.exec(QStringLiteral("select * from ") + Name + QStringLiteral(" where 1 = 0")))
        throw EDatabaseError(DriverMessage(Query.lastError()));
    return ResultColumns(Query);
}

} // namespace Gleaner
