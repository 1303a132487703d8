// The language the demo shows its window in: Simplified Chinese, the language its texts and the
// component's are written in, or English.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

/// The locale of a --lang value: "zh" Simplified Chinese, "en" English; none for anything else.
std::optional<QLocale> DemoLanguage(const QString &Name);

/// Installs the translations for Locale's language into the application: Qt's own (message box
/// buttons), the component's and the demo window's. Chinese needs only Qt's.
void InstallDemoTranslators(const QLocale &Locale);
