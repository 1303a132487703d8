// Qt's models searched directly: the last confirmed search applied to a QSqlQueryModel over a base
// statement with the values bound, and to a QSqlTableModel as its filter in the dialect of its
// driver; on every engine each shows the rows the user asked for.
#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/application/formatsettings.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"
#include "support/throwsmessage.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

using namespace Gleaner;

namespace {

struct TStaffRow {
    const char *Name;
    int Age;
    const char *Joined;
};

constexpr TStaffRow StaffRows[] = {
    {"O'Brien", 34, "2019-03-01 09:00:00"}, {"O'Neil", 41, "2015-07-15 09:00:00"}, {"Smith", 29, "2021-01-10 09:00:00"},
    {"Obi", 35, "2012-09-03 09:00:00"},     {"张伟", 38, "2014-12-31 23:59:59"},   {"王芳", 45, "2010-11-30 09:00:00"},
};

// Names holding "O'", or ages from 35 to 40 (a search of two conditions), and separately
// joining dates after 2015-1-1.
const QByteArray NameOrAge = R"({"format": "gleaner-search", "version": 1, "multiCondition": true,
    "choice": {"field": null, "operator": 0, "compare": "", "range1": "", "range2": ""},
    "conditions": [
      {"field": {"table": "", "name": "name", "type": "ftString"}, "operator": 0, "values": ["O'"]},
      {"join": "or", "field": {"table": "", "name": "age", "type": "ftInteger"}, "operator": 2, "values": ["35", "40"]}
    ]})";
const QByteArray JoinedAfter = R"({"format": "gleaner-search", "version": 1, "multiCondition": false,
    "choice": {"field": null, "operator": 5, "compare": "2015-1-1", "range1": "", "range2": ""},
    "conditions": [
      {"field": {"table": "", "name": "joined", "type": "ftDateTime"}, "operator": 5, "values": ["2015-1-1"]}
    ]})";

// True for O'Brien and O'Neil by name, and for Obi at 35 and 张伟 at 38 by age. Like IsJoinedAfter,
// it restates the search in C++, independent of the SQL under test.
bool IsNameOrAge(const TStaffRow &Row)
{
    return QString::fromUtf8(Row.Name).contains(QStringLiteral("O'")) || (Row.Age >= 35 && Row.Age <= 40);
}

bool IsJoinedAfter(const TStaffRow &Row)
{
    // Dates written year first with leading zeros sort as text in order of time: "2014-12-31
    // 23:59:59" comes before "2015-01-01". Keep rows off 2015-01-01 itself, since its midnight,
    // being the longer text, would count as later.
    return QString::fromLatin1(Row.Joined) > QStringLiteral("2015-01-01");
}

QStringList NamesWhere(const std::function<bool(const TStaffRow &)> &Wanted)
{
    QStringList Names;
    for (const TStaffRow &Row : StaffRows)
        if (Wanted(Row))
            Names << QString::fromUtf8(Row.Name);
    Names.sort();
    return Names;
}

QStringList NamesIn(QSqlQueryModel &Model)
{
    // A query model may load its rows in portions, and rowCount counts only those loaded so far.
    while (Model.canFetchMore())
        Model.fetchMore();
    // Looked up by name because the query models here have one column and the table models have
    // three.
    const int Column = Model.record().indexOf(QStringLiteral("name"));
    QStringList Names;
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Names << Model.data(Model.index(Row, Column)).toString();
    Names.sort();
    return Names;
}

class qt_models_searched : public ::testing::TestWithParam<TDatabaseType> {
protected:
    qt_models_searched()
        : Database(GetParam())
    {
        SetFormatSettings({QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});
        const char *JoinedType = GetParam() == PostgreSQL ? "timestamp(0)" : "datetime";
        Database.Exec(QStringLiteral("create table staff (name varchar(40), age integer, joined %1)")
                          .arg(QLatin1String(JoinedType)));
        for (const TStaffRow &Row : StaffRows)
            Database.Exec(QStringLiteral("insert into staff (name, age, joined) values ('%1', %2, '%3')")
                              .arg(QString::fromUtf8(Row.Name).replace(u'\'', QStringLiteral("''")))
                              .arg(Row.Age)
                              .arg(QLatin1String(Row.Joined)));
        Gleaner.AddFieldsFrom(Database.Database(), QStringLiteral("staff"));
        Gleaner.SetDatabaseType(*DatabaseTypeOfDriver(Database.Database().driverName()));
    }
    ~qt_models_searched() override { ResetFormatSettings(); }

