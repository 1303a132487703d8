// Runs a program as a child process for the whole-process figures: the time from starting it to
// a line it prints, or to its end.
#pragma once

#include <sys/types.h>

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

/// Starts Command in WorkingDirectory with Environment added to this process's, its standard
/// output on the descriptor Output (or /dev/null for -1) and its standard error on /dev/null.
/// Raises std::runtime_error when it cannot be started.
pid_t StartChild(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                 const std::vector<std::string> &Environment, int Output);

/// Waits for Child's end and returns its status as waitpid reports it.
int WaitForChild(pid_t Child);
