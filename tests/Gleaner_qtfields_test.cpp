// Field definitions from Qt's own SQL objects: a query, a query model, a table model and a table
// on a database give one definition per column with the type the SQL dataset gives that column,
// and refreshing the types before a search reads those columns.
#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QMetaEnum>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace Gleaner;

namespace {

// Each engine test creates a staff table, lets a TGleaner take definitions from a Qt source or a
// dataset, and compares them as plain TDefinition values. ExpectedDefinitions holds the types for
// each engine, and tests change labels in their own copy of it. Beside the definitions a TGleaner
// keeps the columns they came from: RefreshDataTypes and Execute read types there, a dataset takes
// their place, and SetDataSet(nullptr) leaves no source at all.
struct TDefinition {
    QString FieldName;
    QString DisplayLabel;
    TFieldType DataType = ftUnknown;

    bool operator==(const TDefinition &) const = default;
};

// googletest finds this by argument-dependent lookup, so a failed comparison prints type names
// such as ftInteger instead of bytes or numbers.
void PrintTo(const TDefinition &Definition, std::ostream *Out)
{
    *Out << '{' << Definition.FieldName.toStdString() << " | " << Definition.DisplayLabel.toStdString() << " | "
         << QMetaEnum::fromType<TFieldType>().valueToKey(Definition.DataType) << '}';
}

std::vector<TDefinition> Definitions(const TGleaner &Gleaner)
{
    std::vector<TDefinition> Result;
    for (int Index = 0; Index < Gleaner.DataFields()->Count(); ++Index) {
        const TDataField *Field = Gleaner.DataFields()->Items(Index);
        // Checked for every definition that passes through here, including those made by hand: no
        // table name is set, and the automatic type check is on. The checks are EXPECT because a
        // fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(Field->TableName().isEmpty());
        EXPECT_TRUE(Field->AutoCheckType());
        Result.push_back({Field->FieldName(), Field->DisplayLabel(), Field->DataType()});
    }
    return Result;
}

class qt_field_definitions : public ::testing::TestWithParam<TDatabaseType> {
protected:
    qt_field_definitions()
        : Database(GetParam())
    {
        // Names in lower case, which every engine reports as they were written.
        switch (GetParam()) {
        case SQLite:
            Database.Exec(QStringLiteral("create table staff (name varchar(40), age integer, joined datetime, "
                                         "salary decimal(10,2), notes text, photo blob)"));
            break;
        case PostgreSQL:
            // PostgreSQL has neither datetime nor blob, so timestamp(0) and bytea stand in their
            // places; the column names and their order stay the same for all engines.
            Database.Exec(QStringLiteral("create table staff (name varchar(40), age integer, joined timestamp(0), "
                                         "salary numeric(10,2), notes text, photo bytea)"));
            break;
        case MySQL:
            Database.Exec(QStringLiteral("create table staff (name varchar(40), age integer, joined datetime, "
                                         "salary decimal(10,2), notes text, photo blob)"));
            break;
        default:
            NoTestServer(GetParam());
        }
        // Only name and age get values. The other four columns are null in the single row, so
        // their types have to come from the columns and not from the data.
        Database.Exec(QStringLiteral("insert into staff (name, age) values ('O''Brien', 34)"));
    }

    // What each engine's columns are: SQLite by the declarations it keeps, the servers by the
    // types their drivers report (a server's varchar is a text of characters, its numeric a double).
    std::vector<TDefinition> ExpectedDefinitions() const
    {
        const bool OnSqlite = GetParam() == SQLite;
        // The label repeats the column name, which is what a column gets when neither a label nor
        // a header is given. Tests change entries by index, so the order must stay that of the
        // created table.
        return {
            {"name", "name", OnSqlite ? ftString : ftWideString},
            {"age", "age", ftInteger},
            {"joined", "joined", ftDateTime},
            {"salary", "salary", OnSqlite ? ftBCD : ftFloat},
            {"notes", "notes", ftWideString},
            {"photo", "photo", ftBlob},
        };
    }

    TTestDatabase Database;
};

TEST_P(qt_field_definitions, every_kind_of_qt_object_gives_a_definition_per_column_typed_as_the_dataset_types_it)
{
    const QString Statement = QStringLiteral("select * from staff");
    // Each source as a host would have it: a query that has run, a model that shows it, a
    // table model that has not selected yet, the bare table name.
    const struct {
        const char *Name;
        // Returns void so that ASSERT can be used inside. The query or model is local to the
        // function and gone before the definitions are compared, so these must not depend on it.
        std::function<void(TGleaner &)> Add;
    } Sources[] = {
        {"query",
         [&](TGleaner &Gleaner) {
             QSqlQuery Query(Database.Database());
             ASSERT_TRUE(Query.exec(Statement));
             Gleaner.AddFieldsFrom(Query);
         }},
        {"query model",
         [&](TGleaner &Gleaner) {
             QSqlQueryModel Model;
             Model.setQuery(Statement, Database.Database());
             ASSERT_EQ(Model.rowCount(), 1);
             Gleaner.AddFieldsFrom(Model);
         }},
        {"table model",
         [&](TGleaner &Gleaner) {
             QSqlTableModel Model(nullptr, Database.Database());
             Model.setTable(QStringLiteral("staff"));
             // setTable alone fetches the table's field information, so the columns are known
             // although no row has been selected.
             Gleaner.AddFieldsFrom(Model);
         }},
        {"table model seen as a query model, after selecting",
         [&](TGleaner &Gleaner) {
             QSqlTableModel Model(nullptr, Database.Database());
             Model.setTable(QStringLiteral("staff"));
             ASSERT_TRUE(Model.select());
             // Passed as its base class, so the static type no longer tells that this is a table
             // model; the definitions must come out the same.
             Gleaner.AddFieldsFrom(static_cast<const QSqlQueryModel &>(Model));
         }},
        {"table on a database",
         [&](TGleaner &Gleaner) { Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("staff")); }},
    };

