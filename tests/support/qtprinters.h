// Lets GoogleTest print Qt strings readably (as UTF-8), sizes and rectangles in failure messages,
// and traces name the values of the enumerations Qt knows.
#pragma once

#include <QMetaEnum>
#include <QRect>
#include <QSize>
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

inline void PrintTo(const QSize &Size, std::ostream *Out)
{
    *Out << Size.width() << 'x' << Size.height();
}

inline void PrintTo(const QRect &Rect, std::ostream *Out)
{
    *Out << Rect.x() << ',' << Rect.y() << ' ' << Rect.width() << 'x' << Rect.height();
}

/// The name of Value in its enumeration (one of Q_ENUM_NS): "MySQL", not 5.
template <class TEnum>
const char *KeyOf(TEnum Value)
{
    const char *Key = QMetaEnum::fromType<TEnum>().valueToKey(static_cast<int>(Value));
    return Key != nullptr ? Key : "(not in the enumeration)";
}
