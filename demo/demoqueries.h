// The statements the demo window's two query buttons run and the lines they log.
#pragma once

#include <QString>
#include <QStringList>

/// The base statement that the second query button hands to the search component to splice.
inline const QString BaseStatement = QStringLiteral("select * from CompanyInfo order by CompanyID");

/// The statement the first query button builds itself: QueryCondition, unchanged and without
/// parentheses, between "select * from CompanyInfo where " and " order by CompanyID".
QString ConditionStatement(const QString &QueryCondition);

/// The three lines a confirmed search adds to the log: 56 hyphens, "查询条件=" with the
/// condition and "执行的SQL语句=" with the statement; blanks kept as they are.
QStringList QueryLogLines(const QString &QueryCondition, const QString &Statement);
