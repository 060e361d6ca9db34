#include "persistence/SaveObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

std::string Base(const std::string& extra = "") {
    return R"("p":0,"rc":[],"rf":0,"gr":0,"d":false,"hf":false)" + extra;
}

// Written out from the member lists, not from the program's output.
const std::string kNewSave =
    R"({"iv":{"it":[]},"ps":{"ts":0,"s":true,"screenTime":0,"soundOn":true},)"
    R"("bc":{)" +
    Base(R"(,"available":0,"unlocked":0,"unlockIndex":0,"unlockIsFTUE":true,"hasShownTutorial":false)") +
    "},"
    R"("st":{)" +
    Base(R"(,"neededKeys":0,"nextSuitcaseTimer":0)") +
    "},"
    R"("lsp":{)" +
    Base() +
    "},"
    R"("ssp":{)" +
    Base() +
    "},"
    R"("lsl":{)" +
    Base(R"(,"miniGameSymbol":0,"jackpot":0)") +
    "},"
    R"("ssl":{)" +
    Base(R"(,"jackpot":0)") +
    "},"
    R"("ms":{)" +
    Base(R"(,"progress":null,"nTiers":1)") +
    "},"
    R"("ac":{)" +
    Base(R"(,"progress":null)") +
    "},"
    R"("dl":{)" +
    Base(R"(,"lastDay":-1,"claimed":null)") +
    "},"
    R"("aj":{)" +
    Base() +
    "},"
    R"("pr":{)" +
    Base(R"(,"items":[],"badPrize":-1,"nSlots":1,"first":true)") +
    "},"
    R"("countryIso":""})";

const std::string kWellUsed =
    R"({"iv":{"it":[{"currency":1,"value":125430.5},{"currency":0,"value":0.75},{"currency":2,"value":3},)"
    R"({"currency":6,"value":10}]},)"
    R"("ps":{"ts":14,"s":false,"screenTime":86399,"soundOn":false},)"
    R"("bc":{"p":412,"rc":[100,200,50,0,62],"rf":639012345678901234,"gr":639011520000000000,"d":true,"hf":true,)"
    R"("available":7,"unlocked":2,"unlockIndex":5,"unlockIsFTUE":false,"hasShownTutorial":true},)"
    R"("st":{"p":9,"rc":[4,5],"rf":0,"gr":639011520000000000,"d":true,"hf":true,"neededKeys":5,)"
    R"("nextSuitcaseTimer":1773150000},)"
    R"("lsp":{"p":30,"rc":[10,10,10],"rf":639012000000000000,"gr":639011520000000000,"d":true,"hf":true},)"
    R"("ssp":{"p":3,"rc":[1,2],"rf":0,"gr":639011520000000000,"d":true,"hf":false},)"
    R"("lsl":{"p":21,"rc":[20,1],"rf":639012000000000000,"gr":639011520000000000,"d":true,"hf":true,)"
    R"("miniGameSymbol":7,"jackpot":15000500},)"
    R"("ssl":{"p":0,"rc":[],"rf":0,"gr":0,"d":false,"hf":false,"jackpot":29999500},)"
    R"("ms":{"p":4,"rc":[],"rf":0,"gr":639011520000000000,"d":true,"hf":true,)"
    R"("progress":[{"index":12,"count":3,"claimed":false},{"index":40,"count":10,"claimed":true}],"nTiers":2},)"
    R"("ac":{"p":0,"rc":[],"rf":0,"gr":639011520000000000,"d":true,"hf":true,"progress":[]},)"
    R"("dl":{"p":0,"rc":[],"rf":639011520000000000,"gr":639011520000000000,"d":true,"hf":true,"lastDay":2,)"
    R"("claimed":[true,true,false,false,false,false,false]},)"
    R"("aj":{"p":2,"rc":[],"rf":0,"gr":639011520000000000,"d":true,"hf":true},)"
    R"("pr":{"p":0,"rc":[],"rf":0,"gr":639011520000000000,"d":true,"hf":true,)"
    R"("items":[{"index":0,"tier":0,"units":500,"state":5},{"index":1,"tier":1,"units":1000,"state":3}],)"
    R"("badPrize":-1,"nSlots":3,"first":false},)"
    R"("countryIso":"DE"})";

class SaveObjectJsonTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(SaveObjectJsonTest, ANewSaveHasEveryMemberInOrder) {
    SaveObject save;
    EXPECT_EQ(save.ToJson(), kNewSave);
}

TEST_F(SaveObjectJsonTest, AWellUsedSaveRoundTripsUnchanged) {
    SaveObject save;
    save.iv.Item(Currency::Coin) = 125430.5;
    save.iv.Item(Currency::Dollar) = 0.75;
    save.iv.Item(Currency::SuitcaseKey) = 3;
    save.iv.Item(Currency::LuckySpin) = 10;
    save.ps = {14, true, 86399, false}; // the live sound flag wins when writing
    save.bc.p = 412;
    save.bc.rc = {100, 200, 50, 0, 62};
    save.bc.rf = 639012345678901234;
    for (FeatureSave* f :
         std::initializer_list<FeatureSave*>{&save.bc, &save.st, &save.lsp, &save.ssp, &save.lsl, &save.ms,
                                             &save.ac, &save.dl, &save.aj, &save.pr}) {
        f->gr = 639011520000000000;
        f->d = true;
        f->hf = f != &save.ssp;
    }
    save.bc.available = 7;
    save.bc.unlocked = 2;
    save.bc.unlockIndex = 5;
    save.bc.unlockIsFTUE = false;
    save.bc.hasShownTutorial = true;
    save.st.p = 9;
    save.st.rc = {4, 5};
    save.st.neededKeys = 5;
    save.st.nextSuitcaseTimer = 1773150000;
    save.lsp.p = 30;
    save.lsp.rc = {10, 10, 10};
    save.lsp.rf = 639012000000000000;
    save.ssp.p = 3;
    save.ssp.rc = {1, 2};
    save.lsl.p = 21;
    save.lsl.rc = {20, 1};
    save.lsl.rf = 639012000000000000;
    save.lsl.miniGameSymbol = SymbolType::MultipleDollars;
    save.lsl.jackpot = 15000500;
    save.ssl.jackpot = 29999500;
    save.ms.p = 4;
    save.ms.progress = std::vector<MissionProgress>{{12, 3, false}, {40, 10, true}};
    save.ms.nTiers = 2;
    save.ac.progress.emplace();
    save.dl.rf = 639011520000000000;
    save.dl.lastDay = 2;
    save.dl.claimed = std::vector<bool>{true, true, false, false, false, false, false};
    save.aj.p = 2;
    save.pr.items = {{0, 0, 500, PrizeCardState::Claimed}, {1, 1, 1000, PrizeCardState::InProgress}};
    save.pr.nSlots = 3;
    save.pr.first = false;
    save.countryIso = "DE";
    save.ipa = true; // lasts for the run only

    EXPECT_EQ(save.ToJson(), kWellUsed);

    std::string error;
    auto read = SaveObject::FromJson(kWellUsed, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ToJson(), kWellUsed);
    EXPECT_EQ(read->bc, save.bc);
    EXPECT_EQ(read->ms, save.ms);
    EXPECT_EQ(read->dl, save.dl);
    EXPECT_EQ(read->pr, save.pr);
    EXPECT_EQ(read->iv.Item(Currency::Coin).Get(), 125430.5);
    EXPECT_FALSE(read->ps.soundOn);
    EXPECT_FALSE(read->ipa);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(SaveObjectJsonTest, WrongTypesAreLoggedAndKeepSoundValues) {
    auto save = SaveObject::FromJson(
        R"({"ps":{"ts":"3","s":false,"screenTime":12.5,"soundOn":1},)"
        R"("bc":{"p":2.0,"rc":[1,"x",3],"available":{"a":[1,2]},"unlocked":4},)"
        R"("pr":{"items":[{"index":1,"units":"lots"}],"nSlots":4000000000},"countryIso":7})");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->ps.ts, 0);
    EXPECT_FALSE(save->ps.s);
    EXPECT_FALSE(save->ps.soundOn); // from s
    EXPECT_EQ(save->ps.screenTime, 0);
    EXPECT_EQ(save->bc.p, 2);
    EXPECT_EQ(save->bc.rc, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(save->bc.available, 0);
    EXPECT_EQ(save->bc.unlocked, 4); // reading went on after the skipped object
    ASSERT_EQ(save->pr.items.size(), 1u);
    EXPECT_EQ(save->pr.items[0].index, 1);
    EXPECT_EQ(save->pr.items[0].units, 0);
    EXPECT_EQ(save->pr.nSlots, 1);
    EXPECT_EQ(save->countryIso, "");
    EXPECT_EQ(world.log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Save member 'ps.ts' has the wrong type; keeping its value",
                  "Save member 'ps.screenTime' has the wrong type; keeping its value",
                  "Save member 'ps.soundOn' has the wrong type; keeping its value",
                  "Save member 'bc.rc[]' has the wrong type; keeping its value",
                  "Save member 'bc.available' has the wrong type; keeping its value",
                  "Save member 'pr.items[].units' has the wrong type; keeping its value",
                  "Save member 'pr.nSlots' has the wrong type; keeping its value",
                  "Save member 'countryIso' has the wrong type; keeping its value",
              }));
}

