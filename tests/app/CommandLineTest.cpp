#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace sp::test {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOption) {
    struct Case {
        Args args;
        void (*check)(const CommandLine&);
    };
    const Case cases[] = {
        {{},
         [](const CommandLine& c) {
             EXPECT_FALSE(c.headless || c.realtime || c.help);
             EXPECT_EQ(c.seconds, -1);
             EXPECT_EQ(c.settingsFile, "");
             EXPECT_EQ(c.dataDir, "");
             EXPECT_FALSE(c.seed.has_value());
         }},
        {{"--headless", "--seconds", "3"},
         [](const CommandLine& c) {
             EXPECT_TRUE(c.headless);
             EXPECT_EQ(c.seconds, 3);
         }},
        {{"--seconds", "2.5", "--realtime", "--headless"},
         [](const CommandLine& c) {
             EXPECT_TRUE(c.realtime && c.headless);
             EXPECT_EQ(c.seconds, 2.5);
         }},
        {{"--seconds", "0"}, [](const CommandLine& c) { EXPECT_EQ(c.seconds, 0); }},
        {{"--settings", "/tmp/my settings.json", "--data-dir", "/tmp/run 1"},
         [](const CommandLine& c) {
             EXPECT_EQ(c.settingsFile, "/tmp/my settings.json");
             EXPECT_EQ(c.dataDir, "/tmp/run 1");
         }},
        // A value that looks like an option is still the value.
        {{"--data-dir", "--headless"},
         [](const CommandLine& c) {
             EXPECT_EQ(c.dataDir, "--headless");
             EXPECT_FALSE(c.headless);
         }},
        {{"--pause-at", "1", "--resume-at", "4"},
         [](const CommandLine& c) {
             EXPECT_EQ(c.pauseAt, 1);
             EXPECT_EQ(c.resumeAt, 4);
         }},
        {{"--help"}, [](const CommandLine& c) { EXPECT_TRUE(c.help); }},
        {{}, [](const CommandLine& c) { EXPECT_EQ(c.autoplay, -1); }},
        {{"--headless", "--autoplay", "12"}, [](const CommandLine& c) { EXPECT_EQ(c.autoplay, 12); }},
        {{"--autoplay", "0"}, [](const CommandLine& c) { EXPECT_EQ(c.autoplay, 0); }},
        {{"--seed", "42"}, [](const CommandLine& c) { EXPECT_EQ(c.seed, 42u); }},
        {{"--seed", "0"}, [](const CommandLine& c) { EXPECT_EQ(c.seed, 0u); }},
        {{"--seed", "18446744073709551615"},
         [](const CommandLine& c) { EXPECT_EQ(c.seed, 18446744073709551615u); }},
        {{"-h", "--headless"}, [](const CommandLine& c) { EXPECT_TRUE(c.help && c.headless); }},
        // The last of a repeated option counts.
        {{"--seconds", "1", "--seconds", "7"}, [](const CommandLine& c) { EXPECT_EQ(c.seconds, 7); }},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(parsed.has_value()) << ::testing::PrintToString(c.args) << ": " << error;
        EXPECT_EQ(error, "");
        c.check(*parsed);
    }
}

TEST(CommandLine, RefusesBadCommandLinesWithAReason) {
    struct Case {
        Args args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen (see --help)"},
        {{"headless"}, "unknown option headless (see --help)"},
        {{"--headless", "--seconds"}, "option --seconds needs a value"},
        {{"--settings"}, "option --settings needs a value"},
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--seconds", "-1"}, "option --seconds needs a non-negative number, not '-1'"},
        {{"--seconds", "three"}, "option --seconds needs a non-negative number, not 'three'"},
        {{"--seconds", "3s"}, "option --seconds needs a non-negative number, not '3s'"},
        {{"--seconds", "2,5"}, "option --seconds needs a non-negative number, not '2,5'"},
        {{"--seconds", ""}, "option --seconds needs a non-negative number, not ''"},
        {{"--seconds", "nan"}, "option --seconds needs a non-negative number, not 'nan'"},
        {{"--seconds", "inf"}, "option --seconds needs a non-negative number, not 'inf'"},
        {{"--pause-at", "x"}, "option --pause-at needs a non-negative number, not 'x'"},
        {{"--headless", "--bogus", "--seconds", "3"}, "unknown option --bogus (see --help)"},
        {{"--autoplay"}, "option --autoplay needs a value"},
        {{"--autoplay", "-2"}, "option --autoplay needs a non-negative number, not '-2'"},
        {{"--autoplay", "2.5"}, "option --autoplay needs a whole number of cards, not '2.5'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "-1"}, "option --seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "1.5"}, "option --seed needs a whole number from 0 to 18446744073709551615, not '1.5'"},
        {{"--seed", ""}, "option --seed needs a whole number from 0 to 18446744073709551615, not ''"},
        {{"--seed", "18446744073709551616"},
         "option --seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error).has_value()) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--realtime", "--seconds", "--settings", "--data-dir",
                               "--autoplay", "--seed", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace sp::test
