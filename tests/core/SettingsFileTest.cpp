#include "platform/SettingsFile.h"
#include "backend/BackendSettings.h"
#include "core/GameSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sp {
namespace {

struct BadFile {
    const char* name;
    const char* text; // nullptr: the file does not exist
    const char* errorPart;
};

class SettingsFile : public ::testing::TestWithParam<BadFile> {
protected:
    std::filesystem::path Write(const char* text) {
        auto file = dir.path() / "settings.json";
        if (text) std::ofstream(file) << text;
        return file;
    }
    test::TempDir dir;
};

// Both the game and the backend refuse a bad file with a reason that names it, and load nothing.
TEST_P(SettingsFile, ABadFileIsRefusedWithItsReason) {
    const auto file = Write(GetParam().text);
    std::string gameError, backendError;
    EXPECT_FALSE(GameSettings::Load(file, gameError));
    EXPECT_FALSE(backend::BackendSettings::Load(file, backendError));
    for (const auto& error : {gameError, backendError}) {
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(BadFile{"Missing", nullptr, "cannot read"},
                      BadFile{"NotJson", "{\"backend\": ", "parse"},
                      BadFile{"NotAnObject", "[1, 2]", "is not a JSON object"},
                      BadFile{"WrongType", R"({"backend": {"apiKey": 5, "clientToken": 6}})", "type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileRead, AnObjectComesBackWhole) {
    test::TempDir dir;
    const auto file = dir.path() / "s.json";
    std::ofstream(file) << R"({"a": {"b": 1}})";
    std::string error;
    const auto object = ReadSettingsObject(file, error);
    ASSERT_TRUE(object) << error;
    EXPECT_EQ(object->at("a").at("b"), 1);
    EXPECT_TRUE(error.empty());
}

} // namespace
} // namespace sp