    TTestDatabase Database;
    TGleaner Gleaner;
};

TEST_P(qt_models_searched, a_query_model_shows_the_rows_of_the_base_statement_with_the_search_bound)
{
    QSqlQueryModel Model;
    const QString Base = QStringLiteral("select name from staff order by name");
    // No search has been read yet, so the base statement runs without conditions and gives the six
    // rows.
    Gleaner.ApplySearch(Model, Base, Database.Database());
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &) { return true; }));

    Gleaner.ReadSearch(NameOrAge);
    Gleaner.ApplySearch(Model, Base, Database.Database());
    EXPECT_EQ(NamesIn(Model), NamesWhere(IsNameOrAge));
    // The typed values are bound, never part of the statement.
    EXPECT_FALSE(Model.query().lastQuery().contains(QStringLiteral("O'")));
    // One value for the name and two for the ends of the age range.
    EXPECT_EQ(Model.query().boundValues().size(), 3);

    Gleaner.ReadSearch(JoinedAfter);
    // The model is the same one as before, but each call starts again from Base. If the searches
    // added up, Smith, who is 29 and joined in 2021, would be missing here.
    Gleaner.ApplySearch(Model, Base, Database.Database());
    EXPECT_EQ(NamesIn(Model), NamesWhere(IsJoinedAfter));
}

TEST_P(qt_models_searched, the_base_statements_own_values_are_bound_around_the_conditions)
{
    Gleaner.ReadSearch(NameOrAge);
    QSqlQueryModel Model;
    // The search contains an "or", so it has to be grouped when it joins the statement's own
    // condition. Ungrouped, "age <> 38 and name or age range" would let 张伟, aged 38, back in. The
    // conditions also have to go in before "order by".
    Gleaner.ApplySearch(Model, QStringLiteral("select name from staff where age <> ? order by name"),
                        Database.Database(), {38});
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &Row) { return IsNameOrAge(Row) && Row.Age != 38; }));
}

// A "?" in a comment is no placeholder: the statement's own value, behind the condition, is bound
// behind the condition's. Counted, it would take the condition's place: [Obi, 35] instead of
// [35, Obi], no row instead of one.
TEST_P(qt_models_searched, a_placeholder_in_a_comment_of_the_base_statement_takes_no_value)
{
    Gleaner.ReadSearch(R"({"format": "gleaner-search", "version": 1, "multiCondition": false,
        "choice": {"field": null, "operator": 1, "compare": "35", "range1": "", "range2": ""},
        "conditions": [{"field": {"table": "", "name": "age", "type": "ftInteger"}, "operator": 1, "values": ["35"]}]})");
    QSqlQueryModel Model;
    Gleaner.ApplySearch(
        Model, QStringLiteral("select name from staff /* why? */ order by case when name = ? then 0 else 1 end"),
        Database.Database(), {QStringLiteral("Obi")});
    EXPECT_EQ(NamesIn(Model), QStringList{QStringLiteral("Obi")});
    EXPECT_EQ(Model.query().boundValues(), (QVariantList{qint64(35), QStringLiteral("Obi")}));
}

TEST_P(qt_models_searched, a_statement_the_database_refuses_raises_its_message_and_the_model_keeps_its_rows)
{
    Gleaner.ReadSearch(NameOrAge);
    QSqlQueryModel Model;
    Gleaner.ApplySearch(Model, QStringLiteral("select name from staff"), Database.Database());
    const QStringList Before = NamesIn(Model);
    EXPECT_THROW_MSG(Gleaner.ApplySearch(Model, QStringLiteral("select name from no_such_table"), Database.Database()),
                     EDatabaseError, MessageContaining(QStringLiteral("no_such_table")));
    EXPECT_EQ(NamesIn(Model), Before);
    // The database's words alone: not joined to the driver's ("Unable to execute statement") nor,
    // on PostgreSQL, followed by the error's code.
    try {
        Gleaner.ApplySearch(Model, QStringLiteral("select name from no_such_table"), Database.Database());
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &Error) {
        EXPECT_FALSE(Error.Message().contains(QStringLiteral("Unable to"))) << Error.Message().toStdString();
        EXPECT_FALSE(Error.Message().endsWith(u')')) << Error.Message().toStdString();
    }
}

