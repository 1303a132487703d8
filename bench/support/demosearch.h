// The search that scans a whole table, as the benchmarks run it in the demo's own window: a
// confirmed "包含" search through the second query button (公司名称, 包含, a name no company has).
// The SQLite tables are the GleanerTest.db files below --data; the PostgreSQL table is
// CompanyInfo on the server that libpq's variables (PGHOST, PGPORT, PGUSER, PGDATABASE) name,
// measured only when PGHOST is set (./run bench starts a server and fills it); likewise the
// table in the database gleaner_test of the MariaDB server on the socket that
// GLEANER_BENCH_MARIADB names, as the user gleaner.
#pragma once

#include "demo/paintprobe.h"

#include <QObject>
#include <QString>

#include <optional>

class QEvent;
namespace Gleaner {
class TfSearchDlg;
}

/// The statement of the search: the demo's base statement with the condition on a name that no
/// sample row holds.
QString MissingNameStatement();

/// The connection to the sample table of Rows rows on SQLite.
QString SqliteConnection(long Rows);
/// The connection to the server and database that libpq's variables name.
QString PostgresConnection();
/// Whether libpq's variables name a server (PGHOST is set).
bool HasPostgres();
/// The connection to the MariaDB server on the socket GLEANER_BENCH_MARIADB names.
QString MariaDbConnection();
/// Whether GLEANER_BENCH_MARIADB is set.
bool HasMariaDb();

/// Plays the user in every condition dialog that opens: picks the field, keeps the operator,
/// types the name and confirms, noting the moment of the click.
class TSearchUser : public QObject {
public:
    TSearchUser();
    ~TSearchUser() override;

    TPaintProbe::TClock::time_point ClickedAt;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Confirm(Gleaner::TfSearchDlg &Dialog);
};

/// Runs the event loop until the probe's widget has been painted again; none when that takes
/// over 60 s.
std::optional<TPaintProbe::TClock::time_point> WaitForPaint(TPaintProbe &Probe);
