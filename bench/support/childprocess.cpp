/*
 * Runs a program through posix_spawnp and times it over a pipe that carries its standard output.
 * RunChild opens the pipe, StartChild gives its write end to the child, ReadUntilMarker watches
 * the read end, and WaitForChild reaps the process. Whoever calls StartChild directly holds the
 * pid and must pass it to WaitForChild, or the ended child stays a zombie.
 */
#include "bench/support/childprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char **environ;

namespace {

[[noreturn]] void Fail(const std::string &Program, const std::string &What)
{
    throw std::runtime_error(Program + ": " + What);
}

// Reads the child's output until Marker stands on a line of its own (true) or the output ends
// (false, also for an empty Marker, where the output is only drained).
bool ReadUntilMarker(int Output, const std::string &Marker)
{
    // Holds the unfinished last line between reads, as a read can end mid-line: "rea" followed by
    // "dy" and a newline still matches the marker "ready", with LineEnd 5. A last line without a
    // newline is not compared.
    std::string Pending;
    char Buffer[65536];
    for (;;) {
        const ssize_t Count = read(Output, Buffer, sizeof Buffer);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return false;
        if (Marker.empty())
            continue;
        Pending.append(Buffer, static_cast<std::size_t>(Count));
        for (std::size_t LineEnd; (LineEnd = Pending.find('\n')) != std::string::npos;) {
            if (Pending.compare(0, LineEnd, Marker) == 0)
                return true;
            Pending.erase(0, LineEnd + 1);
        }
    }
}

} // namespace

pid_t StartChild(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                 const std::vector<std::string> &Environment, int Output)
{
    const std::string &Program = Command.at(0);
    std::vector<char *> Arguments;
    for (const std::string &Argument : Command)
        Arguments.push_back(const_cast<char *>(Argument.c_str()));
    Arguments.push_back(nullptr);
    // The added variables come first, since getenv takes the first match and they thus override
    // inherited ones. The list is complete before pointers into it are taken, because growing the
    // vector could move the strings.
    std::vector<std::string> Variables(Environment);
    for (char **Variable = environ; *Variable != nullptr; ++Variable)
        Variables.emplace_back(*Variable);
    std::vector<char *> EnvironmentBlock;
    for (std::string &Variable : Variables)
        EnvironmentBlock.push_back(Variable.data());
    EnvironmentBlock.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (Output >= 0) {
        posix_spawn_file_actions_adddup2(&Actions, Output, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&Actions, Output);
    } else {
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&Actions, WorkingDirectory.c_str());
    pid_t Child = 0;
    const int SpawnError = posix_spawnp(&Child, Program.c_str(), &Actions, nullptr, Arguments.data(),
                                        EnvironmentBlock.data());
    posix_spawn_file_actions_destroy(&Actions);
    if (SpawnError != 0)
        Fail(Program, std::string("cannot be started: ") + std::strerror(SpawnError));
    return Child;
}

int WaitForChild(pid_t Child)
{
    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    return Status;
}

TElapsed RunChild(const std::vector<std::string> &Command, const std::string &WorkingDirectory,
                  const std::vector<std::string> &Environment, const std::string &Marker)
{
    const std::string &Program = Command.at(0);
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
        Fail(Program, std::strerror(errno));
    const auto Start = std::chrono::steady_clock::now();
    pid_t Child = 0;
    try {
        Child = StartChild(Command, WorkingDirectory, Environment, Pipe[1]);
    } catch (...) {
        close(Pipe[0]);
        close(Pipe[1]);
        throw;
    }
    // The parent's copy of the write end has to go, or the reads below would never see the end of
    // the output.
    close(Pipe[1]);

    const bool SawMarker = ReadUntilMarker(Pipe[0], Marker);
    auto End = std::chrono::steady_clock::now();
    // Keeps emptying the pipe after the marker, so that the child neither blocks on a full pipe
    // nor gets SIGPIPE. End is already taken, so this adds nothing to the measured time.
    if (SawMarker)
        ReadUntilMarker(Pipe[0], {});
    close(Pipe[0]);
    const int Status = WaitForChild(Child);
    if (Marker.empty())
        End = std::chrono::steady_clock::now();
    else if (!SawMarker)
        Fail(Program, "ended without printing \"" + Marker + "\"");
    // Status is the raw waitpid value: on Linux, exit code 1 is reported as 256 and death by
    // signal 9 as 9.
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        Fail(Program, "ended with status " + std::to_string(Status));
    return End - Start;
}
