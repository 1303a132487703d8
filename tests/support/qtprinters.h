// Lets GoogleTest print Qt strings readably (as UTF-8) in failure messages.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

using namespace Gleaner;

inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

inline void PrintTo(const QStringList &Texts, std::ostream *Out)
{
    *Out << '{';
    for (qsizetype I = 0; I < Texts.size(); ++I)
        *Out << (I ? ", \"" : "\"") << Texts[I].toStdString() << '"';
    *Out << '}';
}
