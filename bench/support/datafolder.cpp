/*
 * Moves the --data= option from the command line into a file-wide string, which RowsFolder needs
 * filled before it can build a path.
 */
#include "bench/support/datafolder.h"

#include <cstring>
#include <stdexcept>

namespace {

std::string DataFolder;

} // namespace

void TakeDataFolderArgument(int &argc, char **argv)
{
    constexpr const char Option[] = "--data=";
    int Kept = 1;
    for (int I = 1; I < argc; ++I) {
        // sizeof counts the terminating null, hence the 1: "--data=/x" leaves "/x".
        if (std::strncmp(argv[I], Option, sizeof Option - 1) == 0)
            DataFolder = argv[I] + sizeof Option - 1;
        else
            argv[Kept++] = argv[I];
    }
    argc = Kept;
    argv[argc] = nullptr;
}

std::string RowsFolder(long RowCount)
{
    if (DataFolder.empty())
        throw std::runtime_error("no --data=DIR given: the folder of the sample databases");
    return DataFolder + "/rows-" + std::to_string(RowCount);
}
