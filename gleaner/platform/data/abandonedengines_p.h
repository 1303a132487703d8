// Engine threads that were given up (enginethread.h): each runs on until its client library
// returns, which the shut-down socket, the connect timeout or the link's keepalives bring about,
// and is let go of once it has ended. Only a few may run at once, so that a server that answers
// nothing does not gather a thread for every search tried on it.
#pragma once

#include <memory>

namespace Gleaner {

class TEngineThread;

/// How many given-up engine threads may run at once.
inline constexpr int MaxAbandonedEngines = 4;

/// Keeps Engine, whose thread was given up, until that thread has ended; from any thread.
void KeepUntilEnded(std::unique_ptr<TEngineThread> Engine);

/// How many given-up engine threads are still running; those that have ended are let go of first.
int AbandonedEnginesRunning();

} // namespace Gleaner