TEST_P(qt_models_searched, a_table_model_is_filtered_by_the_search_in_its_drivers_dialect)
{
    QSqlTableModel Model(nullptr, Database.Database());
    Model.setTable(QStringLiteral("staff"));
    // The test never calls select itself: applying the search also loads the rows.
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &) { return true; }));

    Gleaner.ReadSearch(NameOrAge);
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(Model.filter(), Gleaner.QueryCondition());
    EXPECT_EQ(NamesIn(Model), NamesWhere(IsNameOrAge));

    // Kept in a dialect the engine reads otherwise ("#" around dates): the filter is the same
    // search written again in the driver's dialect.
    Gleaner.SetDatabaseType(Access);
    // The order matters: the dialect is set first so that reading the document writes the
    // condition in it. The ASSERT below makes sure that the text really differs from what this
    // driver needs.
    Gleaner.ReadSearch(JoinedAfter);
    ASSERT_TRUE(Gleaner.QueryCondition().contains(u'#'));
    Gleaner.ApplySearch(Model);
    EXPECT_FALSE(Model.filter().contains(u'#'));
    EXPECT_EQ(NamesIn(Model), NamesWhere(IsJoinedAfter));
}

TEST_P(qt_models_searched, a_search_that_cannot_be_written_for_the_table_model_leaves_its_filter)
{
    QSqlTableModel Model(nullptr, Database.Database());
    Model.setTable(QStringLiteral("staff"));
    Gleaner.ReadSearch(NameOrAge);
    Gleaner.ApplySearch(Model);
    const QString Filter = Model.filter();

    // The definition the conditions were built for is gone by the time they are written again.
    Gleaner.SetDatabaseType(Access);
    Gleaner.ReadSearch(NameOrAge);
    Gleaner.DataFields()->Items(0)->SetFieldName(QStringLiteral("renamed"));
    EXPECT_THROW_MSG(Gleaner.ApplySearch(Model), EDatabaseError, "Field 'name' not found");
    EXPECT_EQ(Model.filter(), Filter);
    EXPECT_EQ(NamesIn(Model), NamesWhere(IsNameOrAge));
}

TEST_P(qt_models_searched, a_table_models_own_filter_and_the_search_both_hold)
{
    QSqlTableModel Model(nullptr, Database.Database());
    Model.setTable(QStringLiteral("staff"));
    Model.setFilter(QStringLiteral("age < 40"));
    const auto Younger = [](const TStaffRow &Row) { return Row.Age < 40; };
    // Before any search: the host's filter alone.
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Model), NamesWhere(Younger));

    Gleaner.ReadSearch(NameOrAge);
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Model), NamesWhere([&](const TStaffRow &Row) { return Younger(Row) && IsNameOrAge(Row); }));
    // Again: the filter set here is not taken for the host's.
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Model), NamesWhere([&](const TStaffRow &Row) { return Younger(Row) && IsNameOrAge(Row); }));

    // The host sets a filter of its own: that one holds from now on.
    Model.setFilter(QStringLiteral("age >= 35"));
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &Row) { return Row.Age >= 35 && IsNameOrAge(Row); }));

    // A search of no conditions gives the host's filter back.
    Gleaner.ReadSearch(R"({"format": "gleaner-search", "version": 2, "multiCondition": false,
        "choice": {"field": null, "operator": 0, "compare": "", "range1": "", "range2": ""}, "conditions": []})");
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(Model.filter(), QStringLiteral("age >= 35"));
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &Row) { return Row.Age >= 35; }));

    // Another model of its own filter beside it.
    QSqlTableModel Other(nullptr, Database.Database());
    Other.setTable(QStringLiteral("staff"));
    Other.setFilter(QStringLiteral("age > 40"));
    Gleaner.ReadSearch(NameOrAge);
    Gleaner.ApplySearch(Other);
    Gleaner.ApplySearch(Model);
    EXPECT_EQ(NamesIn(Other), NamesWhere([](const TStaffRow &Row) { return Row.Age > 40 && IsNameOrAge(Row); }));
    EXPECT_EQ(NamesIn(Model), NamesWhere([](const TStaffRow &Row) { return Row.Age >= 35 && IsNameOrAge(Row); }));
}

INSTANTIATE_TEST_SUITE_P(engines, qt_models_searched, ::testing::ValuesIn(AllEngines),
                         [](const auto &Info) { return std::string(EngineName(Info.param)); });

} // namespace
