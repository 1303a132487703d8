// Bad databases and bad statements under the demo window and the SQL dataset: the database file
// goes missing, is no database, is cut short, is a directory, is locked by another process or is
// read-only; the table or a column goes away; the host's statement is broken. Each must give one
// clear message naming what is wrong, leave the window usable and nothing half done (no log
// line, no open dataset, no connection left, no row of the host's table changed), and the next
// search after the database is mended must work.
#include "gleaner/component/glSplice.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/Unit1.h"
#include "demo/sampledatabase.h"
#include "support/dialogdriver.h"
#include "support/messagerecorder.h"
#include "support/openfails.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

using namespace Gleaner;

namespace {

// Runs Statement on the SQLite file through a connection of its own; the first value it gives.
QVariant Scalar(const QString &File, const QString &Statement)
{
    QVariant Value;
    {
        QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                          QStringLiteral("bad-databases-setup"));
        Database.setDatabaseName(File);
        EXPECT_TRUE(Database.open());
        QSqlQuery Query(Database);
        EXPECT_TRUE(Query.exec(Statement)) << Statement.toStdString();
        if (Query.next())
            Value = Query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bad-databases-setup"));
    return Value;
}

// Another process that holds an exclusive lock on a SQLite file until it is released.
class TLockingProcess {
public:
    explicit TLockingProcess(const QString &File)
    {
        FProcess.start(QStringLiteral("sqlite3"), {File});
        EXPECT_TRUE(FProcess.waitForStarted()) << "sqlite3 not found";
        FProcess.write("begin exclusive;\nselect 'locked';\n");
        while (!FProcess.readAllStandardOutput().contains("locked"))
            EXPECT_TRUE(FProcess.waitForReadyRead(10'000)) << "the lock was not taken";
    }
    ~TLockingProcess() { Release(); }

    void Release()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.write("rollback;\n.quit\n");
        FProcess.closeWriteChannel();
        FProcess.waitForFinished();
    }

private:
    QProcess FProcess;
};

// The demo's database as a file of its own, with a pristine copy to mend it from.
class TDatabaseFile {
public:
    TDatabaseFile()
    {
        EnsureSampleDatabaseFile(File());
        QFile::copy(File(), Pristine());
    }

    QString File() const { return FDirectory.filePath(QStringLiteral("GleanerTest.db")); }

