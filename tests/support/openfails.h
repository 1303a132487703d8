// The check that opening a dataset fails as it should: with an EDatabaseError whose message
// holds the expected text, the dataset closed, and no database connection left behind.
#pragma once

#include "gleaner/platform/data/dataset.h"

#include <QString>
#include <gtest/gtest.h>

using namespace Gleaner;

/// Opens DataSet; success when Open raises EDatabaseError with Message in its message and
/// leaves the dataset closed and the open connections as they were before.
::testing::AssertionResult OpenFailsWith(TDataSet &DataSet, const QString &Message);
