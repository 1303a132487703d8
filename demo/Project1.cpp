// The demo program: one window over the sample table CompanyInfo that searches it through the
// search component.
//
//   Project1                      the SQLite file GleanerTest.db in the working directory,
//                                 created with sample rows when it is missing
//   Project1 --connection TEXT    another database, as a connection string (platform/connectionstring.h)
//   Project1 --connection TEXT --create-sample
//                                 first creates CompanyInfo with sample rows there when it is missing
//   Project1 --screenshot FILE    saves a picture of the window once its first rows are shown, and ends
//   Project1 --report-painted     prints "painted" once the window with its first rows has been
//                                 painted, and ends (the benchmarks time the start with it)
//   Project1 --lang en            shows the window and the search dialog in English (zh, Simplified
//                                 Chinese, by default)
//
// A database that cannot be opened at the start is reported on standard error, and in a message
// box when there is a display; the program then ends with exit code 1 and shows no window.
#include "gleaner/platform/application/messagebox.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "demo/Unit1.h"
#include "demo/demolanguage.h"
#include "demo/paintprobe.h"
#include "demo/sampledatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

using namespace Gleaner;

namespace {

const QString DefaultDatabaseFile = QStringLiteral("GleanerTest.db");

void PrintError(const QString &Text)
{
    std::fprintf(stderr, "Project1: %s\n", Text.toLocal8Bit().constData());
}

bool HasDisplay()
{
    const QString Platform = QGuiApplication::platformName();
    return Platform != u"offscreen" && Platform != u"minimal";
}

QString ErrorText(const std::exception &Error)
{
    const auto *Own = dynamic_cast<const Exception *>(&Error);
    return Own != nullptr ? Own->Message() : QString::fromUtf8(Error.what());
}

// Saves a picture of Window to FileName from inside the event loop, once the window is shown,
// and ends the loop: with 0 when the picture was saved, 1 when not.
void TakeScreenshotAndQuit(QWidget &Window, const QString &FileName)
{
    QTimer::singleShot(0, &Window, [&Window, FileName] {
        if (Window.grab().save(FileName)) {
            QApplication::exit(0);
        } else {
            PrintError(QStringLiteral("cannot save the screenshot to %1").arg(FileName));
            QApplication::exit(1);
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Project1"));

    QCommandLineParser Parser;
    Parser.setApplicationDescription(QStringLiteral("Demo of the Gleaner search component"));
    Parser.addHelpOption();
    const QCommandLineOption Connection(
        QStringLiteral("connection"),
        QStringLiteral("Open this database instead of %1, e.g. \"Driver=QPSQL;Host=/tmp;Database=gleaner\". "
                       "No password: PostgreSQL reads it from PGPASSWORD or ~/.pgpass.")
            .arg(DefaultDatabaseFile),
        QStringLiteral("connection string"));
    const QCommandLineOption Screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window to this file and end."),
                                        QStringLiteral("file"));
    const QCommandLineOption CreateSample(
        QStringLiteral("create-sample"),
        QStringLiteral("With --connection: create the table CompanyInfo with sample rows when the database lacks it."));
    Parser.addOption(Connection);
    Parser.addOption(CreateSample);
    const QCommandLineOption ReportPainted(
        QStringLiteral("report-painted"),
        QStringLiteral("Print \"painted\" once the window with its first rows has been painted, and end."));
    const QCommandLineOption Language(QStringLiteral("lang"),
                                      QStringLiteral("The language of the window: zh (the default) or en."),
                                      QStringLiteral("language"), QStringLiteral("zh"));
    Parser.addOption(Screenshot);
    Parser.addOption(ReportPainted);
    Parser.addOption(Language);
    Parser.process(App);
    const std::optional<QLocale> Locale = DemoLanguage(Parser.value(Language));
    if (!Locale) {
        PrintError(QStringLiteral("unknown language '%1': zh or en").arg(Parser.value(Language)));
        return 2;
    }
    InstallDemoTranslators(*Locale);

    std::unique_ptr<TForm1> Form1;
    try {
        if (!Parser.isSet(Connection) && EnsureSampleDatabaseFile(DefaultDatabaseFile)) {
            std::fprintf(stderr, "Project1: created the sample database %s with %d rows\n",
                         DefaultDatabaseFile.toLocal8Bit().constData(), DefaultSampleRowCount);
        }
        if (Parser.isSet(Connection) && Parser.isSet(CreateSample)) {
            const TSqlConnection Database(ParseConnectionString(Parser.value(Connection)));
            if (EnsureSampleTable(Database.Database()))
                std::fprintf(stderr, "Project1: created the table CompanyInfo with %d sample rows\n",
                             DefaultSampleRowCount);
        }
        Form1 = std::make_unique<TForm1>(Parser.value(Connection));
    } catch (const std::exception &Error) {
        const QString Text = ErrorText(Error);
        PrintError(QStringLiteral("the window cannot be created: ") + Text);
        if (HasDisplay())
            ShowMessage(Text);
        return 1;
    }
    Form1->show();
    if (Parser.isSet(Screenshot))
        TakeScreenshotAndQuit(*Form1, Parser.value(Screenshot));
    if (Parser.isSet(ReportPainted))
        ReportFirstPaint(*Form1->DBGrid1->viewport()); // the rest of the window paints in the same pass
    return QApplication::exec();
}
