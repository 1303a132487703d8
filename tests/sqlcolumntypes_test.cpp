/*
 * Checks how a result column gets its TColumnType, a field type with a text length, from either of
 * two sources: the type text in a table's declaration, or the QSqlField that a Qt driver reports.
 * Each test walks a table of inputs and compares both members of the result. No database is
 * opened.
 */
#include "gleaner/platform/data/sqlcolumntypes_p.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QSqlField>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

// Case and blanks do not matter, so "VARCHAR ( 50 )" gives ftString with 50. Numbers in
// parentheses count as a length for text types alone: numeric(10,2) has size 0.
TEST(sql_column_types, declared_types_give_field_types_and_text_lengths)
{
    // For names without an entry of their own, the order of the affinity rules decides. "floating
    // point" holds both "floa" and "int", and the rule for "int" comes first.
    const struct {
        const char *Declared;
        TColumnType Expected;
    } Cases[] = {
        {"varchar(20)", {ftString, 20}},
        {"VARCHAR ( 50 )", {ftString, 50}},
        {"character varying(12)", {ftString, 12}},
        {"char(8)", {ftFixedChar, 8}},
        {"nvarchar(40)", {ftWideString, 40}},
        {"NCHAR(2)", {ftWideString, 2}},
        {"national   varchar(30)", {ftWideString, 30}},
        {"text", {ftWideString, 0}},
        {"clob", {ftWideString, 0}},
        {"datetime", {ftDateTime, 0}},
        {"DateTime", {ftDateTime, 0}},
        {"timestamp", {ftDateTime, 0}},
        {"date", {ftDate, 0}},
        {"time", {ftTime, 0}},
        {"integer", {ftInteger, 0}},
        {"int", {ftInteger, 0}},
        {"smallint", {ftSmallint, 0}},
        {"tinyint", {ftSmallint, 0}},
        {"bigint", {ftLargeint, 0}},
        {"unsigned big int", {ftLargeint, 0}},
        {"real", {ftFloat, 0}},
        {"double precision", {ftFloat, 0}},
        {"float", {ftFloat, 0}},
        {"numeric(10,2)", {ftBCD, 0}},
        {"decimal", {ftBCD, 0}},
        {"money", {ftCurrency, 0}},
        {"boolean", {ftBoolean, 0}},
        {"blob", {ftBlob, 0}},
        {"uuid", {ftGuid, 0}},
        // names SQLite does not know: its rules of affinity
        {"mediumint unsigned", {ftInteger, 0}},
        {"varying text(9)", {ftWideString, 9}},
        {"longblob", {ftBlob, 0}},
        {"floating point", {ftInteger, 0}}, // "int" in "point", as SQLite has it
        {"number", {ftFloat, 0}},
        // no declaration: an expression
        {"", {ftUnknown, 0}},
        {"  ", {ftUnknown, 0}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Declared);
        const TColumnType Type = ColumnTypeOfDeclaration(QString::fromLatin1(Case.Declared));
        EXPECT_EQ(Type.DataType, Case.Expected.DataType);
        EXPECT_EQ(Type.Size, Case.Expected.Size);
    }
}

// A length of -1 is Qt's sign for unknown and comes out as size 0. A length on a type that is not
// text is dropped, as the 8 of the double shows.
TEST(sql_column_types, driver_types_give_field_types)
{
    const struct {
        QMetaType::Type Type;
        int Length;
        TColumnType Expected;
    } Cases[] = {
        {QMetaType::QString, 20, {ftWideString, 20}}, {QMetaType::QString, -1, {ftWideString, 0}},
        {QMetaType::Int, -1, {ftInteger, 0}},         {QMetaType::Short, -1, {ftSmallint, 0}},
        {QMetaType::LongLong, -1, {ftLargeint, 0}},   {QMetaType::Double, 8, {ftFloat, 0}},
        {QMetaType::Bool, -1, {ftBoolean, 0}},        {QMetaType::QDate, -1, {ftDate, 0}},
        {QMetaType::QTime, -1, {ftTime, 0}},          {QMetaType::QDateTime, -1, {ftDateTime, 0}},
        {QMetaType::QByteArray, -1, {ftBlob, 0}},     {QMetaType::UnknownType, -1, {ftUnknown, 0}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(QMetaType(Case.Type).name());
        QSqlField Field(QStringLiteral("Column"), QMetaType(Case.Type));
        // Set for every case, including -1, so that the length under test is the one in the table.
        Field.setLength(Case.Length);
        const TColumnType Type = ColumnTypeOfField(Field);
        EXPECT_EQ(Type.DataType, Case.Expected.DataType);
        EXPECT_EQ(Type.Size, Case.Expected.Size);
    }
}

} // namespace
