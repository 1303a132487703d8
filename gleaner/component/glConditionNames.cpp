// Column and table names as each dialect reads them, by the name rules of its description.
#include "gleaner/component/glConditionNames_p.h"

#include "gleaner/platform/sql/reservedwords_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <algorithm>

namespace Gleaner {

namespace {

bool IsPlainIdentifier(const QString &Name)
{
    if (Name.isEmpty() || !(Name[0].isLetter() || Name[0] == u'_'))
        return false;
    return std::all_of(Name.begin(), Name.end(), [](QChar C) { return C.isLetterOrNumber() || C == u'_'; });
}

// Whether Name stands in the quotes of Rules already, every closing quote inside doubled.
bool IsQuoted(const QString &Name, const TNameRules &Rules)
{
    if (Name.size() < 2 || Name.front() != Rules.OpenQuote || Name.back() != Rules.CloseQuote)
        return false;
    const QStringView Inside = QStringView(Name).mid(1, Name.size() - 2);
    for (qsizetype I = 0; I < Inside.size(); ++I) {
        if (Inside[I] != Rules.CloseQuote)
            continue;
        if (I + 1 == Inside.size() || Inside[I + 1] != Rules.CloseQuote)
            return false;
        ++I;
    }
    return true;
}

// Whether the engine's folding of an unquoted Name would lose a letter case the database gave it.
bool LosesCaseUnquoted(const QString &Name, TCaseFolding Folding)
{
    switch (Folding) {
    case TCaseFolding::None:
        return false;
    case TCaseFolding::ToLower:
        return std::any_of(Name.begin(), Name.end(), [](QChar C) { return C.isUpper(); });
    case TCaseFolding::ToUpper:
        // Not applied to names holding lower case: that would quote, and so change, the names of
        // conditions written for Oracle over datasets of other engines, which seldom hold capitals
        // only.
        return false;
    }
    return false;
}

} // namespace

QString QuotedName(const QString &Name, TDatabaseType Dialect, bool NamedByDatabase)
{
    const TNameRules &Rules = DialectOf(Dialect).Names;
    if (Name.isEmpty() || IsQuoted(Name, Rules))
        return Name;
    const bool Plain = IsPlainIdentifier(Name) && !IsReservedWord(Rules.ReservedWords, Name);
    if (Plain && !(NamedByDatabase && LosesCaseUnquoted(Name, Rules.Folding)))
        return Name;
    const QChar Close(Rules.CloseQuote);
    QString Inside = Name;
    Inside.replace(Close, QString(2, Close));
    return QChar(Rules.OpenQuote) + Inside + Close;
}

// Gives the column as a condition names it, with the table in front when the field has one. For
// the table Orders and the field "Order Date" SQLServer gets Orders.[Order Date], and a field
// without a table gives [Order Date] alone. Neither name is checked for being present: an empty
// field name behind a table yields "Orders." with nothing after the dot.
QString ColumnName(const TDataField &Field, TDatabaseType Dialect)
{
    // The flag of the field definition is handed on for the column alone. It matters only under
    // PostgreSQL, where it decides whether capitals in a plain name are protected by quotes.
    const QString Column = QuotedName(Field.FieldName(), Dialect, Field.NamedByDatabase());
    // Without this test a field that has no table would be written with a leading dot, which is
    // not a valid column reference.
    if (Field.TableName().isEmpty())
        return Column;
    // Table and column are quoted one by one and the dot stays outside the quotes. Quoting the
    // joined text would make it one identifier: "Orders.Order Date" is a single column name to the
    // database, not a column of Orders. The call for the table leaves out the third argument, so
    // the field's flag has no influence on how the table name is written.
    return QuotedName(Field.TableName(), Dialect) + u'.' + Column;
}

} // namespace Gleaner
