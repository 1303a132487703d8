// The injection oracle. Typed values of every value kind, under every operator the dialog offers
// for the kind, are built into conditions by the real clause builder (AddCondition, joined by
// TQueryItemList::JoinedText), spliced into the demo's base statement by MergeCondition and run
// on SQLite. The rows must be exactly the rows that the same condition selects as a parameterized
// query, in which the values are bound and so can never be read as SQL. Any difference, and any
// error of a statement, fails with the values that caused it.
//
// The conditions are built in the SQLite dialect: text patterns in which the typed text matches
// itself, dates as the ISO text of the value read. SQLite has no #...# literals, so the "#"
// delimiter of Access is checked by its rule: a date value holding "#" is refused with the date
// message, any other is written between "#" as typed.
#include "gleaner/component/glCondition.h"
#include "gleaner/component/glSplice.h"
#include "support/hostilevalues.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <locale.h>
#include <map>

namespace {

constexpr std::uint32_t OracleSeed = 20050701;
constexpr int MinimumTypedValues = 100000;
constexpr int ReportedFailures = 20;
const QString BaseStatement = QStringLiteral("select * from CompanyInfo order by CompanyID");

// The searchable columns: three text columns as the demo has, and one of each other kind.
struct TColumn {
    const char16_t *FieldName;
    TFieldType DataType;
};
constexpr TColumn Columns[] = {
    {u"CompanyID", ftWideString}, {u"CompanyName", ftString}, {u"CreateName", ftWideString},
    {u"EmployeeCount", ftInteger}, {u"Capital", ftFloat},     {u"CreateTime", ftDateTime},
};
constexpr std::array<TValueKind, 4> Kinds = {vkText, vkInteger, vkFloat, vkDateTime};

const char *KindName(TValueKind Kind)
{
    switch (Kind) {
    case vkText:
        return "text";
    case vkInteger:
        return "integer";
    case vkFloat:
        return "decimal";
    case vkDateTime:
        return "date/time";
    case vkNone:
        break;
    }
    return "none";
}

TFormatSettings OracleSettings()
{
    return {QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")};
}
constexpr int OracleYear = 2024;

// ---- The table ------------------------------------------------------------------------------

void CreateTable(const TTestDatabase &Database)
{
    Database.Exec(
        QStringLiteral("create table CompanyInfo (CompanyID varchar(20) primary key, CompanyName varchar(50), "
                       "CreateName nvarchar(20), CreateTime datetime, EmployeeCount integer, Capital real)"));
    QSqlQuery Insert(Database.Database());
    ASSERT_TRUE(Insert.prepare(QStringLiteral("insert into CompanyInfo values (?, ?, ?, ?, ?, ?)")));
    const QStringList &Texts = HostileTableTexts();
    const int Rows = 2 * static_cast<int>(Texts.size());
    for (int Row = 0; Row < Rows; ++Row) {
        const auto At = [Row](const auto &List, int Step) { return List[(Row * Step) % List.size()]; };
        Insert.bindValue(0, QStringLiteral("C%1").arg(Row + 1, 3, 10, QLatin1Char('0')));
        Insert.bindValue(1, Texts[Row % Texts.size()]);
        Insert.bindValue(2, At(Texts, 7));
        Insert.bindValue(3, At(TableDateTimes(), 3));
        Insert.bindValue(4, Row % 13 == 12 ? QVariant() : QVariant(At(TableIntegers(), 5)));
        Insert.bindValue(5, Row % 11 == 10 ? QVariant() : QVariant(At(TableDecimals(), 7)));
        ASSERT_TRUE(Insert.exec()) << Insert.lastError().text().toStdString();
    }
}

// ---- The reference query ----------------------------------------------------------------------

qsizetype BehindBlanks(const QString &Text)
{
    qsizetype Pos = 0;
    while (Pos < Text.size() && Text[Pos] == u' ')
        ++Pos;
    return Pos;
}

// The value of an accepted integer text: decimal, or hexadecimal digits taken as 32 bits, which a
// "-" negates.
QVariant IntegerValue(const QString &Text)
{
    QString Number = Text.mid(BehindBlanks(Text));
    const bool Negative = Number.startsWith(u'-');
    if (Number.startsWith(u'-') || Number.startsWith(u'+'))
        Number.remove(0, 1);
    for (const QString &Prefix :
         {QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("$"), QStringLiteral("x"), QStringLiteral("X")}) {
        if (Number.startsWith(Prefix)) {
            quint32 Bits = Number.mid(Prefix.size()).toUInt(nullptr, 16);
            if (Negative)
                Bits = 0u - Bits;
            return QVariant(static_cast<qlonglong>(static_cast<qint32>(Bits)));
        }
    }
    return QVariant((Negative ? -1 : 1) * Number.toLongLong());
}

// The value of an accepted decimal text, of the type SQLite gives the same number written in a
// statement: an integer when it is all digits and fits 64 bits, else a double (infinite beyond
// the range of one). A text without a digit before its exponent stands for zero.
QVariant DecimalValue(const QString &Text)
{
    const QString Number = Text.mid(BehindBlanks(Text));
    const QString Mantissa = Number.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    if (!Mantissa.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return QVariant(0.0);
    bool Whole = false;
    const qlonglong Integer = Number.toLongLong(&Whole);
    if (Whole)
        return QVariant(Integer);
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return QVariant(static_cast<double>(strtod_l(Number.toLatin1().constData(), nullptr, CLocale)));
}

QVariant BoundValue(TValueKind Kind, const QString &Text)
{
    switch (Kind) {
    case vkInteger:
        return IntegerValue(Text);
    case vkFloat:
        return DecimalValue(Text);
    default:
        // An empty value is an empty text, never NULL.
        return QVariant(Text.isNull() ? QStringLiteral("") : Text);
    }
}

// One condition as the reference query writes it: the column, the operator, a "?" per value.
struct TReferenceClause {
    QString Sql;
    QVariantList Values;
};

// The typed text of a LIKE pattern with its wildcard characters matching themselves, escaped by
// a backslash (SQLite's strings know no escapes), as Prefix + text + Suffix.
QString ReferencePattern(const TOperatorParts &Parts, const QString &Text)
{
    QString Escaped;
    for (const QChar C : Text) {
        if (C == u'%' || C == u'_' || C == u'\\')
            Escaped += u'\\';
        Escaped += C;
    }
    return Parts.Prefix + Escaped + Parts.Suffix;
}

// SQLite compares dates as text, so the condition carries the ISO text of the value typed.
QVariant BoundDate(const QString &Text, const TConditionInput &Input)
{
    const std::optional<TDateTimeValue> Value = ReadDateTimeText(Text, Input.Settings, Input.CurrentYear);
    return Value ? QVariant(IsoDateTimeText(*Value, Input.Field->DataType()).value_or(QString())) : QVariant();
}

TReferenceClause ReferenceClause(const QString &Column, TValueKind Kind, const TOperatorParts &Parts,
                                 bool Range, const TConditionInput &Input)
{
    const auto Bound = [&](const QString &Text) {
        return Kind == vkDateTime ? BoundDate(Text, Input) : BoundValue(Kind, Text);
    };
    if (!Range) {
        if (Kind == vkText && !(Parts.Prefix.isEmpty() && Parts.Suffix.isEmpty()))
            return {u'(' + Column + Parts.SQLOperator + QStringLiteral("? escape '\\')"),
                    {BoundValue(Kind, ReferencePattern(Parts, Input.CompareText))}};
        return {u'(' + Column + Parts.SQLOperator + QStringLiteral("?)"), {Bound(Input.CompareText)}};
    }
    const QVariantList Values = {Bound(Input.Range1Text), Bound(Input.Range2Text)};
    if (Kind == vkDateTime)
        return {u'(' + Column + QStringLiteral(" between ? and ?)"), Values};
    return {QStringLiteral("((") + Column + QStringLiteral(" >= ?) and (") + Column + QStringLiteral(" <= ?))"),
            Values};
}

// A NUL ends a statement for the drivers, and SQLite reads the character after half a surrogate
// pair as the other half: no literal can hold either.
bool NoStatementCanCarry(const QString &Text)
{
    return Text.contains(QChar(0)) || !Text.isValidUtf16();
}

// ---- Running both ---------------------------------------------------------------------------

struct TOutcome {
    QStringList Rows; ///< CompanyID of each row, in the statement's order
    QString Error;    ///< the database's message when the statement failed
};

TOutcome Collect(QSqlQuery &Query, bool Succeeded)
{
    TOutcome Outcome;
    if (!Succeeded) {
        Outcome.Error = Query.lastError().text();
        return Outcome;
    }
    while (Query.next())
        Outcome.Rows.append(Query.value(0).toString());
    Query.finish();
    return Outcome;
}

class TOracle {
public:
    explicit TOracle(const TTestDatabase &Database)
        : FDatabase(Database.Database())
    {
    }

    TOutcome RunStatement(const QString &Statement)
    {
        QSqlQuery Query(FDatabase);
        Query.setForwardOnly(true);
        const bool Succeeded = Query.exec(Statement);
        return Collect(Query, Succeeded);
    }

    // One prepared statement per shape of condition.
    TOutcome RunReference(const QString &Sql, const QVariantList &Values)
    {
        auto [Found, New] = FPrepared.try_emplace(Sql, FDatabase);
        QSqlQuery &Query = Found->second;
        if (New) {
            Query.setForwardOnly(true);
            if (!Query.prepare(Sql))
                return Collect(Query, false);
        }
        for (int I = 0; I < Values.size(); ++I)
            Query.bindValue(I, Values[I]);
        return Collect(Query, Query.exec());
    }

    std::size_t Shapes() const { return FPrepared.size(); }

private:
    QSqlDatabase FDatabase;
    std::map<QString, QSqlQuery> FPrepared;
};

// What a failure message shows of a value: all of a short one, the start and the length of a long one.
std::string Shown(const QString &Text)
{
    if (Text.size() <= 200)
        return '<' + Text.toStdString() + '>';
    return '<' + Text.left(200).toStdString() + "...> (" + std::to_string(Text.size()) + " characters)";
}

struct TKindFigures {
    int Typed = 0;
    int Accepted = 0;
    int Refused = 0;
    std::map<QString, int> RunPerOperator;
};

struct TFigures {
    std::map<TValueKind, TKindFigures> Kinds;
    int Statements = 0;
    int SomeRows = 0;    ///< statements that selected at least one row but not every row
    int NoRows = 0;
    int AllRows = 0;
    int Mismatches = 0;
    int Errors = 0;
    int HashRefusals = 0;
    int HashLiterals = 0;
    int UncarriableValues = 0;
    int PatternLimit = 0; ///< statements SQLite refused for a LIKE pattern over its length limit
};

class injection_oracle : public ::testing::Test {
protected:
    injection_oracle()
    {
        InitConditionTable(FConditions);
        for (const TColumn &Column : Columns) {
            TDataField *Field = FFields.Add();
            Field->SetTableName(QStringLiteral("CompanyInfo"));
            Field->SetFieldName(QString::fromUtf16(Column.FieldName));
            Field->SetDisplayLabel(QString::fromUtf16(Column.FieldName));
            Field->SetDataType(Column.DataType);
        }
    }

    QString ValueOf(TValueKind Kind)
    {
        switch (Kind) {
        case vkInteger:
            return FValues.Integer();
        case vkFloat:
            return FValues.Decimal();
        case vkDateTime:
            return FValues.DateTime();
        default:
            return FValues.Text();
        }
    }

    // The operators the dialog offers for Kind, in table order.
    QStringList OperatorsFor(TValueKind Kind)
    {
        TConditionTable Table = FConditions;
        return EnableConditionsFor(Table, Kind);
    }

    // The "#" delimiter's rule for the date values of Input: refused with the date message when
    // one holds "#", else written between "#" as typed (single quotes doubled).
    void CheckHashDelimiter(TConditionInput Input, bool Range, bool AcceptedWithQuote, TFigures &Figures)
    {
        Input.DateQuote = QStringLiteral("#");
        Input.DatabaseType = Access;
        TQueryItemList Items;
        const TAddConditionResult Result = AddCondition(FConditions, Input, true, Items);
        const QStringList Typed = Range ? QStringList{Input.Range1Text, Input.Range2Text} : QStringList{Input.CompareText};
        const bool HoldsHash = std::any_of(Typed.begin(), Typed.end(), [](const QString &T) { return T.contains(u'#'); });
        if (HoldsHash) {
            ++Figures.HashRefusals;
            EXPECT_FALSE(Result.Added) << "a date value with # was written: "
                                       << Shown(Typed.join(QStringLiteral(" | ")));
            EXPECT_EQ(Result.Message, ValueErrorMessage(vkDateTime)) << Shown(Typed.join(QStringLiteral(" | ")));
            return;
        }
        EXPECT_EQ(Result.Added, AcceptedWithQuote) << Shown(Typed.join(QStringLiteral(" | ")));
        if (!Result.Added)
            return;
        ++Figures.HashLiterals;
        for (const QString &Text : Typed) {
            const QString Literal = u'#' + QString(Text).replace(QStringLiteral("'"), QStringLiteral("''")) + u'#';
            EXPECT_TRUE(Items.Items(0).SQLText.contains(Literal)) << Shown(Items.Items(0).SQLText);
        }
    }

    TConditionTable FConditions;
    TDataFields FFields{nullptr};
    THostileValues FValues{OracleSeed};
};

// The two characters no literal can hold, found by the oracle: a NUL cut the statement short, and
// half a surrogate pair let SQLite take the closing quote as its other half, so that the rest of
// the value was read as SQL.
TEST_F(injection_oracle, values_that_no_statement_can_carry_are_refused_with_a_message)
{
    const QString High(1, QChar(0xD800));
    const QString Low(1, QChar(0xDC00));
    const QString Nul(1, QChar(0));
    const struct {
        const char *Name;
        int Field; ///< index into Columns
        QString Value;
        std::optional<TConditionMessage> Message;
    } Cases[] = {
        {"surrogate before a quote", 1, High + QStringLiteral("' or 1=1)) --"), InvalidCharacterMessage()},
        {"surrogate at the end", 1, QStringLiteral("x") + High, InvalidCharacterMessage()},
        {"low surrogate alone", 1, Low + QStringLiteral("x"), InvalidCharacterMessage()},
        {"two high surrogates", 1, High + High + Low, InvalidCharacterMessage()},
        {"NUL", 2, QStringLiteral("a") + Nul + QStringLiteral("' or 1=1 --"), InvalidCharacterMessage()},
        {"NUL behind a time", 5, QStringLiteral("2005-1-1 10:30") + Nul, ValueErrorMessage(vkDateTime)},
        {"surrogate behind a time", 5, QStringLiteral("2005-1-1 10:30") + High + QStringLiteral("'"),
         ValueErrorMessage(vkDateTime)},
        {"a whole surrogate pair", 1, QStringLiteral("😀' or 1=1 --"), std::nullopt},
        {"a time with text behind it", 5, QStringLiteral("2005-1-1 10:30' or '1'='1"), std::nullopt},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        for (const QString &Quote : {QStringLiteral("'"), QStringLiteral("#")}) {
            TConditionInput Input;
            Input.Field = FFields.Items(Case.Field);
            Input.OperatorText = QStringLiteral("等于");
            Input.CompareText = Case.Value;
            Input.DateQuote = Quote;
            Input.Settings = OracleSettings();
            Input.CurrentYear = OracleYear;
            TQueryItemList Items;
            const TAddConditionResult Result = AddCondition(FConditions, Input, true, Items);
            EXPECT_EQ(Result.Message, Case.Message);
            EXPECT_EQ(Items.Count(), Case.Message ? 0 : 1);
        }
    }
    EXPECT_EQ(TextLiteral(High + QStringLiteral("'")), std::nullopt);
    EXPECT_EQ(DateLiteral(QStringLiteral("10:30") + Nul, QStringLiteral("'")), std::nullopt);
    EXPECT_EQ(TextLiteral(QStringLiteral("😀'")), QStringLiteral("'😀'''"));
}

TEST_F(injection_oracle, typed_values_select_the_rows_of_the_parameterized_query)
{
    const TTestDatabase Database(TEngine::SQLite);
    CreateTable(Database);
    const int TableRows = Database.Scalar(QStringLiteral("select count(*) from CompanyInfo")).toInt();
    ASSERT_TRUE(Database.Database().transaction());
    TOracle Oracle(Database);
    TFigures Figures;
    int TypedValues = 0;

    while (TypedValues < MinimumTypedValues && Figures.Mismatches + Figures.Errors < ReportedFailures) {
        TQueryItemList Items;
        QString Reference;
        QVariantList ReferenceValues;
        QStringList Typed; // for the failure message
        const int ConditionCount = FValues.Chance(70) ? 1 : 2 + FValues.Below(2);
        for (int Condition = 0; Condition < ConditionCount; ++Condition) {
            TConditionInput Input;
            Input.Field = FFields.Items(FValues.Below(FFields.Count()));
            const TValueKind Kind = ValueKindOf(Input.Field->DataType());
            const QStringList Operators = OperatorsFor(Kind);
            Input.FieldText = Input.Field->DisplayLabel();
            Input.OperatorText = Operators[FValues.Below(static_cast<int>(Operators.size()))];
            const bool Range = IsRangeSelected(FConditions, Input.OperatorText);
            // The edits that the form does not read hold hostile text too: it must not get in.
            Input.CompareText = Range ? FValues.Text() : ValueOf(Kind);
            Input.Range1Text = Range ? ValueOf(Kind) : FValues.Text();
            Input.Range2Text = Range ? ValueOf(Kind) : FValues.Text();
            Input.DateQuote = QStringLiteral("'");
            Input.DatabaseType = SQLite;
            Input.Settings = OracleSettings();
            Input.CurrentYear = OracleYear;
            const bool AndJoin = FValues.Chance(50);

            TKindFigures &KindFigures = Figures.Kinds[Kind];
            const int Values = Range ? 2 : 1;
            TypedValues += Values;
            KindFigures.Typed += Values;
            const TAddConditionResult Result = AddCondition(FConditions, Input, AndJoin, Items);
            const QStringList Used = Range ? QStringList{Input.Range1Text, Input.Range2Text} : QStringList{Input.CompareText};
            if (Kind == vkDateTime) {
                const bool AllDates = std::all_of(Used.begin(), Used.end(), [&Input](const QString &T) {
                    return IsDateTimeText(T, Input.Settings, Input.CurrentYear) && !NoStatementCanCarry(T);
                });
                CheckHashDelimiter(Input, Range, AllDates, Figures);
            }
            const bool Uncarriable = std::any_of(Used.begin(), Used.end(), NoStatementCanCarry);
            if (Uncarriable)
                ++Figures.UncarriableValues;
            if (!Result.Added) {
                ++KindFigures.Refused;
                if (Kind == vkText) {
                    EXPECT_TRUE(Uncarriable) << "a text value was refused: " << Shown(Used.join(QStringLiteral(" | ")));
                    EXPECT_EQ(Result.Message, InvalidCharacterMessage());
                } else {
                    EXPECT_EQ(Result.Message, ValueErrorMessage(Kind));
                }
                continue;
            }
            // A date goes in as the ISO text of the value read: what follows its time never does.
            if (Kind != vkDateTime) {
                EXPECT_FALSE(Uncarriable) << "written: " << Shown(Used.join(QStringLiteral(" | ")));
            }
            ++KindFigures.Accepted;
            ++KindFigures.RunPerOperator[Input.OperatorText];
            Typed.append(Input.OperatorText + u' ' + (Range ? Input.Range1Text + QStringLiteral(" | ") + Input.Range2Text : Input.CompareText));
            const TReferenceClause Clause = ReferenceClause(ColumnName(*Input.Field, SQLite), Kind,
                                                            GetOperatorParts(FConditions, Input.OperatorText), Range, Input);
            if (Items.Count() > 1)
                Reference += AndJoin ? QStringLiteral(" and ") : QStringLiteral(" or ");
            Reference += Clause.Sql;
            ReferenceValues += Clause.Values;
        }
        if (Items.Count() == 0)
            continue;

        const QString Statement = MergeCondition(BaseStatement, Items.JoinedText());
        const QString ReferenceSql
            = QStringLiteral("select * from CompanyInfo where (") + Reference + QStringLiteral(") order by CompanyID");
        const TOutcome Spliced = Oracle.RunStatement(Statement);
        const TOutcome Bound = Oracle.RunReference(ReferenceSql, ReferenceValues);
        ++Figures.Statements;
        // SQLite refuses LIKE patterns of more than 50000 bytes, bound or written: the same refusal
        // on both sides, and no error of the statement's building.
        if (Bound.Error.contains(QStringLiteral("LIKE or GLOB pattern too complex"))) {
            ++Figures.PatternLimit;
            EXPECT_EQ(Spliced.Error, Bound.Error) << Shown(Statement);
            continue;
        }
        ASSERT_TRUE(Bound.Error.isEmpty()) << Bound.Error.toStdString() << " in " << ReferenceSql.toStdString();
        if (!Spliced.Error.isEmpty()) {
            ++Figures.Errors;
            ADD_FAILURE() << "the statement failed: " << Spliced.Error.toStdString()
                          << "\n  values: " << Shown(Typed.join(QStringLiteral(" || ")))
                          << "\n  statement: " << Shown(Statement);
        } else if (Spliced.Rows != Bound.Rows) {
            ++Figures.Mismatches;
            ADD_FAILURE() << "rows differ: " << Spliced.Rows.size() << " spliced, " << Bound.Rows.size()
                          << " bound\n  values: " << Shown(Typed.join(QStringLiteral(" || ")))
                          << "\n  statement: " << Shown(Statement);
        }
        if (Bound.Rows.isEmpty())
            ++Figures.NoRows;
        else if (Bound.Rows.size() == TableRows)
            ++Figures.AllRows;
        else
            ++Figures.SomeRows;
    }
    Database.Database().rollback();

    std::cout << "injection oracle, seed " << OracleSeed << ": " << TypedValues << " typed values, "
              << Figures.Statements << " statements (" << Oracle.Shapes() << " shapes), " << Figures.SomeRows
              << " selecting some rows, " << Figures.NoRows << " none, " << Figures.AllRows << " all; "
              << Figures.PatternLimit << " over SQLite's LIKE pattern limit; " << Figures.Errors << " errors, "
              << Figures.Mismatches << " mismatches; \"#\" rule: "
              << Figures.HashRefusals << " refused, " << Figures.HashLiterals << " written; "
              << Figures.UncarriableValues << " conditions with a NUL or half a surrogate pair\n";
    for (const TValueKind Kind : Kinds) {
        TKindFigures &KindFigures = Figures.Kinds[Kind];
        std::cout << "  " << KindName(Kind) << ": " << KindFigures.Typed << " typed, " << KindFigures.Accepted
                  << " conditions built, " << KindFigures.Refused << " refused;";
        for (const QString &Operator : OperatorsFor(Kind)) {
            const int Run = KindFigures.RunPerOperator[Operator];
            std::cout << ' ' << Operator.toStdString() << ' ' << Run;
            EXPECT_GE(Run, 100) << KindName(Kind) << ' ' << Operator.toStdString();
        }
        std::cout << '\n';
        if (Kind != vkText) {
            EXPECT_GT(KindFigures.Refused, 100) << KindName(Kind) << ": the generator should type refused values too";
        }
    }
    EXPECT_EQ(Figures.Errors, 0);
    EXPECT_EQ(Figures.Mismatches, 0);
    // The oracle can tell a wrong condition only when conditions select some rows and miss others.
    EXPECT_GT(Figures.SomeRows, Figures.Statements / 10);
    EXPECT_GT(Figures.HashRefusals, 100);
}

} // namespace
