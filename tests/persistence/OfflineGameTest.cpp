#include "persistence/SaveObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace sp {
namespace {

namespace fs = std::filesystem;

std::string RunGame(const fs::path& settings, const fs::path& dataDir, int& exitCode) {
    std::string command =
        std::string("'") + SCRATCHPOT_BINARY_DIR + "/src/app/scratchpot' --headless --seconds 3";
    command += " --settings '" + settings.string() + "'";
    command += " --data-dir '" + dataDir.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return output;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game with "save": {"isOnline": false}: the first run starts a new save and writes it when it
// quits; the next run continues from that file.
TEST(OfflineGameTest, TheGameContinuesFromItsLocalSaveFile) {
    test::TempDir dir;
    nlohmann::json settings = nlohmann::json::parse(Read(test::SourceDir() / "assets/settings/default.json"));
    settings["save"]["isOnline"] = false;
    fs::path settingsFile = dir.path() / "offline.json";
    std::ofstream(settingsFile) << settings.dump();
    fs::path saveFile = dir.path() / "data" / "mdata.dat";

    int exitCode = -1;
    std::string output = RunGame(settingsFile, dir.path(), exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("Boot step 15 "), std::string::npos) << output; // past waiting for the save
    auto first = SaveObject::FromJson(Read(saveFile));
    ASSERT_TRUE(first) << "no readable save after the first run";
    EXPECT_TRUE(first->bc.d); // the basic cards were discovered and reset
    EXPECT_EQ(first->bc.available, 20);

    // Progress made "elsewhere": the next run must load it, not start over.
    first->iv.Item(Currency::Coin) = 777.5;
    first->ps.ts = 4;
    std::ofstream(saveFile, std::ios::binary | std::ios::trunc) << first->ToJson();
    output = RunGame(settingsFile, dir.path(), exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    auto second = SaveObject::FromJson(Read(saveFile));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->iv.Item(Currency::Coin).Get(), 777.5);
    EXPECT_EQ(second->ps.ts, 4);
}

} // namespace
} // namespace sp
