#include "persistence/LocalFilePathAssistant.h"
#include "persistence/EncryptSaveJob.h"
#include "platform/AtomicFileWriter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace sp {
namespace {

using Folder = LocalFilePathAssistant::FilePath;

using test::ReadFile;

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class LocalFilePathAssistantTest : public ::testing::Test {
protected:
    LocalFilePathAssistantTest() { world.MakeStorageFolders(); }

    test::TestWorld world;

    static std::filesystem::path data() { return StorageFolders::Current().persistentData; }
    static std::filesystem::path cache() { return StorageFolders::Current().cache; }
};

TEST_F(LocalFilePathAssistantTest, FoldersAndNames) {
    EXPECT_EQ(*LocalFilePathAssistant::GetFullPath("mdata", Folder::SaveFolder), data() / "mdata.dat");
    EXPECT_EQ(*LocalFilePathAssistant::GetFilePath(Folder::ContentFolder), data());
    EXPECT_EQ(*LocalFilePathAssistant::GetFullPath("fsoc", Folder::CacheFolder), cache() / "fsoc.dat");
    EXPECT_FALSE(LocalFilePathAssistant::GetFilePath(static_cast<Folder>(3)));
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "unspecified file path"));
}

TEST_F(LocalFilePathAssistantTest, PlainFilesRoundTripAndEmptyOnesAreDeleted) {
    LocalFilePathAssistant::SaveFile("mdata", "{\"a\":1}", Folder::SaveFolder);
    LocalFilePathAssistant::WaitForFileJobs();
    EXPECT_EQ(ReadFile(data() / "mdata.dat"), "{\"a\":1}");
    EXPECT_EQ(LocalFilePathAssistant::LoadFile("mdata", Folder::SaveFolder), "{\"a\":1}");

    EXPECT_FALSE(LocalFilePathAssistant::LoadFile("missing", Folder::SaveFolder));
    WriteBytes(data() / "empty.dat", "");
    EXPECT_FALSE(LocalFilePathAssistant::LoadFile("empty", Folder::SaveFolder));
    EXPECT_FALSE(std::filesystem::exists(data() / "empty.dat"));

    LocalFilePathAssistant::DeleteFile("mdata", Folder::SaveFolder);
    EXPECT_FALSE(std::filesystem::exists(data() / "mdata.dat"));
    LocalFilePathAssistant::DeleteFile("mdata", Folder::SaveFolder); // nothing there: fine
}

TEST_F(LocalFilePathAssistantTest, KeyedFilesAreLengthGzipAndCipher) {
    std::string text = "{\"iv\":{\"it\":[]},\"countryIso\":\"\xc3\xa9t\xc3\xa9\"}";
    LocalFilePathAssistant::SaveFile("secret", text, Folder::SaveFolder, "key phrase");
    LocalFilePathAssistant::WaitForFileJobs();
    std::string bytes = ReadFile(data() / "secret.dat");
    ASSERT_GT(bytes.size(), 64u);
    EXPECT_EQ((bytes.size() - 64) % 32, 0u);
    EXPECT_EQ(bytes.find("countryIso"), std::string::npos);
    EXPECT_EQ(LocalFilePathAssistant::LoadFile("secret", Folder::SaveFolder, "key phrase"), text);

    // The wrong key does not open it; the file is then deleted as unreadable.
    EXPECT_FALSE(LocalFilePathAssistant::LoadFile("secret", Folder::SaveFolder, "other"));
    EXPECT_FALSE(std::filesystem::exists(data() / "secret.dat"));
}

TEST_F(LocalFilePathAssistantTest, KeyedLoadDeletesBareGzipAndGarbage) {
    for (std::string bytes : {std::string("\x1f\x8b\x08\x00rest-of-a-gzip-stream", 25), std::string("xy"),
                              std::string(200, 'x')}) {
        WriteBytes(data() / "k.dat", bytes);
        EXPECT_FALSE(LocalFilePathAssistant::LoadFile("k", Folder::SaveFolder, "key"));
        EXPECT_FALSE(std::filesystem::exists(data() / "k.dat"));
    }
    // Without a key a gzip-headed file is just text.
    WriteBytes(data() / "k.dat", std::string("\x1f\x8b\x08x", 4));
    EXPECT_EQ(LocalFilePathAssistant::LoadFile("k", Folder::SaveFolder)->size(), 4u);
}

TEST_F(LocalFilePathAssistantTest, ThreadedLoadAnswersOnTheMainThread) {
    WriteBytes(cache() / "fsoc.dat", "[1,2,3]");
    std::optional<std::string> got;
    std::thread::id where;
    bool called = false;
    LocalFilePathAssistant::LoadFileThreaded("fsoc", Folder::CacheFolder, "",
                                             [&](std::optional<std::string> r) {
                                                 called = true;
                                                 got = std::move(r);
                                                 where = std::this_thread::get_id();
                                             });
    LocalFilePathAssistant::WaitForFileJobs();
    EXPECT_FALSE(called); // not before the main thread runs its posted work
    world.Frame();
    ASSERT_TRUE(called);
    EXPECT_EQ(got, "[1,2,3]");
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(LocalFilePathAssistantTest, JobsLogTheirLife) {
    LocalFilePathAssistant::SaveFile("mdata", "x", Folder::SaveFolder);
    LocalFilePathAssistant::WaitForFileJobs();
    auto lines = world.log.Texts(LogLevel::Debug);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "EncryptSaveJob queued");
    ASSERT_TRUE(lines[1].starts_with("EncryptSaveJob running on "));
    std::string tid = lines[1].substr(std::string("EncryptSaveJob running on ").size());
    EXPECT_NE(tid, "-1");
    EXPECT_EQ(lines[2], "EncryptSaveJob with tid: " + tid + " collected");
}

TEST_F(LocalFilePathAssistantTest, AnOlderWriteFinishingLateNeverReplacesANewerOne) {
    auto path = data() / "mdata.dat";
    uint64_t older = AtomicFileWriter::NextTicket();
    uint64_t newer = AtomicFileWriter::NextTicket();
    EXPECT_TRUE(AtomicFileWriter::Write(path, "newer", newer));
    EXPECT_FALSE(AtomicFileWriter::Write(path, "older", older));
    EXPECT_EQ(ReadFile(path), "newer");

    // The same through write jobs run in the wrong order.
    auto first = std::make_shared<EncryptSaveJob>(), second = std::make_shared<EncryptSaveJob>();
    for (auto* job : {first.get(), second.get()})
        job->fullFilePath = path;
    first->fileContent = "first";
    first->writeTicket = AtomicFileWriter::NextTicket();
    second->fileContent = "second";
    second->writeTicket = AtomicFileWriter::NextTicket();
    WorkerPool one(1);
    second->Start([] {}, one);
    one.WaitIdle();
    first->Start([] {}, one);
    one.WaitIdle();
    EXPECT_EQ(ReadFile(path), "second");

    // A write queued before a delete does not bring the file back.
    uint64_t beforeDelete = AtomicFileWriter::NextTicket();
    LocalFilePathAssistant::DeleteFile("mdata", Folder::SaveFolder);
    EXPECT_FALSE(AtomicFileWriter::Write(path, "stale", beforeDelete));
    EXPECT_FALSE(std::filesystem::exists(path));

    // No temporary files are left behind.
    for (const auto& entry : std::filesystem::directory_iterator(data()))
        ADD_FAILURE() << "left over: " << entry.path();
}

} // namespace
} // namespace sp
