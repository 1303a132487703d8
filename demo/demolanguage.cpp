/*
 * Maps a language name to a locale and sets up the application's translators for a locale, the
 * demo's own texts last.
 */
#include "demo/demolanguage.h"

#include "gleaner/component/glTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace Gleaner;

std::optional<QLocale> DemoLanguage(const QString &Name)
{
    if (Name == u"zh")
        return QLocale(QLocale::Chinese, QLocale::China);
    if (Name == u"en")
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return std::nullopt;
}

void InstallDemoTranslators(const QLocale &Locale)
{
    InstallQtTranslator(Locale);
    InstallGleanerTranslator(Locale);
    auto *Window = new QTranslator(QCoreApplication::instance());
    // Names such as demo_en_US and demo_en are tried in turn; without a match, the unused
    // translator is deleted.
    if (Window->load(Locale, QStringLiteral("demo"), QStringLiteral("_"), QStringLiteral(":/demo/translations")))
        QCoreApplication::installTranslator(Window);
    else
        delete Window;
}
