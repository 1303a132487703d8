// Translations of what the component shows. Its texts are written in Simplified Chinese and go
// through Qt's translation system, so a host that shows its windows in another language installs
// their translation once, after the QApplication exists and before the first search.
#pragma once

#include "gleaner/export.h"

#include <QLocale>

namespace Gleaner {

/// Installs into the application the translation of the component's texts (dialog, operators,
/// messages, the default Caption) into Locale's language; it lives as long as the application.
/// True when there is one: English; Chinese, the language the texts are written in, needs none.
/// The SQL text of a condition is the same in every language.
GLEANER_EXPORT bool InstallGleanerTranslator(const QLocale &Locale = QLocale());

/// Installs Qt's own translation for Locale's language (the buttons of message boxes, the menus of
/// edits: "确定" rather than "OK"), from the folder Qt keeps its translations in
/// (qt6-translations-l10n on Debian). True when there is one.
GLEANER_EXPORT bool InstallQtTranslator(const QLocale &Locale = QLocale());

} // namespace Gleaner
