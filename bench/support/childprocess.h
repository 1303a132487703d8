// Runs a program as a child process for the whole-process figures: the time from starting it to
// a line it prints, or to its end.
#pragma once

#include <chrono>
#include <string>
#include <vector>

/// How long RunChild waited.
using TElapsed = std::chrono::steady_clock::duration;

/// Starts Command (program and arguments; the program is looked up in PATH) in WorkingDirectory
/// with Environment added to this process's, and times it until it prints a line equal to
/// Marker, or, for an empty Marker, until it has ended. Standard error goes to /dev/null.
/// Waits for the child's end in either case. Raises std::runtime_error when the program cannot
/// be started, ends without the marker, or ends with another exit code than 0.
TElapsed RunChild(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                   const std::vector<std::string> &Environment, const std::string &Marker);
