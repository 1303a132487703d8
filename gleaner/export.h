// Marks what a shared Gleaner exports: the classes and functions of its public headers. Every
// other symbol of the library stays inside it, so its internals can change without breaking a
// host. The static library exports nothing; its package says so by defining GLEANER_STATIC.
#pragma once

#include <QtCore/qcompilerdetection.h>

#if defined(GLEANER_STATIC)
#define GLEANER_EXPORT
#elif defined(GLEANER_BUILDING_LIBRARY)
#define GLEANER_EXPORT Q_DECL_EXPORT
#else
#define GLEANER_EXPORT Q_DECL_IMPORT
#endif