    // The yardstick: the same statement opened through the SQL dataset. It is declared before
    // FromDataSet, so it outlives the component that refers to it.
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(Statement);
    DataSet.Open();
    TGleaner FromDataSet;
    FromDataSet.SetDataSet(&DataSet);

    for (const auto &Source : Sources) {
        SCOPED_TRACE(Source.Name);
        TGleaner Gleaner;
        Source.Add(Gleaner);
        EXPECT_EQ(Definitions(Gleaner), ExpectedDefinitions());
        // The first comparison pins the types themselves, this one their agreement with the
        // dataset, so a change to the dataset's typing alone shows up too.
        EXPECT_EQ(Definitions(Gleaner), Definitions(FromDataSet));
    }
}

TEST_P(qt_field_definitions, labels_are_given_by_position_and_definitions_are_appended)
{
    TGleaner Gleaner;
    TDataField *ByHand = Gleaner.DataFields()->Add();
    ByHand->SetFieldName(QStringLiteral("id"));
    // Positions count from the first column added, not from the start of the collection: 姓名 goes
    // to name although that is definition 1, behind id. The empty label leaves age its column
    // name, and so do the missing ones from salary on.
    Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("staff"),
                          {QStringLiteral("姓名"), QString(), QStringLiteral("入职日期")});

    std::vector<TDefinition> Expected = ExpectedDefinitions();
    Expected[0].DisplayLabel = QStringLiteral("姓名");
    Expected[2].DisplayLabel = QStringLiteral("入职日期");
    // Inserted last, because it shifts the indexes used just above. The definition made by hand
    // has no label and no known type.
    Expected.insert(Expected.begin(), {"id", "", ftUnknown});
    EXPECT_EQ(Definitions(Gleaner), Expected);
}

TEST_P(qt_field_definitions, a_models_headers_are_the_labels_and_clear_first_replaces_the_definitions)
{
    for (const bool IsTableModel : {false, true}) {
        SCOPED_TRACE(IsTableModel ? "table model" : "query model");
        QSqlQueryModel QueryModel;
        QSqlTableModel TableModel(nullptr, Database.Database());
        QSqlQueryModel &Model = IsTableModel ? static_cast<QSqlQueryModel &>(TableModel) : QueryModel;
        if (IsTableModel) {
            TableModel.setTable(QStringLiteral("staff"));
            TableModel.select();
        } else {
            QueryModel.setQuery(QStringLiteral("select * from staff"), Database.Database());
        }
        // Headers can only be set once the columns exist, as QSqlQueryModel refuses one for a
        // section beyond its column count. Column 1 is left alone and reports its column name.
        Model.setHeaderData(0, Qt::Horizontal, QStringLiteral("姓名"));
        Model.setHeaderData(2, Qt::Horizontal, QStringLiteral("入职日期"));

        TGleaner Gleaner;
        Gleaner.AddFieldsFrom(Model);
        std::vector<TDefinition> Expected = ExpectedDefinitions();
        Expected[0].DisplayLabel = QStringLiteral("姓名");
        Expected[2].DisplayLabel = QStringLiteral("入职日期");
        EXPECT_EQ(Definitions(Gleaner), Expected);

        // Labels given win over the headers; a second call appends unless it clears first.
        Gleaner.AddFieldsFrom(Model, {QStringLiteral("名字")});
        // Six definitions from the first call and six more from the second make twelve; nothing is
        // merged by name.
        EXPECT_EQ(Gleaner.DataFields()->Count(), 2 * static_cast<int>(Expected.size()));
        Gleaner.AddFieldsFrom(Model, {QStringLiteral("名字")}, true);
        // Built afresh, so joined is expected under its column name and not under the header 入职日期:
        // once labels are passed, the headers are set aside even for columns that the list does
        // not reach.
        Expected = ExpectedDefinitions();
        Expected[0].DisplayLabel = QStringLiteral("名字");
        EXPECT_EQ(Definitions(Gleaner), Expected);
    }
}

