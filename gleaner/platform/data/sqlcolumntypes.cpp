#include "gleaner/platform/data/sqlcolumntypes.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <array>
#include <utility>

namespace {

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
    const QString Name = Lower.left(Lower.indexOf(u'(')).simplified();
    if (Name.isEmpty())
        return {};

    TColumnType Type{TypeByAffinity(Name), 0};
    for (const auto &[Known, DataType] : DeclaredTypeNames) {
        if (Name == QLatin1StringView(Known)) {
            Type.DataType = DataType;
            break;
        }
    }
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
        return {ftWideString, Field.length() > 0 ? Field.length() : 0};
    case QMetaType::Short:
    case QMetaType::UShort:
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
    QStringList Types;
    const int Count = sqlite3_column_count(Statement);
    for (int Column = 0; Column < Count; ++Column)
        Types << QString::fromUtf8(sqlite3_column_decltype(Statement, Column));
    return Types;
}
