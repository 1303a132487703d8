#include "gleaner/component/glTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Qt's resource initialiser is a global function: it cannot be named inside a namespace.
static void InitTranslationResource()
{
    // The translations are a resource of this static library: naming its initialiser here links
    // it into every program that installs them.
    Q_INIT_RESOURCE(gleaner_translations);
}

namespace Gleaner {

namespace {

bool Install(const QLocale &Locale, const QString &Name, const QString &Folder)
{
    auto *Translator = new QTranslator(QCoreApplication::instance());
    if (!Translator->load(Locale, Name, QStringLiteral("_"), Folder)) {
        delete Translator;
        return false;
    }
    return QCoreApplication::installTranslator(Translator);
}

} // namespace

bool InstallGleanerTranslator(const QLocale &Locale)
{
    InitTranslationResource();
    return Install(Locale, QStringLiteral("gleaner"), QStringLiteral(":/gleaner/translations"));
}

bool InstallQtTranslator(const QLocale &Locale)
{
    return Install(Locale, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace Gleaner
