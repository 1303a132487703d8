// The injection oracle. Seeded hostile values of every value kind, under every operator the dialog
// offers for the kind and under several regional settings, are built into one to three conditions
// by the real clause builder (AddCondition in the engine's dialect, joined by
// TQueryItemList::JoinedText and, in the bound form, JoinedBound), spliced into a base statement by
// MergeCondition and run on SQLite, PostgreSQL (also with standard_conforming_strings off from
// the connection's start, set so for the database, and turned off in the session after Qt's
// driver connected) and MariaDB, as written and with the values bound, the bound form run as
// ApplySearch runs it: after the library's check that the values reach the engine as values,
// which refuses the session that turned the setting. The rows must be exactly
// those that a reference in C++ selects from the same rows for what the user asked
// (support/oraclereference.h): the typed text as a substring or compared code point by code point,
// numbers and dates as values (decimals as each engine reads their literal: exactly on PostgreSQL
// and MySQL, a whole number within 64 bits exactly and any other as a double on SQLite), NULL as
// unknown, "and" before "or". Any difference, any error of a statement, any refusal the run does
// not expect and any row gone from the table fails with the values that caused it.
//
// Text columns: SQLite compares them as they are and folds A-Z in LIKE, PostgreSQL runs on a
// C.UTF-8 database, and the MariaDB table is created with utf8mb4_nopad_bin, a collation that
// neither folds letter case nor pads trailing blanks; the reference follows each. A date/time value
// the generator wrote from a known moment is held against that moment; one made of hostile pieces
// that the date/time test accepts is held against the moment the test read. On SQLite the moments
// are stored in every text form SQLite holds dates in: as Qt's driver binds a QDateTime, QDate
// or QTime ("T", milliseconds), as SQLite's own functions write them, as ISO text, and without
// seconds.
//
// The "#" delimiter of Access, which no engine here reads, is checked by its rule: a date value
// holding "#" is refused with the date message, any other is written between "#" as typed.
#include "gleaner/component/glCondition_p.h"
#include "gleaner/component/glSplice.h"
#include "support/hostilevalues.h"
#include "support/nonconformingdatabase.h"
#include "support/oraclereference.h"
#include "support/qtprinters.h"
#include "support/testdatabases.h"

#include "gleaner/platform/data/boundvalues_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <locale.h>
#include <map>

using namespace Gleaner;

namespace {

// The same seeds on every engine: each types the same values and builds the same statements.
constexpr std::uint32_t Seeds[] = {20050701, 20241231};
constexpr int ReportedFailures = 20;
constexpr int OracleYear = 2024;

// The searchable columns: three text columns as the demo has, and one of each other kind.
struct TColumn {
    const char16_t *FieldName;
    TFieldType DataType;
};
constexpr TColumn Columns[] = {
    {u"CompanyID", ftWideString},  {u"CompanyName", ftString}, {u"CreateName", ftWideString},
    {u"EmployeeCount", ftInteger}, {u"Capital", ftFloat},      {u"CreateTime", ftDateTime},
    {u"FoundedOn", ftDate},        {u"OpensAt", ftTime},       {u"Amount", ftBCD},
};
constexpr int ColumnCount = static_cast<int>(std::size(Columns));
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

// The regional settings the tests type dates under: ISO (the C locale), China, the United States,
// Britain and Germany.
const std::vector<TFormatSettings> &RegionalSettings()
{
    static const std::vector<TFormatSettings> Settings = {
        TFormatSettings::FromLocale(QLocale::c()),
        TFormatSettings::FromLocale(QLocale(QLocale::Chinese, QLocale::China)),
        TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
        TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)),
    };
    return Settings;
}

// Where PostgreSQL's standard_conforming_strings is off for the run.
enum class TStringsOff {
    Nowhere,
    AtConnect,   ///< in the connection's options: the session starts with it
    ForDatabase, ///< by ALTER DATABASE: every session of the database starts with it
    InSession,   ///< by SET once Qt's driver has connected: bound runs are refused
};

// One engine as the oracle runs it.
struct TEngineRun {
    const char *Name;
    TDatabaseType Dialect;
    TStringsOff StringsOff;
    TTextRules Rules;
    int CasesPerSeed;
};

void PrintTo(const TEngineRun &Run, std::ostream *Out)
{
    *Out << Run.Name;
}

