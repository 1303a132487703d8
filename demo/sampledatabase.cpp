/*
 * Generates company rows from a seeded random generator and writes them to a database through Qt
 * SQL. The file-level function opens a temporary named connection and passes it to the table-level
 * one, which probes for the table and, if the probe fails, creates and fills it. Filling draws the
 * rows one by one from a generator object and binds them to a single insert statement. Database
 * errors travel upwards as exceptions, and the levels that hold a transaction or a new file undo
 * their work before passing them on.
 */
#include "demo/sampledatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The seeded draws index these word lists by position and length, so adding, removing or
// reordering entries changes the rows that a given seed produces.
const QStringList Cities = {
    u"北京"_s, u"上海"_s, u"广州"_s, u"深圳"_s, u"杭州"_s, u"南京"_s, u"成都"_s, u"武汉"_s,
    u"西安"_s, u"苏州"_s, u"天津"_s, u"重庆"_s, u"厦门"_s, u"青岛"_s, u"长沙"_s, u"大连"_s,
};
const QStringList Cores = {
    u"华信"_s, u"东方"_s, u"长城"_s, u"新源"_s, u"恒达"_s, u"中科"_s, u"天宇"_s, u"金桥"_s, u"瑞丰"_s, u"博远"_s,
    u"汇通"_s, u"联创"_s, u"宏图"_s, u"星河"_s, u"海纳"_s, u"万通"_s, u"凯盛"_s, u"普瑞"_s, u"鼎盛"_s, u"蓝海"_s,
};
// Six of the twenty hold "科技".
const QStringList Trades = {
    u"科技"_s, u"电子科技"_s, u"生物科技"_s, u"网络科技"_s, u"智能科技"_s, u"信息科技"_s, u"信息技术"_s,
    u"电子"_s, u"贸易"_s,     u"实业"_s,     u"软件"_s,     u"医药"_s,     u"建设"_s,     u"物流"_s,
    u"传媒"_s, u"食品"_s,     u"机械"_s,     u"投资"_s,     u"环保"_s,     u"服饰"_s,
};
// "有限公司" stands here twice on purpose of weight: half of the draws give it, a quarter each of the
// other two.
const QStringList Forms = {u"有限公司"_s, u"有限公司"_s, u"股份有限公司"_s, u"集团有限公司"_s};
const QStringList Surnames = {
    u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"黄"_s, u"赵"_s, u"吴"_s, u"周"_s,
    u"徐"_s, u"孙"_s, u"马"_s, u"朱"_s, u"胡"_s, u"郭"_s, u"何"_s, u"高"_s, u"林"_s, u"罗"_s,
};
const QStringList GivenNames = {
    u"伟"_s, u"芳"_s, u"娜"_s,   u"敏"_s,   u"静"_s,   u"丽"_s,   u"强"_s,   u"磊"_s,   u"军"_s,
    u"洋"_s, u"勇"_s, u"艳"_s,   u"杰"_s,   u"娟"_s,   u"涛"_s,   u"明"_s,   u"超"_s,   u"华"_s,
    u"平"_s, u"刚"_s, u"建国"_s, u"志强"_s, u"海燕"_s, u"秀英"_s, u"国华"_s, u"晓东"_s,
};
// Lower bounds of the size classes of companies; each class reaches to ten times its bound.
const int SizeClasses[] = {3, 10, 10, 30, 50, 100, 200, 500, 1000, 5000};

constexpr auto TimeFormat = "yyyy-MM-dd hh:mm:ss";

// Prefers the database's own message and falls back to the driver's when that is blank. Callers
// rely on it not returning, so they need no branch after a failed step.
[[noreturn]] void Fail(const QString &What, const QSqlError &Error)
{
    QString Text = Error.databaseText().trimmed();
    if (Text.isEmpty())
        Text = Error.driverText().trimmed();
    throw std::runtime_error((What + QStringLiteral(": ") + Text).toStdString());
}

// The declared types of CompanyInfo: each engine's own type for a date-time to the second, and
// on SQLite the wide-string declaration the demo's field reads back.
QString CreateTableStatement(const QSqlDatabase &Database)
{
    // QPSQL gets varchar(20) and timestamp(0), QSQLITE gets nvarchar(20) and datetime, and a
    // driver with another name gets varchar(20) and datetime.
    const QString Driver = Database.driverName();
    const QString TextType = Driver == u"QSQLITE" ? QStringLiteral("nvarchar") : QStringLiteral("varchar");
    const QString TimeType = Driver == u"QPSQL" ? QStringLiteral("timestamp(0)") : QStringLiteral("datetime");
    return QStringLiteral("create table CompanyInfo (CompanyID varchar(20) not null primary key, "
                          "CompanyName varchar(50) not null, CreateName %1(20) not null, "
                          "CreateTime %2 not null, EmployeeCount integer not null)")
        .arg(TextType, TimeType);
}

} // namespace

TSampleCompanies::TSampleCompanies(quint32 Seed)
    : FRandom(Seed)
{
}

