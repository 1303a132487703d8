#include "gleaner/platform/data/placeholders_p.h"

namespace Gleaner {

QList<qsizetype> PlaceholderPositions(const QString &Statement)
{
    QList<qsizetype> Positions;
    QChar Quote;
    for (qsizetype I = 0; I < Statement.size(); ++I) {
        const QChar C = Statement[I];
        if (!Quote.isNull()) {
            if (C == Quote)
                Quote = QChar();
        } else if (C == u'?') {
            Positions.append(I);
        } else if (C == u'\'' || C == u'"' || C == u'`') {
            Quote = C;
        }
    }
    return Positions;
}

} // namespace Gleaner
