#pragma once

#include "app/CommandLine.h"

namespace sp {

// Runs the game as the command line says; returns the process's exit code.
int RunGame(const CommandLine& options);

} // namespace sp