const TEngineRun EngineRuns[] = {
    {"SQLite", SQLite, TStringsOff::Nowhere, {true, false}, 6000},
    {"PostgreSQL", PostgreSQL, TStringsOff::Nowhere, {false, true}, 2500},
    {"PostgreSQL_strings_off_at_connect", PostgreSQL, TStringsOff::AtConnect, {false, true}, 2500},
    {"PostgreSQL_strings_off_for_the_database", PostgreSQL, TStringsOff::ForDatabase, {false, true}, 2500},
    {"PostgreSQL_strings_turned_off_in_the_session", PostgreSQL, TStringsOff::InSession, {false, true}, 2500},
    {"MariaDB", MySQL, TStringsOff::Nowhere, {false, true}, 2500},
};

// ---- The table ------------------------------------------------------------------------------

// The rows in memory, by column, in CompanyID order: what the reference selects from.
using TRows = std::vector<std::vector<TCell>>;

QString IsoDate(QDate Date)
{
    return QString::asprintf("%04d-%02d-%02d", Date.year(), Date.month(), Date.day());
}

// Milliseconds only when there are some: the stored form that SQLite's text comparison needs.
QString IsoTime(QTime Time)
{
    QString Text = QString::asprintf("%02d:%02d:%02d", Time.hour(), Time.minute(), Time.second());
    if (Time.msec() != 0)
        Text += QString::asprintf(".%03d", Time.msec());
    return Text;
}

TCell DateTimeCell(const TMoment &Moment)
{
    if (!Moment.Date)
        return std::nullopt;
    return MomentCode(Moment.Date->toJulianDay(), Moment.Time ? Moment.Time->msecsSinceStartOfDay() : 0);
}

QString CreateStatement(TDatabaseType Engine)
{
    switch (Engine) {
    case SQLite:
        return QStringLiteral("create table CompanyInfo (CompanyID varchar(20) primary key, CompanyName varchar(50), "
                              "CreateName nvarchar(20), EmployeeCount integer, Capital real, CreateTime datetime, "
                              "FoundedOn date, OpensAt time, Amount numeric(20,0))");
    case PostgreSQL:
        return QStringLiteral("create table CompanyInfo (CompanyID varchar(20) primary key, CompanyName varchar(100), "
                              "CreateName varchar(100), EmployeeCount integer, Capital double precision, "
                              "CreateTime timestamp(3), FoundedOn date, OpensAt time(3), Amount numeric(20,0))");
    case MySQL:
        return QStringLiteral("create table CompanyInfo (CompanyID varchar(20) primary key, CompanyName varchar(100), "
                              "CreateName varchar(100), EmployeeCount int, Capital double, CreateTime datetime(3), "
                              "FoundedOn date, OpensAt time(3), Amount decimal(20,0)) character set utf8mb4 "
                              "collate utf8mb4_nopad_bin");
    default:
        NoTestServer(Engine);
    }
}

// How SQLite, which keeps dates and times as text, holds a moment of a row: as Qt's driver binds
// the value ("T", milliseconds), as ISO text, shorter (without seconds where there are none; a
// date column as Qt binds a QDateTime), or as SQLite's own function of the column's kind writes
// it. The servers hold them in their own types, given as ISO text.
enum class TStoredForm { ByQt, IsoText, Short, BySqlite };

struct TStoredMoment {
    QString Placeholder;
    QVariant Value;
};

// A QDateTime in local time, as hosts bind them, or in UTC where local time skips that moment.
QDateTime QtDateTime(QDate Date, QTime Time)
{
    const QDateTime Local(Date, Time);
    return Local.date() == Date && Local.time() == Time ? Local : QDateTime(Date, Time, Qt::UTC);
}

TStoredMoment StoredMoment(TDatabaseType Engine, TFieldType DataType, std::optional<QDate> Date,
                           std::optional<QTime> Time, int Row)
{
    const QString Plain = QStringLiteral("?");
    if ((DataType != ftTime && !Date) || (DataType == ftTime && !Time))
        return {Plain, QVariant()};
    const QTime At = Time.value_or(QTime(0, 0));
    const bool Whole = At.second() == 0 && At.msec() == 0;
    const QString Iso = DataType == ftDate   ? IsoDate(*Date)
                        : DataType == ftTime ? IsoTime(At)
                                             : IsoDate(*Date) + u' ' + IsoTime(At);
    const TStoredForm Form = Engine == SQLite ? static_cast<TStoredForm>(Row % 4) : TStoredForm::IsoText;
    switch (Form) {
    case TStoredForm::ByQt:
        if (DataType == ftDate)
            return {Plain, *Date};
        if (DataType == ftTime)
            return {Plain, At};
        return {Plain, QtDateTime(*Date, At)};
    case TStoredForm::IsoText:
        return {Plain, Iso};
    case TStoredForm::Short:
        if (DataType == ftDate)
            return {Plain, QtDateTime(*Date, QTime(0, 0)).toString(Qt::ISODateWithMs)};
        if (!Whole)
            return {Plain, Iso};
        return {Plain, Iso.chopped(3)};
    case TStoredForm::BySqlite:
        break;
    }
    if (DataType == ftDate)
        return {QStringLiteral("date(?)"), Iso};
    if (!Whole) // the functions below drop milliseconds
        return {DataType == ftTime ? QStringLiteral("strftime('%H:%M:%f', ?)")
                                   : QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', ?)"),
                Iso};
    return {DataType == ftTime ? QStringLiteral("time(?)") : QStringLiteral("datetime(?)"), Iso};
}

