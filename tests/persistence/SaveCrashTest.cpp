#include "persistence/EncryptSaveJob.h"
#include "persistence/SaveObject.h"
#include "platform/AtomicFileWriter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace sp {
namespace {

// A save whose screen time is a marker, split around it, so that a child can write numbered saves
// without building them.
struct Template {
    std::string before, after;
};

Template MakeTemplate(int prizeCards) {
    SaveObject save;
    for (int i = 0; i < prizeCards; ++i)
        save.pr.items.push_back({i, i % 4, 100 + i, PrizeCardState::Claimed});
    save.ps.screenTime = 987654321;
    std::string text = save.ToJson();
    size_t at = text.find("987654321");
    return {text.substr(0, at), text.substr(at + 9)};
}

// The child: writes numbered saves for ever, as the save job does, and reports each finished
// write through the pipe.
[[noreturn]] void WriteForever(const std::filesystem::path& path, const std::vector<Template>& templates,
                               int out) {
    for (uint32_t i = 1;; ++i) {
        const Template& t = templates[i % templates.size()];
        std::string text = t.before + std::to_string(i) + t.after;
        AtomicFileWriter::Write(path, EncryptSaveJob::Encode(text, ""), AtomicFileWriter::NextTicket());
        if (::write(out, &i, sizeof i) != sizeof i) ::_exit(0);
    }
}

TEST(SaveCrashTest, KilledWhileSavingNeverLeavesATornOrEmptyFile) {
    test::TestWorld world(5150);
    std::vector<Template> templates{MakeTemplate(0), MakeTemplate(300), MakeTemplate(2000)};
    auto path = world.dir.path() / "mdata.dat";
    const int trials = 200;
    for (int trial = 0; trial < trials; ++trial) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForever(path, templates, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let a few writes finish, then kill at a random point of the next one.
        int writes = world.random.Range(1, 4);
        uint32_t lastDone = 0;
        for (int w = 0; w < writes; ++w)
            ASSERT_EQ(::read(pipeFds[0], &lastDone, sizeof lastDone), static_cast<ssize_t>(sizeof lastDone));
        int spin = world.random.Range(0, 400000);
        volatile int spun = 0;
        while (spun < spin)
            spun = spun + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;

        std::string text = test::ReadFile(path);
        ASSERT_FALSE(text.empty()) << "trial " << trial << " (seed " << world.random.Seed() << ")";
        std::string error;
        auto save = SaveObject::FromJson(text, &error);
        ASSERT_TRUE(save) << "trial " << trial << ": " << error;
        // Never older than the last write the child finished.
        EXPECT_GE(static_cast<uint32_t>(save->ps.screenTime), lastDone) << "trial " << trial;
    }
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace sp
