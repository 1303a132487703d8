// Statements that run for minutes on each engine unless they are stopped, for the tests of the
// wait for the engine: nothing of them is stored, so no large table is needed.
#pragma once

#include "testdatabases.h"

#include <QString>

using namespace Gleaner;

/// A read that runs for minutes and yields no row unless stopped.
QString EndlessStatement(TDatabaseType Engine);

/// A read whose first thousand rows (X from 1 to 1000, with a wide Pad) come at once and whose
/// last one takes minutes. The servers send rows in buffers of some kilobytes: the rows are wide
/// enough to fill them.
QString StallingStatement(TDatabaseType Engine);
