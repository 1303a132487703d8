/*
 * Opens the dataset once and checks the aftermath in turn: the exception and its text, then the
 * closed state, then the list of Qt connection names. The first check that fails gives the result.
 */
#include "openfails.h"

#include "throwsmessage.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <QSqlDatabase>
#include <QStringList>

using namespace Gleaner;

::testing::AssertionResult OpenFailsWith(TDataSet &DataSet, const QString &Message)
{
    // Taken before Open, so connections that other objects already hold do not count as left
    // behind.
    const QStringList Connections = QSqlDatabase::connectionNames();
    ::testing::AssertionResult Raised = RaisesWithMessage<EDatabaseError>([&] { DataSet.Open(); }, "Open()",
                                                                          "EDatabaseError", MessageContaining(Message));
    if (!Raised)
        return Raised;
    if (DataSet.Active())
        return ::testing::AssertionFailure() << "the dataset stayed open";
    if (QSqlDatabase::connectionNames() != Connections)
        return ::testing::AssertionFailure()
               << "the connections changed: "
               << QSqlDatabase::connectionNames().join(QStringLiteral(", ")).toStdString();
    return ::testing::AssertionSuccess();
}
