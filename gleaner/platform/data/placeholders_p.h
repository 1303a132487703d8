// The "?" placeholders of a statement, as its database finds them when values are bound, and the
// statement in a form whose placeholders Qt's driver for that database finds in the same places.
#pragma once

#include "gleaner/platform/sql/sqldialect_p.h"

#include <QList>
#include <QString>

namespace Gleaner {

/// The positions (from 0) of the "?" in Statement that its database binds values to, read by
/// Rules (sqllexer_p.h): every "?" outside texts, quoted names and comments, in statement order.
QList<qsizetype> PlaceholderPositions(QStringView Statement, const TLexicalRules &Rules);

/// Statement as Qt's driver for Dialect's database binds it right. A driver that numbers the "?"
/// itself (TPlaceholderForm::DollarNumbers: Qt's driver turns every "?" outside '...', "..." and
/// `...` into $1, $2, ...) would number one in a comment too and take a quote in a comment for the
/// start of a text: in comments those characters become blanks, which changes nothing the
/// database reads. EDatabaseError naming the text when a text holds what such a driver misreads:
/// a "?" or a quote inside $$...$$, a quote escaped with a backslash inside E'...'. Statement
/// unchanged for the other drivers, whose engines find the placeholders themselves.
QString BindableStatement(const QString &Statement, const TSqlDialect &Dialect);

} // namespace Gleaner
