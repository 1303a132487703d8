// A host with conventions of its own: built with QT_NO_KEYWORDS, it declares global names that
// the library also uses inside its namespace, and includes every installed header
// (gleaner_all_headers.h, written by CMake). It compiles only when no installed header puts a
// name into the global namespace or uses Qt's keyword macros.
#include "gleaner_all_headers.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <cstdio>

enum DbKind { SQLite, PostgreSQL, MySQL, Access, Oracle, SQLServer };

class Exception {
public:
    explicit Exception(const char *Text)
        : FText(Text)
    {
    }
    const char *Text() const { return FText; }

private:
    const char *FText;
};

QDate Today()
{
    return QDate(2000, 1, 1);
}

QString LastShown;

constexpr int ftString = 101;

void ShowMessage(const QString &Text)
{
    LastShown = Text;
}

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    int Problems = 0;
    const auto Check = [&Problems](bool Holds, const char *What) {
        if (!Holds) {
            std::fprintf(stderr, "namespace host: %s\n", What);
            ++Problems;
        }
    };

    // The host's names and the library's stand side by side.
    const DbKind Host = MySQL;
    Gleaner::TGleaner Search;
    Search.SetDatabaseType(Gleaner::MySQL);
    Check(Host == MySQL && Search.DatabaseType() == Gleaner::MySQL, "MySQL is the host's and the library's");
    Check(ftString == 101 && Gleaner::ftString == 1, "ftString is the host's and the library's");
    Check(Search.DateQuote() == QStringLiteral("'"), "the library's MySQL dialect");
    Check(Today() == QDate(2000, 1, 1) && Gleaner::Today() != Today(), "Today is the host's and the library's");
    ShowMessage(QStringLiteral("host"));
    Check(LastShown == QStringLiteral("host"), "ShowMessage is the host's");
    try {
        throw Gleaner::EDatabaseError(QStringLiteral("from the library"));
    } catch (const Gleaner::Exception &Error) {
        Check(Error.Message() == QStringLiteral("from the library"), "the library's Exception");
    }
    Check(QString::fromLatin1(Exception("host").Text()) == QStringLiteral("host"), "the host's Exception");
    return Problems == 0 ? 0 : 1;
}
