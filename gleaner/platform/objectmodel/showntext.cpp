/*
 * Shortens a text first and escapes it afterwards, so an escape is never cut, but the result can
 * be longer than LongestShownText.
 */
#include "gleaner/platform/objectmodel/showntext_p.h"

#include <QList>

#include <utility>

namespace Gleaner {

namespace {

constexpr qsizetype ShownHead = 60;
constexpr qsizetype ShownTail = 19;

QString Escaped(char32_t CodePoint)
{
    const bool InBasicPlane = CodePoint <= 0xFFFF;
    return (InBasicPlane ? QStringLiteral("\\u") : QStringLiteral("\\U"))
           + QString::number(CodePoint, 16).toUpper().rightJustified(InBasicPlane ? 4 : 8, u'0');
}

} // namespace

QString ShownText(const QString &Text)
{
    // Code points, so that neither the shortening nor the escapes split a surrogate pair.
    QList<uint> CodePoints = Text.toUcs4();
    if (CodePoints.size() > LongestShownText) {
        // Of 100 code points this removes 21, from position 60 on; 60, the ellipsis and 19 then
        // make exactly 80.
        CodePoints.remove(ShownHead, CodePoints.size() - ShownHead - ShownTail);
        CodePoints.insert(ShownHead, U'…');
    }
    QString Shown;
    for (const char32_t CodePoint : std::as_const(CodePoints)) {
        if (QChar::isPrint(CodePoint))
            Shown += QString::fromUcs4(&CodePoint, 1);
        else
            Shown += Escaped(CodePoint);
    }
    return Shown;
}

} // namespace Gleaner