    void Mend() const
    {
        QDir(File()).removeRecursively();
        QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(File());
        QFile::copy(Pristine(), File());
        QFile::setPermissions(File(), QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    QString Pristine() const { return FDirectory.filePath(QStringLiteral("pristine.db")); }

    QTemporaryDir FDirectory;
};

struct TFileFault {
    const char *Name;
    /// Connect options of the window's dataset.
    const char *Options;
    /// Breaks the database; what it returns lives until the database is mended.
    std::function<std::shared_ptr<void>(const TDatabaseFile &)> Break;
    /// What the message says; empty when the search must work as usual.
    const char *Message;
};

std::shared_ptr<void> Nothing()
{
    return nullptr;
}

void Overwrite(const QString &File, const QByteArray &Bytes)
{
    QFile Out(File);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Out.write(Bytes);
}

const TFileFault FileFaults[] = {
    {"file missing", "",
     [](const TDatabaseFile &Db) {
         QFile::remove(Db.File());
         return Nothing();
     },
     "GleanerTest.db' not found"},
    {"no database", "",
     [](const TDatabaseFile &Db) {
         Overwrite(Db.File(), QByteArray("CompanyID,CompanyName\nC0000001,北京华信科技有限公司\n").repeated(20));
         return Nothing();
     },
     "file is not a database"},
    {"cut short", "",
     [](const TDatabaseFile &Db) {
         QFile::resize(Db.File(), QFileInfo(Db.File()).size() / 2);
         return Nothing();
     },
     "database disk image is malformed"},
    {"a directory in its place", "",
     [](const TDatabaseFile &Db) {
         QFile::remove(Db.File());
         QDir().mkpath(Db.File());
         return Nothing();
     },
     "unable to open database file"},
    {"locked by another process", "QSQLITE_BUSY_TIMEOUT=100",
     [](const TDatabaseFile &Db) { return std::shared_ptr<void>(std::make_shared<TLockingProcess>(Db.File())); },
     "database is locked"},
    {"table gone", "",
     [](const TDatabaseFile &Db) {
         Scalar(Db.File(), QStringLiteral("alter table CompanyInfo rename to CompanyInfoAway"));
         return Nothing();
     },
     "no such table: CompanyInfo"},
    {"column gone", "",
     [](const TDatabaseFile &Db) {
         Scalar(Db.File(), QStringLiteral("alter table CompanyInfo drop column CompanyName"));
         return Nothing();
     },
     "no such column: CompanyInfo.CompanyName"},
    {"read-only file", "",
     [](const TDatabaseFile &Db) {
         QFile::setPermissions(Db.File(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         return Nothing();
     },
     ""},
    {"read-only connection", "QSQLITE_OPEN_READONLY", [](const TDatabaseFile &) { return Nothing(); }, ""},
};

class bad_database : public ::testing::TestWithParam<TFileFault> {};

TEST_P(bad_database, is_reported_leaves_the_window_usable_and_a_mended_one_works)
{
    const TFileFault &Fault = GetParam();
    TMessageRecorder Messages;
    TDatabaseFile Database;
    QString ConnectionString = QStringLiteral("Driver=QSQLITE;Database=") + Database.File();
    if (*Fault.Options != '\0')
        ConnectionString += QStringLiteral(";Options=") + QString::fromLatin1(Fault.Options);
    TForm1 Form(ConnectionString);
    Form.show();
    // The host lets go of the database first, as it would before handing it to someone else.
    Form.ADODataSet1->Close();
    const QStringList Connections = QSqlDatabase::connectionNames();
    const int WithTechnology =
        Scalar(Database.File(), QStringLiteral("select count(*) from CompanyInfo where CompanyName like '%科技%'"))
            .toInt();

    std::shared_ptr<void> Breakage = Fault.Break(Database);
    SearchOnNextDialog(QStringLiteral("公司名称"), QStringLiteral("科技"));
    QTest::mouseClick(Form.Button2, Qt::LeftButton);
    if (*Fault.Message == '\0') {
        EXPECT_TRUE(Messages.Texts().isEmpty()) << Messages.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(Form.ADODataSet1->Active());
        EXPECT_EQ(Form.Memo1->toPlainText().count(u'\n'), 2);
        return;
    }
    ASSERT_EQ(Messages.Texts().size(), 1);
    EXPECT_TRUE(Messages.Texts()[0].contains(QString::fromUtf8(Fault.Message))) << Messages.Texts()[0].toStdString();
    EXPECT_TRUE(Form.isVisible());
    EXPECT_TRUE(Form.Button1->isEnabled() && Form.Button2->isEnabled());
    EXPECT_FALSE(Form.ADODataSet1->Active());
    EXPECT_EQ(Form.DBGrid1->GridModel()->rowCount(), 0);
    EXPECT_TRUE(Form.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(QSqlDatabase::connectionNames(), Connections);

    Breakage.reset();
    Database.Mend();
    ConfirmOnNextDialog();
    QTest::mouseClick(Form.Button1, Qt::LeftButton);
    EXPECT_EQ(Messages.Texts().size(), 1);
    ASSERT_TRUE(Form.ADODataSet1->Active());
    EXPECT_EQ(Form.Memo1->toPlainText().count(u'\n'), 2);
    TDataGridModel &Grid = *Form.DBGrid1->GridModel();
    while (Grid.canFetchMore())
        Grid.fetchMore();
    EXPECT_EQ(Grid.rowCount(), WithTechnology);
}

INSTANTIATE_TEST_SUITE_P(files, bad_database, ::testing::ValuesIn(FileFaults), [](const auto &Info) {
    std::string Name = Info.param.Name;
    std::replace_if(
        Name.begin(), Name.end(), [](char C) { return !std::isalnum(static_cast<unsigned char>(C)); }, '_');
    return Name;
});

// A host's base statement that is broken, or that tries to run a second statement, spliced with a
// condition and opened: the database's message, a closed dataset, and the table as it was.
TEST(bad_statement, fails_with_the_databases_message_and_changes_no_row)
{
    TDatabaseFile Database;
    const QString Condition = QStringLiteral("   (CompanyInfo.CompanyName like '%科技%')  ");
    const struct {
        const char *Base;
        const char *Message;
    } Cases[] = {
        {"selec * from CompanyInfo order by CompanyID", "near \"selec\": syntax error"},
        {"select * from NoSuchTable order by CompanyID", "no such table: NoSuchTable"},
        {"select * from CompanyInfo order by NoSuchColumn", "no such column: NoSuchColumn"},
        {"select * from CompanyInfo where", "near \"and\": syntax error"},
        {"select * from CompanyInfo order by CompanyID; delete from CompanyInfo",
         "CommandText holds more than one statement"},
    };
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=") + Database.File());
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Base);
        DataSet.SetCommandText(MergeCondition(QString::fromUtf8(Case.Base), Condition));
        EXPECT_TRUE(OpenFailsWith(DataSet, QString::fromUtf8(Case.Message)));
    }
    DataSet.SetCommandText(QStringLiteral("select count(*) from CompanyInfo"));
    DataSet.Open();
    ASSERT_EQ(DataSet.FetchMore(1), 1);
    EXPECT_EQ(DataSet.Value(0, DataSet.Fields().Fields(0)).toInt(), DefaultSampleRowCount);
}

} // namespace