TEST_P(qt_field_definitions, refreshing_reads_the_types_of_the_columns_the_definitions_came_from)
{
    TGleaner Gleaner;
    QSqlQueryModel Model;
    Model.setQuery(QStringLiteral("select name, age from staff"), Database.Database());
    Gleaner.AddFieldsFrom(Model);
    TDataFields *Fields = Gleaner.DataFields();
    // A wrong type on purpose, for both columns, so that a refresh can be told from no refresh.
    // The second then has its check turned off and must keep the wrong type.
    Fields->Items(0)->SetDataType(ftBoolean);
    Fields->Items(1)->SetDataType(ftBoolean);
    Fields->Items(1)->SetAutoCheckType(false);
    // Looked up without regard to letter case, as in a dataset.
    TDataField *Renamed = Fields->Add();
    // This definition did not come from the model, yet it is looked up in the same columns: AGE
    // finds age and goes from ftUnknown to ftInteger.
    Renamed->SetFieldName(QStringLiteral("AGE"));

    const TFieldType NameType = GetParam() == SQLite ? ftString : ftWideString;
    Gleaner.RefreshDataTypes();
    EXPECT_EQ(Fields->Items(0)->DataType(), NameType);
    EXPECT_EQ(Fields->Items(1)->DataType(), ftBoolean);
    EXPECT_EQ(Fields->Items(2)->DataType(), ftInteger);

    // A search runs the refresh first: a column the record lacks stops it before any dialog, the
    // definitions in front of it refreshed already.
    Fields->Items(0)->SetDataType(ftBoolean);
    // The table has a salary column, but the model's statement selected only name and age, and it
    // is those columns that count.
    Fields->Add()->SetFieldName(QStringLiteral("salary"));
    // No dialog handler is queued, because the error must come before a dialog opens.
    EXPECT_THROW_MSG(Gleaner.Execute(), EDatabaseError, "Field 'salary' not found");
    // Definitions are refreshed in order and not rolled back: name has its real type again
    // although the call failed at salary.
    EXPECT_EQ(Fields->Items(0)->DataType(), NameType);
}

TEST_P(qt_field_definitions, a_table_name_is_quoted_as_the_driver_quotes_it_unless_it_is_already)
{
    // The blank in the name makes quoting necessary, and each driver has its own marks, such as
    // double quotes or MySQL's backticks.
    const QString Quoted = Database.Database().driver()->escapeIdentifier(QStringLiteral("Staff List"),
                                                                          QSqlDriver::TableName);
    Database.Exec(QStringLiteral("create table ") + Quoted + QStringLiteral(" (id integer)"));
    // The plain name must gain quotes and the quoted one must not gain a second pair, which would
    // ask for a table with quote marks in its name.
    for (const QString &Table : {QStringLiteral("Staff List"), Quoted}) {
        SCOPED_TRACE(Table.toStdString());
        TGleaner Gleaner;
        Gleaner.AddFieldsFrom(Database.Database(), Table);
        EXPECT_EQ(Definitions(Gleaner), (std::vector<TDefinition>{{"id", "id", ftInteger}}));
    }
}

TEST_P(qt_field_definitions, a_table_that_cannot_be_read_raises_the_drivers_message_and_adds_nothing)
{
    TGleaner Gleaner;
    EXPECT_THROW(Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("no_such_table")), EDatabaseError);
    // The failure leaves no definition behind, not even a partial set.
    EXPECT_EQ(Gleaner.DataFields()->Count(), 0);
}

TEST_P(qt_field_definitions, a_dataset_replaces_the_definitions_and_the_columns_they_came_from)
{
    TGleaner Gleaner;
    Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("staff"));
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(Database.ConnectionString());
    DataSet.SetCommandText(QStringLiteral("select age from staff"));
    DataSet.Open();
    // The six staff definitions go and the dataset's single column takes their place; nothing is
    // appended here, unlike with AddFieldsFrom.
    Gleaner.SetDataSet(&DataSet);
    EXPECT_EQ(Definitions(Gleaner), (std::vector<TDefinition>{{"age", "age", ftInteger}}));
    Gleaner.SetDataSet(nullptr);
    EXPECT_EQ(Gleaner.DataFields()->Count(), 0);
    // No source of types is left: a definition by hand keeps its type and raises nothing.
    TDataField *ByHand = Gleaner.DataFields()->Add();
    // Named after a staff column on purpose: if the columns read from staff were still kept, the
    // refresh below would turn this integer into a text type.
    ByHand->SetFieldName(QStringLiteral("name"));
    ByHand->SetDataType(ftInteger);
    Gleaner.RefreshDataTypes();
    EXPECT_EQ(ByHand->DataType(), ftInteger);
}

INSTANTIATE_TEST_SUITE_P(engines, qt_field_definitions, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

// A plain test without an engine parameter, since neither object has a connection.
TEST(qt_field_definitions_without_result, a_query_that_has_not_run_adds_nothing)
{
    TGleaner Gleaner;
    // A default-constructed query has no result and so no columns. That counts as nothing to add
    // and raises no error, unlike a table that cannot be read.
    Gleaner.AddFieldsFrom(QSqlQuery());
    Gleaner.AddFieldsFrom(QSqlQueryModel());
    EXPECT_EQ(Gleaner.DataFields()->Count(), 0);
}

} // namespace
