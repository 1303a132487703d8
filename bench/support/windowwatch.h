// Times a program on a real X server (the one DISPLAY names) until it shows its window: what a
// user sees of a start, taken from outside, the same way for every program.
#pragma once

#include "bench/support/childprocess.h"

#include <string>
#include <vector>

/// Starts Command like RunChild and times it until the X server maps a top-level window of the
/// child (by its _NET_WM_PID) whose title holds TitlePart (any title for an empty one); then
/// ends the child with SIGTERM and waits for it. Raises std::runtime_error when DISPLAY names no
/// server, or the child ends or shows no such window within 60 s.
TElapsed RunChildUntilWindowShown(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                                  const std::vector<std::string> &Environment, const std::string &TitlePart);
