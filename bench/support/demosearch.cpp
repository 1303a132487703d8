/*
 * Builds the connection strings and the statement of a search that matches nothing, and plays that
 * search through the condition dialog. A TSearchUser filters the application's events while it
 * lives: once a TfSearchDlg is shown, it fills in the dialog and clicks OK. WaitForPaint then runs
 * the event loop until the probe reports the paint.
 */
#include "bench/support/demosearch.h"

#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glSearch_p.h"
#include "bench/support/datafolder.h"
#include "demo/demoqueries.h"
#include "tests/support/dialogdriver.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

using namespace Gleaner;

namespace {

const QString MissingName = QStringLiteral("无此名称");

} // namespace

QString MissingNameStatement()
{
    // Only %1 is replaced, so the outer percent signs stay as wildcards: like '%无此名称%'.
    return TGleaner::MergeCondition(BaseStatement,
                                    QStringLiteral("   (CompanyInfo.CompanyName like '%%1%')  ").arg(MissingName));
}

QString SqliteConnection(long Rows)
{
    return QStringLiteral("Driver=QSQLITE;Database=\"%1\"")
        .arg(QString::fromStdString(RowsFolder(Rows) + "/GleanerTest.db"));
}

QString PostgresConnection()
{
    return QStringLiteral("Driver=QPSQL;Host=%1;Port=%2;Database=%3;User=%4")
        .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT", QStringLiteral("5432")),
             qEnvironmentVariable("PGDATABASE"), qEnvironmentVariable("PGUSER"));
}

bool HasPostgres()
{
    return qEnvironmentVariableIsSet("PGHOST");
}

QString MariaDbConnection()
{
    return QStringLiteral("Driver=QMYSQL;Database=gleaner_test;User=gleaner;Options=UNIX_SOCKET=")
           + qEnvironmentVariable("GLEANER_BENCH_MARIADB");
}

bool HasMariaDb()
{
    return qEnvironmentVariableIsSet("GLEANER_BENCH_MARIADB");
}

TSearchUser::TSearchUser()
{
    qApp->installEventFilter(this);
}

TSearchUser::~TSearchUser()
{
    qApp->removeEventFilter(this);
}

bool TSearchUser::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show && qobject_cast<TfSearchDlg *>(Watched) != nullptr) {
        auto *Dialog = static_cast<TfSearchDlg *>(Watched);
        // The filter sees the show event before the dialog does, so the input waits for a later
        // turn of the event loop. With Dialog as context, it is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, Dialog, [this, Dialog] { Confirm(*Dialog); });
    }
    return QObject::eventFilter(Watched, Event);
}

void TSearchUser::Confirm(TfSearchDlg &Dialog)
{
    PickField(&Dialog, QStringLiteral("公司名称"));
    PickOperator(&Dialog, QStringLiteral("包含"));
    TypeInto(&Dialog, "dtCompare", MissingName);
    // Taken before the click, so that the time includes the work the click sets off.
    ClickedAt = TPaintProbe::TClock::now();
    ClickControl(&Dialog, "bbOk");
}

std::optional<TPaintProbe::TClock::time_point> WaitForPaint(TPaintProbe &Probe)
{
    QEventLoop Loop;
    Probe.Arm([&Loop](QWidget *) { Loop.quit(); });
    QTimer::singleShot(60'000, &Loop, &QEventLoop::quit);
    Loop.exec();
    // The callback refers to Loop, so it must not stay armed after this function returns.
    Probe.Disarm();
    if (!Probe.Painted())
        return std::nullopt;
    return Probe.PaintedAt();
}
