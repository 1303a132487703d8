#include "openfails.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <QSqlDatabase>
#include <QStringList>

using namespace Gleaner;

::testing::AssertionResult OpenFailsWith(TDataSet &DataSet, const QString &Message)
{
    const QStringList Connections = QSqlDatabase::connectionNames();
    try {
        DataSet.Open();
        return ::testing::AssertionFailure() << "Open raised no error";
    } catch (const EDatabaseError &Error) {
        if (!Error.Message().contains(Message))
            return ::testing::AssertionFailure()
                << "the message \"" << Error.Message().toStdString() << "\" lacks \"" << Message.toStdString() << '"';
    }
    if (DataSet.Active())
        return ::testing::AssertionFailure() << "the dataset stayed open";
    if (QSqlDatabase::connectionNames() != Connections)
        return ::testing::AssertionFailure()
            << "the connections changed: " << QSqlDatabase::connectionNames().join(QStringLiteral(", ")).toStdString();
    return ::testing::AssertionSuccess();
}
