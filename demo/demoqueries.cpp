/*
 * Puts together the text of a statement and of its log entry.
 */
#include "demo/demoqueries.h"

#include <QCoreApplication>

QString ConditionStatement(const QString &QueryCondition)
{
    // The condition must not be empty: "where" followed directly by "order by" is not valid SQL.
    return QStringLiteral("select * from CompanyInfo where ") + QueryCondition + QStringLiteral(" order by CompanyID");
}

QStringList QueryLogLines(const QString &QueryCondition, const QString &Statement)
{
    return {QString(56, u'-'), QCoreApplication::translate("Unit1", "查询条件=") + QueryCondition,
            QCoreApplication::translate("Unit1", "执行的SQL语句=") + Statement};
}