TEST_F(SaveObjectJsonTest, TwoEntriesForOneCurrencyKeepTheFirst) {
    auto save = SaveObject::FromJson(
        R"({"iv":{"it":[{"currency":1,"value":12.5},{"currency":2,"value":1},{"currency":1,"value":900}]}})");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->iv.Item(Currency::Coin).Get(), 12.5);
    EXPECT_EQ(save->iv.Item(Currency::SuitcaseKey).Get(), 1);
    EXPECT_EQ(
        world.log.Texts(LogLevel::Error),
        std::vector<std::string>{"Inventory holds two entries for currency 1; keeping 12.5, dropping 900"});
    // The next save carries one entry per currency.
    EXPECT_TRUE(save->ToJson().starts_with(
        R"({"iv":{"it":[{"currency":1,"value":12.5},{"currency":2,"value":1}]},)"));
}

TEST_F(SaveObjectJsonTest, MissingAndUnknownMembersAndNulls) {
    auto save = SaveObject::FromJson(
        R"({"future":{"x":[{"y":1}],"z":null},"ms":{"progress":null,"nTiers":3,"extra":[1,[2]]},)"
        R"("dl":{"claimed":[true,false]},"countryIso":"a\"b\u00e9"})");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->ms.progress);
    EXPECT_EQ(save->ms.nTiers, 3);
    EXPECT_EQ(save->dl.lastDay, -1);
    EXPECT_EQ(save->dl.claimed, (std::vector<bool>{true, false}));
    EXPECT_EQ(save->countryIso, "a\"b\xc3\xa9");
    EXPECT_EQ(save->pr.nSlots, 1);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
    std::string text = save->ToJson();
    EXPECT_NE(text.find(R"("countryIso":"a\"bé")"), std::string::npos) << text;
    EXPECT_EQ(SaveObject::FromJson(text)->countryIso, save->countryIso);
}

TEST_F(SaveObjectJsonTest, TextThatIsNotAnObjectIsRefused) {
    for (const char* text : {"", "{", "[]", "\"save\"", "{\"iv\":}", "{} {}", "null"}) {
        std::string error;
        EXPECT_FALSE(SaveObject::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(SaveObjectJsonTest, ResetRecordsKeepsCountryAndPaypalFlag) {
    auto save = SaveObject::FromJson(kWellUsed);
    ASSERT_TRUE(save);
    save->ipa = true;
    save->ResetRecords();
    EXPECT_TRUE(save->ipa);
    EXPECT_EQ(save->countryIso, "DE");
    save->countryIso = "";
    EXPECT_EQ(save->ToJson(), kNewSave);
}

} // namespace
} // namespace sp