// Each call advances both the random generator and the row number, so a row depends on the calls
// before it. Adding or removing a draw here changes the rows that follow.
TSampleCompany TSampleCompanies::Next()
{
    const auto Pick = [this](const QStringList &Words) {
        return Words[FRandom.bounded(static_cast<int>(Words.size()))];
    };
    TSampleCompany Company;
    // Seven digits is a minimum width: the first row is C0000001, but row 10000000 would get eight
    // digits and sort before C9999999 as text.
    Company.CompanyID = QStringLiteral("C%1").arg(++FNumber, 7, 10, QLatin1Char('0'));
    // The longest combination is 2 + 2 + 4 + 6 = 14 characters, well within the column's 50.
    Company.CompanyName = Pick(Cities) + Pick(Cores) + Pick(Trades) + Pick(Forms);
    Company.CreateName = Pick(Surnames) + Pick(GivenNames);
    // One name in three gets one more character, the first of another given name: "王" + "伟" may
    // become "王伟建" when "建国" is drawn.
    if (FRandom.bounded(3) == 0)
        Company.CreateName += Pick(GivenNames).left(1);
    const QDate Day = QDate(1985, 1, 1).addDays(FRandom.bounded(13149)); // up to the end of 2020
    // The upper limits are exclusive, so the times run from 08:00:00 to 18:59:59.
    const QTime Time(FRandom.bounded(8, 19), FRandom.bounded(60), FRandom.bounded(60));
    Company.CreateTime = QDateTime(Day, Time, Qt::UTC); // no summer-time gaps
    // The bound 10 is listed twice and so is drawn twice as often as any other. A bound of 3 gives
    // 3 to 29 employees, one of 5000 gives 5000 to 49999.
    const int Low = SizeClasses[FRandom.bounded(static_cast<int>(std::size(SizeClasses)))];
    Company.EmployeeCount = FRandom.bounded(Low, Low * 10);
    return Company;
}

void CreateSampleTable(QSqlDatabase Database)
{
    QSqlQuery Query(Database);
    if (!Query.exec(CreateTableStatement(Database)))
        Fail(QStringLiteral("Cannot create the table CompanyInfo"), Query.lastError());
}

void FillSampleTable(QSqlDatabase Database, int RowCount, quint32 Seed)
{
    // A failure here throws before the try block, as there is no transaction to roll back yet.
    if (!Database.transaction())
        Fail(QStringLiteral("Cannot start a transaction"), Database.lastError());
    // The statement outlives the rollback: PostgreSQL frees no statement in a failed transaction.
    QSqlQuery Insert(Database);
    try {
        if (!Insert.prepare(QStringLiteral("insert into CompanyInfo (CompanyID, CompanyName, CreateName, "
                                           "CreateTime, EmployeeCount) values (?, ?, ?, ?, ?)")))
            Fail(QStringLiteral("Cannot prepare the insert into CompanyInfo"), Insert.lastError());
        // Numbering restarts at C0000001 with each call, so the table must not hold these IDs
        // already: the primary key would refuse them and the whole fill would be rolled back.
        TSampleCompanies Companies(Seed);
        for (int Row = 0; Row < RowCount; ++Row) {
            const TSampleCompany Company = Companies.Next();
            Insert.bindValue(0, Company.CompanyID);
            Insert.bindValue(1, Company.CompanyName);
            Insert.bindValue(2, Company.CreateName);
            // As text, the form SQLite keeps date-times in and the servers read as their date-time.
            Insert.bindValue(3, Company.CreateTime.toString(QLatin1StringView(TimeFormat)));
            Insert.bindValue(4, Company.EmployeeCount);
            if (!Insert.exec())
                Fail(QStringLiteral("Cannot insert into CompanyInfo"), Insert.lastError());
        }
        // A failed commit also throws inside the try block and so reaches the rollback below.
        if (!Database.commit())
            Fail(QStringLiteral("Cannot commit the rows of CompanyInfo"), Database.lastError());
    } catch (...) {
        Database.rollback();
        throw;
    }
}

bool EnsureSampleTable(QSqlDatabase Database)
{
    // Asking the table itself works on every engine, whatever schema search path is in force.
    QSqlQuery Probe(Database);
    // The condition matches no row, so the probe costs no reading of data; it succeeds on an empty
    // table too.
    if (Probe.exec(QStringLiteral("select 1 from CompanyInfo where 1 = 0")))
        return false;
    CreateSampleTable(Database);
    FillSampleTable(Database, DefaultSampleRowCount, DefaultSampleSeed);
    return true;
}

bool EnsureSampleDatabaseFile(const QString &FileName)
{
    // Returning here also keeps the cleanup below, which removes the file, away from one that
    // existed before the call.
    if (QFileInfo::exists(FileName))
        return false;
    const QString ConnectionName = QStringLiteral("gleaner-sample-database");
    try {
        {
            // The inner block destroys this handle before removeDatabase runs; Qt warns about a
            // connection that is still in use when a handle to it is left.
            QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
            Database.setDatabaseName(FileName);
            if (!Database.open())
                Fail(QStringLiteral("Cannot create %1").arg(FileName), Database.lastError());
            EnsureSampleTable(Database);
            Database.close();
        }
        QSqlDatabase::removeDatabase(ConnectionName);
    } catch (...) {
        // Unwinding has already destroyed the handle. The connection goes before the file, since
        // some platforms refuse to delete a file that is still open.
        QSqlDatabase::removeDatabase(ConnectionName);
        QFile::remove(FileName);
        throw;
    }
    return true;
}
