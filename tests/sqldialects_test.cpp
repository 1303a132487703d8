/*
 * Walks the values of TDatabaseType to check that DialectOf gives each a description of its own,
 * and that each driver name in a description leads back to that same object and its engine rules.
 * A driver that no description lists must get neutral rules instead. The reserved-word tests
 * search the lists held in those descriptions, and check with IsWordList which order a list needs
 * to be searchable at all. The tests share only EveryDatabaseType and change nothing, so they can
 * run in any order.
 */
#include "gleaner/platform/sql/reservedwords_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

#include <set>
#include <string>
#include <vector>

using namespace Gleaner;

namespace {

// The values come from Qt's meta-object, so a new enumerator enters the tests below without a
// change here. Keys are counted, not distinct values: two enumerators with one value would both
// appear, and the next test would report a shared description.
std::vector<TDatabaseType> EveryDatabaseType()
{
    const QMetaEnum Types = QMetaEnum::fromType<TDatabaseType>();
    std::vector<TDatabaseType> Every;
    for (int Index = 0; Index < Types.keyCount(); ++Index)
        Every.push_back(static_cast<TDatabaseType>(Types.value(Index)));
    return Every;
}

TEST(sql_dialects, every_dialect_has_a_description_of_its_own)
{
    // Holds addresses, so it tells objects apart, not contents: two types answered with the same
    // object fail, two equal objects do not.
    std::set<const TSqlDialect *> Descriptions;
    for (const TDatabaseType Type : EveryDatabaseType()) {
        SCOPED_TRACE(KeyOf(Type));
        const TSqlDialect &Dialect = DialectOf(Type);
        EXPECT_EQ(Dialect.Type, Type);
        EXPECT_TRUE(Descriptions.insert(&Dialect).second) << "shared with another dialect";
        EXPECT_FALSE(Dialect.Names.ReservedWords.empty());
        // "%" and "_" are the two wildcards of standard LIKE. Each is looked for by itself, which
        // leaves a dialect free to list further characters in any order.
        EXPECT_TRUE(Dialect.Literals.LikeSpecials.find(u'%') != std::u16string_view::npos);
        EXPECT_TRUE(Dialect.Literals.LikeSpecials.find(u'_') != std::u16string_view::npos);
    }
    EXPECT_EQ(Descriptions.size(), EveryDatabaseType().size());
}

TEST(sql_dialects, each_driver_finds_the_one_description_that_lists_it)
{
    // Gathered over all the descriptions, so a name listed twice fails even when both entries
    // stand in the same one.
    std::set<QString> Drivers;
    for (const TDatabaseType Type : EveryDatabaseType()) {
        const TSqlDialect &Dialect = DialectOf(Type);
        for (const QLatin1StringView Driver : Dialect.Drivers) {
            SCOPED_TRACE(std::string(KeyOf(Type)) + " " + Driver.data());
            EXPECT_TRUE(Drivers.insert(Driver).second) << "listed by two descriptions";
            // Both checks compare addresses: the look-up by driver must give the very object
            // DialectOf gives, and the engine rules must be the member inside it, not an equal
            // copy.
            EXPECT_EQ(DialectOfDriver(Driver), &Dialect);
            EXPECT_EQ(&EngineRulesOfDriver(Driver), &Dialect.Engine);
        }
    }
    // Pins the whole set, since the loop above would pass just as well over descriptions with no
    // drivers. A driver added to or dropped from a description has to be changed here too.
    EXPECT_EQ(Drivers,
              (std::set<QString>{QStringLiteral("QODBC"), QStringLiteral("QOCI"), QStringLiteral("QSQLITE"),
                                 QStringLiteral("QPSQL"), QStringLiteral("QMYSQL"), QStringLiteral("QMARIADB")}));
}

TEST(sql_dialects, a_driver_no_description_lists_asks_nothing_of_its_engine)
{
    // "qsqlite" differs from a listed name only in letter case, so this also pins that driver
    // names are matched by exact case.
    for (const char *Driver : {"QIBASE", "qsqlite", ""}) {
        SCOPED_TRACE(Driver);
        EXPECT_EQ(DialectOfDriver(QString::fromLatin1(Driver)), nullptr);
        // Unlike DialectOfDriver, which answers null here, this look-up still gives rules to read,
        // with each setting at its neutral value.
        const TEngineRules &Rules = EngineRulesOfDriver(QString::fromLatin1(Driver));
        EXPECT_EQ(Rules.Database, TDatabaseSetting::AsGiven);
        EXPECT_EQ(Rules.Options, TOptionsCheck::AsGiven);
        EXPECT_TRUE(Rules.TimeoutOption.isEmpty());
        EXPECT_EQ(Rules.DefaultPort, 0);
        EXPECT_EQ(Rules.Check, TStatementCheck::None);
        EXPECT_EQ(Rules.Placeholders, TPlaceholderForm::QuestionMarks);
        EXPECT_EQ(Rules.ReadOnly, TReadOnlyTransaction::None);
        EXPECT_FALSE(Rules.LockingClauses);
        EXPECT_EQ(Rules.Read, TReadWay::OneStatement);
        EXPECT_EQ(Rules.Cancel, TCancelWay::None);
        EXPECT_EQ(Rules.Abandon, TAbandonWay::Drop);
        EXPECT_EQ(Rules.Link, TServerLink::None);
    }
}

// The first and last word of a list, and one inside it, are where a search by halving goes wrong.
TEST(reserved_words, a_word_of_the_list_is_found_in_any_letter_case_and_nothing_else)
{
    // The misses lie close to real entries: "zerofills" is one letter longer than a listed word,
    // "accessibl" one shorter. "key" is free in Oracle, while MySQL finds it even when spelled
    // with the Kelvin sign, so the answer depends on the list passed and the folding of case is
    // not limited to ASCII.
    const struct {
        TDatabaseType Dialect;
        const char *Name;
        bool Reserved;
    } Cases[] = {
        {SQLServer, "add", true},
        {SQLServer, "WRITETEXT", true},
        {SQLServer, "identity_insert", true},
        {SQLServer, "identitycol", true},
        {Access, "YesNo", true},
        {Oracle, "Access", true},
        {Oracle, "with", true},
        {Oracle, "key", false},
        {SQLite, "abort", true},
        {SQLite, "Without", true},
        {PostgreSQL, "all", true},
        {PostgreSQL, "With", true},
        {PostgreSQL, "user", true},
        {MySQL, "accessible", true},
        {MySQL, "ZeroFill", true},
        {MySQL, "no_write_to_binlog", true},
        {MySQL, "\u212Aey", true}, // the Kelvin sign, whose lower case is "k"
        {MySQL, "zerofills", false},
        {MySQL, "accessibl", false},
        {MySQL, "a", false},
        {MySQL, "", false},
        {MySQL, "名称", false},
        {SQLServer, "Name", false},
        {SQLServer, "ordér", false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Name) + " " + KeyOf(Case.Dialect));
        EXPECT_EQ(IsReservedWord(DialectOf(Case.Dialect).Names.ReservedWords, QString::fromUtf8(Case.Name)),
                  Case.Reserved);
    }
}

TEST(reserved_words, a_list_is_searchable_only_in_lower_case_byte_order_each_word_once)
{
    using namespace std::string_view_literals;
    // Order goes by byte value: "_" is 0x5F, below "b" at 0x62, so "a_b" comes before "ab". It
    // must be strict, which is why a repeated word fails. Order alone is not enough either: the
    // empty word followed by "a" is in order and is still refused.
    const struct {
        const char *Label;
        std::vector<std::string_view> Words;
        bool Searchable;
    } Cases[] = {
        {"in order", {"a_b"sv, "ab"sv, "b2"sv}, true},
        {"empty", {}, true},
        {"out of order", {"b"sv, "a"sv}, false},
        {"\"_\" sorts before the letters", {"ab"sv, "a_b"sv}, false},
        {"twice", {"a"sv, "a"sv}, false},
        {"capitals", {"A"sv}, false},
        {"a blank", {"a b"sv}, false},
        {"an empty word", {""sv, "a"sv}, false},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Label);
        EXPECT_EQ(IsWordList(Case.Words), Case.Searchable);
    }
}

} // namespace
