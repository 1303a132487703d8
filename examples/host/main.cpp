// A small host of the Gleaner search component.
//   gleaner_host [database]                    the window over the table "Staff" of the SQLite
//                                              file (created when missing; a temporary one when
//                                              none is given)
//   gleaner_host --scripted-search [database]  one search driven through the dialog, checked,
//                                              exit status 0 or 1; runs without a display
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glTranslation.h"
#include "hostwindow.h"
#include "scriptedsearch.h"
#include "staffdatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMetaEnum>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <exception>

using namespace Gleaner;

namespace {

const QString ScriptedSearchName = QStringLiteral("scripted-search");

// The scripted search needs no display; the choice of platform must be made before the
// application object exists, so the raw arguments are looked at.
bool AsksForScriptedSearch(int argc, char **argv)
{
    for (int Index = 1; Index < argc; ++Index)
        if (QString::fromLocal8Bit(argv[Index]) == QStringLiteral("--") + ScriptedSearchName)
            return true;
    return false;
}

void ListFields(const TGleaner &Gleaner)
{
    QTextStream Out(stdout);
    Out << "Searchable fields:\n";
    const TDataFields *Fields = Gleaner.DataFields();
    for (int Index = 0; Index < Fields->Count(); ++Index) {
        const TDataField *Field = Fields->Items(Index);
        Out << "  " << Field->FieldName() << " (" << Field->DisplayLabel() << ", "
            << QMetaEnum::fromType<TFieldType>().valueToKey(Field->DataType()) << ")\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (AsksForScriptedSearch(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    // The window is in Chinese, and so are Qt's own texts in it (确定 in message boxes).
    InstallQtTranslator(QLocale(QLocale::Chinese, QLocale::China));

    QCommandLineParser Parser;
    Parser.setApplicationDescription(QStringLiteral("A small host of the Gleaner search component."));
    Parser.addHelpOption();
    const QCommandLineOption ScriptedSearch(ScriptedSearchName,
                                            QStringLiteral("Run one search through the dialog and check it."));
    Parser.addOption(ScriptedSearch);
    Parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("SQLite file (created when missing); a temporary one by default."));
    Parser.process(App);

    QTemporaryDir TemporaryDir;
    const QStringList Arguments = Parser.positionalArguments();
    const QString FileName = Arguments.isEmpty() ? TemporaryDir.filePath(QStringLiteral("staff.db"))
                                                 : Arguments.first();
    QSqlDatabase Database;
    try {
        Database = OpenStaffDatabase(FileName);
    } catch (const std::exception &Error) {
        QTextStream(stderr) << "Cannot open " << QDir::toNativeSeparators(FileName) << ": " << Error.what() << '\n';
        return 1;
    }

    THostWindow Window(Database);
    Window.show();
    ListFields(*Window.Gleaner());
    if (Parser.isSet(ScriptedSearch))
        return RunScriptedSearch(Window, Database);
    return App.exec();
}
