// Where the benchmarks that run the demo find their sample databases: the folder given as
// --data=DIR, holding one folder rows-<count> with a GleanerTest.db per table size.
#pragma once

#include <string>

/// Removes --data=DIR from the arguments, before Google Benchmark reads them, and keeps DIR.
void TakeDataFolderArgument(int &argc, char **argv);

/// The folder of the sample database with RowCount rows; std::runtime_error when no --data was
/// given.
std::string RowsFolder(long RowCount);
