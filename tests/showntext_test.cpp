/*
 * Checks how a text is made fit to show: characters that can't be seen are escaped, and a text
 * that is too long loses its middle. The cases go from texts that must come back unchanged,
 * through escapes alone, to shortening and both together.
 */
#include "gleaner/platform/objectmodel/showntext_p.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace Gleaner;

namespace {

TEST(shown_text, texts_that_can_be_shown_whole_stay_as_they_are)
{
    // The two texts of exactly LongestShownText characters mark the limit: one more and the middle
    // would go. The backslashes in the path stay single, though escapes start with a backslash
    // too.
    const QString Cases[] = {
        QString(),
        QStringLiteral("GleanerTest.db"),
        QStringLiteral(" 公司 数据.db "),
        QStringLiteral("C:\\data\\x.db"),
        QStringLiteral("emoji 😀 beyond the basic plane"),
        QString(LongestShownText, u'x'),
        QString(LongestShownText, u'字'),
    };
    for (const QString &Text : Cases) {
        SCOPED_TRACE(Text.toStdString());
        EXPECT_EQ(ShownText(Text), Text);
    }
}

TEST(shown_text, characters_that_cannot_be_shown_are_escaped)
{
    const struct {
        const char *Name;
        QString Text;
        QString Shown;
    } Cases[] = {
        {"NUL", QStringLiteral("Pro") + QChar(0) + QStringLiteral("vider"), QStringLiteral("Pro\\u0000vider")},
        {"line break and tab", QStringLiteral("a\nb\tc\r"), QStringLiteral("a\\u000Ab\\u0009c\\u000D")},
        {"delete", QStringLiteral("a\x7F"), QStringLiteral("a\\u007F")},
        {"right-to-left override", QStringLiteral("abc\u202Efed.db"), QStringLiteral("abc\\u202Efed.db")},
        {"tag beyond the basic plane", QString::fromUcs4(U"x\U000E0001"), QStringLiteral("x\\U000E0001")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ShownText(Case.Text), Case.Shown);
    }
}

TEST(shown_text, long_texts_keep_their_start_and_end_around_an_ellipsis)
{
    // 60 from the start, the ellipsis and 19 from the end make 80, so 60 + 2 + 19 = 81 is the
    // shortest text that is cut. Characters count before escaping: a NUL is one of the 60 kept,
    // yet shows as six, so the last case comes out 90 long.
    const QString Start(60, u'a');
    const QString End(19, u'z');
    const struct {
        const char *Name;
        QString Text;
        QString Shown;
    } Cases[] = {
        {"one character too long", Start + QStringLiteral("mm") + End, Start + u'…' + End},
        {"a megabyte", Start + QString(1 << 20, u'm') + End, Start + u'…' + End},
        {"characters beyond the basic plane counted whole", QString::fromUcs4(U"😀").repeated(100),
         QString::fromUcs4(U"😀").repeated(60) + u'…' + QString::fromUcs4(U"😀").repeated(19)},
        {"escapes in what is kept", QChar(0) + QString(100, u'm') + QChar(0),
         QStringLiteral("\\u0000") + QString(59, u'm') + u'…' + QString(18, u'm') + QStringLiteral("\\u0000")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ShownText(Case.Text), Case.Shown);
    }
}

} // namespace
