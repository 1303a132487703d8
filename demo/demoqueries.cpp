#include "demo/demoqueries.h"

QString ConditionStatement(const QString &QueryCondition)
{
    return QStringLiteral("select * from CompanyInfo where ") + QueryCondition + QStringLiteral(" order by CompanyID");
}

QStringList QueryLogLines(const QString &QueryCondition, const QString &Statement)
{
    return {QString(56, u'-'), QStringLiteral("查询条件=") + QueryCondition, QStringLiteral("执行的SQL语句=") + Statement};
}
