#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sp::test {

// What a finished program left: its exit status (128 + the signal's number when a signal ended
// it, -1 when it could not start) and everything it wrote to its standard output and error.
struct ProgramRun {
    int exitCode = -1;
    std::string output;

    // Runs a program and waits for it to end. No shell is involved: each argument reaches the
    // program as it is. `environment` ("NAME=value") is set on top of this process's own.
    static ProgramRun Of(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});
    // The game program of this build, headless, with the given arguments after --headless.
    static ProgramRun HeadlessGame(const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment = {});
};

// The build tree of these tests (the programs: scratchpot-backend, scratchpot-tables, src/app/scratchpot).
std::filesystem::path BuildDir();

} // namespace sp::test
