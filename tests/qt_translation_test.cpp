// Qt's own texts in the language of the window: the demo, shown in Chinese, has its message
// boxes read 确定 rather than OK, from Qt's translations (qt6-translations-l10n).
#include "gleaner/component/glTranslation.h"
#include "demo/demolanguage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

QString OkButtonText()
{
    QMessageBox Box(QMessageBox::NoIcon, QString(), QStringLiteral("x"), QMessageBox::Ok);
    return Box.button(QMessageBox::Ok)->text();
}

// The installed translators are the application's children: removed again, the next test (or a
// repeated run of this one) starts without them.
void RemoveTranslators()
{
    for (QTranslator *Translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(Translator);
        delete Translator;
    }
}

TEST(qt_translation, message_boxes_of_the_chinese_demo_read_chinese)
{
    const auto Cleanup = qScopeGuard(RemoveTranslators);
    EXPECT_EQ(OkButtonText(), QStringLiteral("OK")) << "without a translation";
    InstallDemoTranslators(*DemoLanguage(QStringLiteral("zh")));
    EXPECT_EQ(OkButtonText().remove(u'&'), QStringLiteral("确定"));
    EXPECT_FALSE(InstallQtTranslator(QLocale(QLocale::Zulu, QLocale::SouthAfrica))) << "Qt has none";
}

} // namespace