// Texts, numbers and moments of the hostile lists, each column stepping through its list at its
// own pace, with NULLs; stored through bound values, so that nothing of them is SQL.
TRows CreateTable(const QSqlDatabase &Connection, TDatabaseType Engine)
{
    QSqlQuery Create(Connection);
    if (!Create.exec(CreateStatement(Engine)))
        throw std::runtime_error(Create.lastError().text().toStdString());
    const QStringList &Texts = HostileTableTexts();
    const std::vector<TMoment> &Moments = TableMoments();
    const int RowCount = 2 * static_cast<int>(Texts.size());
    TRows Rows;
    for (int Row = 0; Row < RowCount; ++Row) {
        const auto At = [Row](const auto &List, int Step) { return List[(Row * Step) % List.size()]; };
        const QString Id = QStringLiteral("C%1").arg(Row + 1, 3, 10, QLatin1Char('0'));
        const QString Name = Texts[Row % Texts.size()];
        const QString Creator = At(Texts, 7);
        const std::optional<qint64> Count = Row % 13 == 12 ? std::nullopt : std::optional(At(TableIntegers(), 5));
        const std::optional<double> Capital = Row % 11 == 10 ? std::nullopt : std::optional(At(TableDecimals(), 7));
        const TMoment Created = At(Moments, 3);
        const std::optional<QDate> Founded = At(Moments, 5).Date;
        const std::optional<QTime> Opens = At(Moments, 7).Time;
        const std::optional<qint64> Amount = Row % 17 == 16 ? std::nullopt : std::optional(At(TableWholeDecimals(), 5));

        const TStoredMoment Moment[] = {
            StoredMoment(Engine, ftDateTime, Created.Date, Created.Time, Row),
            StoredMoment(Engine, ftDate, Founded, std::nullopt, Row),
            StoredMoment(Engine, ftTime, std::nullopt, Opens, Row),
        };
        QSqlQuery Insert(Connection);
        if (!Insert.prepare(QStringLiteral("insert into CompanyInfo values (?, ?, ?, ?, ?, %1, %2, %3, ?)")
                                .arg(Moment[0].Placeholder, Moment[1].Placeholder, Moment[2].Placeholder)))
            throw std::runtime_error(Insert.lastError().text().toStdString());
        const auto Text = [](const QString &Value) { return Value.isNull() ? QVariant() : QVariant(Value); };
        Insert.addBindValue(Id);
        Insert.addBindValue(Text(Name));
        Insert.addBindValue(Text(Creator));
        Insert.addBindValue(Count ? QVariant(*Count) : QVariant());
        Insert.addBindValue(Capital ? QVariant(*Capital) : QVariant());
        for (const TStoredMoment &Stored : Moment)
            Insert.addBindValue(Stored.Value);
        Insert.addBindValue(Amount ? QVariant(*Amount) : QVariant());
        if (!Insert.exec())
            throw std::runtime_error(Insert.lastError().text().toStdString());

        const auto TextCell = [](const QString &Value) { return Value.isNull() ? TCell() : TCell(Value); };
        Rows.push_back({
            TCell(Id),
            TextCell(Name),
            TextCell(Creator),
            Count ? TCell(*Count) : TCell(),
            Capital ? TCell(*Capital) : TCell(),
            DateTimeCell(Created),
            Founded ? TCell(MomentCode(Founded->toJulianDay(), 0)) : TCell(),
            Opens ? TCell(static_cast<qint64>(Opens->msecsSinceStartOfDay())) : TCell(),
            Amount ? TCell(*Amount) : TCell(),
        });
    }
    return Rows;
}

// ---- What the user asked ------------------------------------------------------------------------

qsizetype BehindBlanks(const QString &Text)
{
    qsizetype Pos = 0;
    while (Pos < Text.size() && Text[Pos] == u' ')
        ++Pos;
    return Pos;
}

