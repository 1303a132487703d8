// The demo window's component form file, made to open another database: the program can be
// pointed at any Qt SQL connection without a form file of its own.
#pragma once

#include <QByteArray>
#include <QString>

/// FormText with ConnectionString stored as the ConnectionString of the component named
/// DataSetName; everything else, the order of the properties included, stays as it is. Raises
/// EReadError "<FileName>: ..." when the text is not JSON or holds no such component.
QByteArray WithConnectionString(const QByteArray &FormText, const QString &FileName, const QString &DataSetName,
                                const QString &ConnectionString);
