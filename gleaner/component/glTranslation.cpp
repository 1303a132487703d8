#include "gleaner/component/glTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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
    // The translations are a resource of this static library: naming its initialiser here links
    // it into every program that installs them.
    Q_INIT_RESOURCE(gleaner_translations);
    return Install(Locale, QStringLiteral("gleaner"), QStringLiteral(":/gleaner/translations"));
}

bool InstallQtTranslator(const QLocale &Locale)
{
    return Install(Locale, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