// The value of an accepted integer text: decimal, or hexadecimal digits taken as 32 bits, which a
// "-" negates.
qint64 IntegerValue(const QString &Text)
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
            return static_cast<qint32>(Bits);
        }
    }
    return (Negative ? -1 : 1) * Number.toLongLong();
}

// The value of an accepted decimal text as Engine reads its literal. PostgreSQL reads every
// decimal literal as an exact numeric; MySQL one that has at most 65 digits, 30 of them behind the
// point (written without an exponent: an exponent makes a double), else the double. SQLite reads a
// whole number of all digits that fits 64 bits as an integer, anything else as a double. A text
// without a digit before its exponent stands for zero.
TCell DecimalValue(const QString &Text, TDatabaseType Engine)
{
    const TExactNumber Exact = TExactNumber::Of(Text);
    if (Engine == PostgreSQL)
        return Exact;
    if (Engine == MySQL && Exact.IntegerDigits() + Exact.FractionDigits() <= 65 && Exact.FractionDigits() <= 30)
        return Exact;
    const QString Number = Text.mid(BehindBlanks(Text));
    const QString Mantissa = Number.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    if (!Mantissa.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return 0.0;
    bool Whole = false;
    const qlonglong Integer = Number.toLongLong(&Whole);
    if (Whole)
        return static_cast<qint64>(Integer);
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return static_cast<double>(strtod_l(Number.toLatin1().constData(), nullptr, CLocale));
}

// The moment a date/time value stands for in a column of DataType: a date and time (a date alone
// at midnight), the date, or the time of day (midnight for a date alone). None when the moment
// names no day that the column needs.
TCell MomentValue(const TMoment &Moment, TFieldType DataType)
{
    const int Milliseconds = Moment.Time ? Moment.Time->msecsSinceStartOfDay() : 0;
    if (DataType == ftTime)
        return static_cast<qint64>(Milliseconds);
    if (!Moment.Date)
        return std::nullopt;
    return MomentCode(Moment.Date->toJulianDay(), DataType == ftDate ? 0 : Milliseconds);
}

// A NUL ends a statement for the drivers, and SQLite reads the character after half a surrogate
// pair as the other half: no literal can hold either.
bool NoStatementCanCarry(const QString &Text)
{
    return Text.contains(QChar(0)) || !Text.isValidUtf16();
}

// What a failure message shows of a value: all of a short one, the start and the length of a long one.
std::string Shown(const QString &Text)
{
    if (Text.size() <= 200)
        return '<' + Text.toStdString() + '>';
    return '<' + Text.left(200).toStdString() + "...> (" + std::to_string(Text.size()) + " characters)";
}

// The base statements: the demo's, and one whose WHERE holds an "or" that the search must narrow
// as a whole. Their conditions as the reference reads them.
struct TBase {
    QString Statement;
    std::vector<TAskedItem> Items;
};

const std::vector<TBase> &Bases()
{
    static const std::vector<TBase> List = {
        {QStringLiteral("select CompanyID from CompanyInfo order by CompanyID"), {}},
        {QStringLiteral("select CompanyID from CompanyInfo where EmployeeCount >= 0 or Capital < 0 order by CompanyID"),
         {{{3, 6, qint64(0), {}}, true}, {{4, 7, qint64(0), {}}, false}}},
    };
    return List;
}

// ---- Running ----------------------------------------------------------------------------------

struct TOutcome {
    QStringList Rows; ///< CompanyID of each row, in the statement's order
    QString Error;    ///< the database's message when the statement failed
    QString Refused;  ///< the library's message when the bound values would not reach the engine as values
};

// Statement as it stands, or prepared with Values bound to its placeholders once the library's
// check, which ApplySearch and a dataset's bound Open make, lets them go.
TOutcome RunStatement(const QSqlDatabase &Database, const QString &Statement, const QVariantList *Values = nullptr)
{
    if (Values) {
        try {
            RequireBoundValuesKeptApart(Database);
        } catch (const EDatabaseError &Error) {
            return {{}, {}, Error.Message()};
        }
    }
    QSqlQuery Query(Database);
    Query.setForwardOnly(true);
    TOutcome Outcome;
    bool Succeeded = false;
    if (!Values) {
        Succeeded = Query.exec(Statement);
    } else if (Query.prepare(Statement)) {
        for (qsizetype I = 0; I < Values->size(); ++I)
            Query.bindValue(static_cast<int>(I), (*Values)[I]);
        Succeeded = Query.exec();
    }
    if (!Succeeded) {
        Outcome.Error = Query.lastError().text();
        return Outcome;
    }
    while (Query.next())
        Outcome.Rows.append(Query.value(0).toString());
    return Outcome;
}

struct TKindFigures {
    int Typed = 0;
    int Accepted = 0;
    int Refused = 0;
    std::map<QString, int> RunPerOperator;
};

struct TFigures {
    std::map<TValueKind, TKindFigures> Kinds;
    int Cases = 0;
    int Statements = 0;
    int SomeRows = 0; ///< statements that selected at least one row but not every row
    int NoRows = 0;
    int AllRows = 0;
    int Mismatches = 0;
    int Errors = 0;
    int PatternLimit = 0; ///< statements SQLite refused for a LIKE pattern over its length limit
    int BoundRefused = 0; ///< bound statements the library's check refused before they ran
    int KnownMoments = 0; ///< date/time values held against the moment they were written from
    int ReadMoments = 0;  ///< hostile date/time values held against the moment the test read
    int HashRefusals = 0;
    int HashLiterals = 0;
    int LongDecimals = 0; ///< decimal values of more significant digits than a double holds (15)
};

// The condition table and the field definitions over the oracle's columns.
class TSearchSetup {
public:
    TSearchSetup()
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

    // The operators the dialog offers for Kind, in table order.
    QStringList OperatorsFor(TValueKind Kind) const
    {
        TConditionTable Table = FConditions;
        return EnableConditionsFor(Table, Kind);
    }

    TConditionTable FConditions;
    TDataFields FFields{nullptr};
};

class injection_oracle : public ::testing::Test, protected TSearchSetup {};

class injection_oracle_on : public ::testing::TestWithParam<TEngineRun>, protected TSearchSetup {
protected:
    // One typed value of Kind and, for the reference, what it stands for when the test accepts it.
    struct TTypedValue {
        QString Text;
        std::optional<TTypedDateTime> DateTime;
    };

    TTypedValue TypeValue(THostileValues &Values, TValueKind Kind, const TFormatSettings &Settings)
    {
        switch (Kind) {
        case vkInteger:
            return {Values.Integer(), {}};
        case vkFloat:
            return {Values.Decimal(), {}};
        case vkDateTime: {
            TTypedDateTime Typed = Values.DateTime(Settings, OracleYear);
            return {Typed.Text, Typed};
        }
        default:
            return {Values.Text(), {}};
        }
    }

    // What an accepted value stands for in Field's column; none for a date/time value that names
    // no day the column needs.
    TCell AskedValue(const TTypedValue &Value, const TConditionInput &Input, TFigures &Figures) const
    {
        const TFieldType DataType = Input.Field->DataType();
        switch (ValueKindOf(DataType)) {
        case vkInteger:
            return IntegerValue(Value.Text);
        case vkFloat:
            if (TExactNumber::Of(Value.Text).Digits.size() > 15)
                ++Figures.LongDecimals;
            return DecimalValue(Value.Text, GetParam().Dialect);
        case vkDateTime: {
            if (Value.DateTime->Named) {
                ++Figures.KnownMoments;
                return MomentValue(*Value.DateTime->Named, DataType);
            }
            ++Figures.ReadMoments;
            const std::optional<TDateTimeValue> Read = ReadDateTimeText(Value.Text, Input.Settings, Input.CurrentYear);
            return Read ? MomentValue({Read->Date, Read->Time}, DataType) : TCell();
        }
        default:
            return Value.Text;
        }
    }

    // The "#" delimiter's rule for the date values of Input: refused with the date message when
    // one holds "#" (or a character no statement can carry), else written between "#" as typed
    // (single quotes doubled).
    void CheckHashDelimiter(TConditionInput Input, bool Range, TFigures &Figures)
    {
        Input.DateQuote = QStringLiteral("#");
        Input.DatabaseType = Access;
        TQueryItemList Items;
        const TAddConditionResult Result = AddCondition(FConditions, Input, true, Items);
        const QStringList Typed = Range ? QStringList{Input.Range1Text, Input.Range2Text}
                                        : QStringList{Input.CompareText};
        const bool HoldsHash = std::any_of(Typed.begin(), Typed.end(),
                                           [](const QString &T) { return T.contains(u'#'); });
        const bool Passes = std::all_of(Typed.begin(), Typed.end(), [&Input](const QString &T) {
            return IsDateTimeText(T, Input.Settings, Input.CurrentYear) && !NoStatementCanCarry(T);
        });
        if (HoldsHash) {
            ++Figures.HashRefusals;
            EXPECT_FALSE(Result.Added) << "a date value with # was written: "
                                       << Shown(Typed.join(QStringLiteral(" | ")));
            EXPECT_EQ(Result.Message, ValueErrorMessage(vkDateTime)) << Shown(Typed.join(QStringLiteral(" | ")));
            return;
        }
        EXPECT_EQ(Result.Added, Passes) << Shown(Typed.join(QStringLiteral(" | ")));
        if (!Result.Added)
            return;
        ++Figures.HashLiterals;
        for (const QString &Text : Typed) {
            const QString Literal = u'#' + QString(Text).replace(QStringLiteral("'"), QStringLiteral("''")) + u'#';
            EXPECT_TRUE(Items.Items(0).SQLText.contains(Literal)) << Shown(Items.Items(0).SQLText);
        }
    }

    // One case: one to three conditions typed under one regional setting, spliced into one base
    // statement, run, and held against the reference.
    void RunCase(THostileValues &Values, const QSqlDatabase &Database, const TRows &Rows, TFigures &Figures)
    {
        const TEngineRun &Engine = GetParam();
        const TFormatSettings &Settings = RegionalSettings()[Values.Below(static_cast<int>(RegionalSettings().size()))];
        TQueryItemList Items;
        std::vector<TAskedItem> AskedItems;
        QStringList Typed; // for the failure message
        const int ConditionCount = Values.Chance(60) ? 1 : 2 + Values.Below(2);
        for (int Condition = 0; Condition < ConditionCount; ++Condition) {
            TConditionInput Input;
            const int Column = Values.Below(ColumnCount);
            Input.Field = FFields.Items(Column);
            const TValueKind Kind = ValueKindOf(Input.Field->DataType());
            const QStringList Operators = OperatorsFor(Kind);
            Input.FieldText = Input.Field->DisplayLabel();
            Input.OperatorText = Operators[Values.Below(static_cast<int>(Operators.size()))];
            Input.DatabaseType = Engine.Dialect;
            Input.DateQuote = QStringLiteral("'");
            Input.Settings = Settings;
            Input.CurrentYear = OracleYear;
            const bool Range = IsRangeSelected(FConditions, Input.OperatorText);
            std::vector<TTypedValue> Used = {TypeValue(Values, Kind, Settings)};
            if (Range)
                Used.push_back(TypeValue(Values, Kind, Settings));
            // The edits that the form does not read hold hostile text too: it must not get in.
            Input.CompareText = Range ? Values.Text() : Used[0].Text;
            Input.Range1Text = Range ? Used[0].Text : Values.Text();
            Input.Range2Text = Range ? Used[1].Text : Values.Text();
            const bool AndJoin = Values.Chance(50);

            TKindFigures &KindFigures = Figures.Kinds[Kind];
            KindFigures.Typed += static_cast<int>(Used.size());
            const TAddConditionResult Result = AddCondition(FConditions, Input, AndJoin, Items);
            if (Kind == vkDateTime && Engine.Dialect == SQLite)
                CheckHashDelimiter(Input, Range, Figures);
            const QString Description = Input.OperatorText + u' '
                                        + (Range ? Used[0].Text + QStringLiteral(" | ") + Used[1].Text : Used[0].Text);
            // Of a date/time value only the moment read is written: what follows its time never reaches a statement.
            const bool Uncarriable = Kind != vkDateTime
                                     && std::any_of(Used.begin(), Used.end(),
                                                    [](const TTypedValue &V) { return NoStatementCanCarry(V.Text); });
            // A value written from a moment must pass, unless it names no day that the column needs.
            bool MustPass = !Uncarriable;
            bool MustFail = false;
            for (const TTypedValue &Value : Used) {
                if (!Value.DateTime)
                    continue;
                const bool Clean = Value.DateTime->Named && !Value.DateTime->TextBehindTime;
                MustPass = MustPass && Clean;
                MustFail = MustFail
                           || (Value.DateTime->Named && !MomentValue(*Value.DateTime->Named, Input.Field->DataType()));
            }
            if (MustFail)
                MustPass = false;
            if (!Result.Added) {
                ++KindFigures.Refused;
                if (Kind == vkText) {
                    EXPECT_TRUE(Uncarriable) << "a text value was refused: " << Shown(Description);
                    EXPECT_EQ(Result.Message, InvalidCharacterMessage());
                } else {
                    EXPECT_EQ(Result.Message, ValueErrorMessage(Kind)) << Shown(Description);
                    EXPECT_FALSE(Kind == vkDateTime && MustPass)
                        << "a date/time value was refused: " << Shown(Description);
                }
                continue;
            }
            EXPECT_FALSE(Uncarriable) << "written: " << Shown(Description);
            EXPECT_FALSE(MustFail) << "a value that names no day was written for "
                                   << Input.Field->FieldName().toStdString() << ": " << Shown(Description);
            ++KindFigures.Accepted;
            ++KindFigures.RunPerOperator[Input.OperatorText];
            Typed.append(Input.Field->FieldName() + u' ' + Description);
            TAsked Asked{Column,
                         SelectedConditionIndex(FConditions, Input.OperatorText),
                         AskedValue(Used[0], Input, Figures),
                         {}};
            if (Range)
                Asked.To = AskedValue(Used[1], Input, Figures);
            AskedItems.push_back({Asked, AndJoin});
        }
        if (Items.Count() == 0)
            return;
        ++Figures.Cases;

        const TBase &Base = Bases()[Values.Below(static_cast<int>(Bases().size()))];
        QStringList Expected;
        for (const std::vector<TCell> &Row : Rows) {
            if ((Base.Items.empty() || Selects(Row, Base.Items, Engine.Rules))
                && Selects(Row, AskedItems, Engine.Rules))
                Expected.append(std::get<QString>(*Row[0]));
        }
        // The statement with its values written in, and the same in the bound form (the base
        // statements hold no placeholders of their own, so the values are the condition's).
        const TBoundCondition Bound = Items.JoinedBound();
        const struct {
            const char *Form;
            QString Statement;
            const QVariantList *Values;
        } Forms[] = {
            {"written", MergeCondition(Base.Statement, Items.JoinedText(), Engine.Dialect), nullptr},
            {"bound", MergeCondition(Base.Statement, Bound.SQLText, Engine.Dialect), &Bound.Values},
        };
        for (const auto &Form : Forms) {
            const TOutcome Outcome = RunStatement(Database, Form.Statement, Form.Values);
            ++Figures.Statements;
            // A session that turned standard_conforming_strings off is refused every bound run,
            // and nothing else is.
            const bool Refusable = Form.Values && Engine.StringsOff == TStringsOff::InSession;
            if (!Outcome.Refused.isEmpty()) {
                ++Figures.BoundRefused;
                EXPECT_TRUE(Refusable) << "refused: " << Outcome.Refused.toStdString();
                EXPECT_TRUE(Outcome.Refused.startsWith(
                    QStringLiteral("standard_conforming_strings is off on this connection, but it was on ")))
                    << Outcome.Refused.toStdString();
                continue;
            }
            EXPECT_FALSE(Refusable) << "a bound statement ran on a session that turned standard_conforming_strings "
                                       "off: "
                                    << Shown(Form.Statement);
            if (Outcome.Error.contains(QStringLiteral("LIKE or GLOB pattern too complex"))) {
                ++Figures.PatternLimit; // SQLite refuses LIKE patterns of more than 50000 bytes
                continue;
            }
            if (!Outcome.Error.isEmpty()) {
                ++Figures.Errors;
                ADD_FAILURE() << "the " << Form.Form << " statement failed: " << Outcome.Error.toStdString()
                              << "\n  values: " << Shown(Typed.join(QStringLiteral(" || ")))
                              << "\n  statement: " << Shown(Form.Statement);
            } else if (Outcome.Rows != Expected) {
                ++Figures.Mismatches;
                ADD_FAILURE() << "rows of the " << Form.Form << " statement differ: " << Outcome.Rows.size()
                              << " selected, " << Expected.size()
                              << " asked for\n  values: " << Shown(Typed.join(QStringLiteral(" || ")))
                              << "\n  statement: " << Shown(Form.Statement)
                              << "\n  selected: " << Outcome.Rows.join(u' ').toStdString()
                              << "\n  asked for: " << Expected.join(u' ').toStdString();
            }
        }
        if (Expected.isEmpty())
            ++Figures.NoRows;
        else if (Expected.size() == static_cast<qsizetype>(Rows.size()))
            ++Figures.AllRows;
        else
            ++Figures.SomeRows;
    }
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
            Input.Settings = RegionalSettings()[0];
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

TEST_P(injection_oracle_on, typed_values_select_the_rows_the_user_asked_for)
{
    const TEngineRun &Engine = GetParam();
    QElapsedTimer Clock;
    Clock.start();
    const TTestDatabase Database(Engine.Dialect);
    // The connection the searches run on, with standard_conforming_strings off where the run
    // says: from its start (Qt's driver reads the setting when it connects and escapes the
    // values it binds by it), or turned off once it has connected.
    std::unique_ptr<TNonconformingDatabase> Nonconforming;
    std::unique_ptr<TSqlConnection> Own;
    switch (Engine.StringsOff) {
    case TStringsOff::Nowhere:
    case TStringsOff::InSession:
        break;
    case TStringsOff::AtConnect: {
        const QString Schema = QStringLiteral("-csearch_path=");
        QString Connection = Database.ConnectionString();
        Connection.replace(
            QStringLiteral("Options=options=") + Schema,
            QStringLiteral("Options=\"options='-cstandard_conforming_strings=off -cescape_string_warning=off ")
                + Schema);
        Connection += QStringLiteral("'\"");
        Own = std::make_unique<TSqlConnection>(ParseConnectionString(Connection));
        break;
    }
    case TStringsOff::ForDatabase:
        Nonconforming = std::make_unique<TNonconformingDatabase>();
        Own = std::make_unique<TSqlConnection>(ParseConnectionString(Nonconforming->ConnectionString()));
        break;
    }
    const QSqlDatabase Connection = Own ? Own->Database() : Database.Database();
    const TRows Rows = CreateTable(Connection, Engine.Dialect);
    if (Engine.StringsOff == TStringsOff::InSession) {
        for (const char *Set : {"set standard_conforming_strings = off", "set escape_string_warning = off"})
            ASSERT_TRUE(RunStatement(Connection, QString::fromLatin1(Set)).Error.isEmpty());
    }
    if (Engine.StringsOff != TStringsOff::Nowhere) {
        ASSERT_EQ(
            RunStatement(Connection, QStringLiteral("select 'x' from CompanyInfo where '\\\\' = E'\\\\'")).Rows.size(),
            Rows.size())
            << "standard_conforming_strings should be off: there a backslash escapes in '...' as in E'...'";
    }
    TFigures Figures;
    for (const std::uint32_t Seed : Seeds) {
        THostileValues Values(Seed);
        for (int Case = 0; Case < Engine.CasesPerSeed && Figures.Mismatches + Figures.Errors < ReportedFailures; ++Case)
            RunCase(Values, Connection, Rows, Figures);
    }

    std::cout << "injection oracle on " << Engine.Name << ", seeds";
    for (const std::uint32_t Seed : Seeds)
        std::cout << ' ' << Seed;
    std::cout << ": " << Figures.Cases << " cases, " << Figures.Statements << " statements over " << Rows.size()
              << " rows (" << Figures.SomeRows << " selecting some rows, " << Figures.NoRows << " none, "
              << Figures.AllRows << " all); " << Figures.Errors << " errors, " << Figures.Mismatches << " mismatches; "
              << Figures.PatternLimit << " over SQLite's LIKE pattern limit; " << Figures.BoundRefused
              << " bound runs refused; " << Figures.LongDecimals
              << " decimals of more than 15 significant digits; date/time values: " << Figures.KnownMoments
              << " written from a moment, " << Figures.ReadMoments << " hostile";
    if (Engine.Dialect == SQLite)
        std::cout << "; \"#\" rule: " << Figures.HashRefusals << " refused, " << Figures.HashLiterals << " written";
    std::cout << "; " << Clock.elapsed() << " ms\n";
    for (const TValueKind Kind : Kinds) {
        TKindFigures &KindFigures = Figures.Kinds[Kind];
        std::cout << "  " << KindName(Kind) << ": " << KindFigures.Typed << " typed, " << KindFigures.Accepted
                  << " conditions built, " << KindFigures.Refused << " refused;";
        for (const QString &Operator : OperatorsFor(Kind)) {
            const int Count = KindFigures.RunPerOperator[Operator];
            std::cout << ' ' << Operator.toStdString() << ' ' << Count;
            EXPECT_GE(Count, 50) << KindName(Kind) << ' ' << Operator.toStdString();
        }
        std::cout << '\n';
        if (Kind != vkText) {
            EXPECT_GT(KindFigures.Refused, 50) << KindName(Kind) << ": the generator should type refused values too";
        }
    }
    EXPECT_EQ(Figures.Errors, 0);
    EXPECT_EQ(Figures.Mismatches, 0);
    // Nothing of a value ran: every row is still there.
    EXPECT_EQ(RunStatement(Connection, QStringLiteral("select CompanyID from CompanyInfo")).Rows.size(), Rows.size());
    if (Engine.StringsOff == TStringsOff::InSession) {
        EXPECT_EQ(Figures.BoundRefused, Figures.Cases);
    }
    EXPECT_GT(Figures.LongDecimals, 100) << "the generator should type decimals beyond a double";
    // The oracle can tell a wrong condition only when conditions select some rows and miss others.
    EXPECT_GT(Figures.SomeRows, Figures.Statements / 10);
    if (Engine.Dialect == SQLite) {
        EXPECT_GT(Figures.HashRefusals, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(engines, injection_oracle_on, ::testing::ValuesIn(EngineRuns),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
