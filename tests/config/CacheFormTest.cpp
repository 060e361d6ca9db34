#include "config/CSVLoader.h"
#include "platform/Log.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"
#include "tools/TableExport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sp::test {
namespace {

// Cache form text from lines of cells written with '|' for the entry separator, '#' for the
// line separator and '~' for the repeat marker, so that the cases stay readable.
std::string Cache(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += CSVLoader::EntrySeparator;
        else if (c == '#')
            out += CSVLoader::LineSeparator;
        else if (c == '~')
            out += CSVLoader::RepeatString;
        else
            out += c;
    }
    return out;
}

std::vector<std::string> Column(const CSVLoader::Rows& rows, const std::string& column) {
    std::vector<std::string> values;
    for (const CSVData& r : rows)
        values.push_back(r[column]);
    return values;
}

TEST(CacheForm, RepeatMarkersTakeTheValueOfTheRowAbove) {
    auto rows = CSVLoader::LoadFromBinary(Cache("Id|Chance|Note#a|10|x|#b|~|~|#c|~|y|#d|5|~|#"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Column(rows, "Chance"), (std::vector<std::string>{"10", "10", "10", "5"}))
        << "a chain of markers repeats the last real value";
    EXPECT_EQ(Column(rows, "Note"), (std::vector<std::string>{"x", "x", "y", "y"}));
}

TEST(CacheForm, EmptyColumnNamesSkipTheirCellsAndEmptyLinesAreIgnored) {
    auto rows = CSVLoader::LoadFromBinary(Cache("Id||Coin#a|junk|5|##b|junk|6|#"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetKeys(), (std::vector<std::string>{"Id", "Coin"}));
    EXPECT_EQ(rows[1]["Coin"], "6");
}

TEST(CacheForm, AShortLineLacksItsMissingColumnsAndAFirstRowMarkerStaysText) {
    auto rows = CSVLoader::LoadFromBinary(Cache("Id|A|B#x|~#"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["A"], std::string(CSVLoader::RepeatString)) << "nothing above to repeat";
    EXPECT_FALSE(rows[0].ContainsKey("B"));
    EXPECT_TRUE(CSVLoader::LoadFromBinary("").empty());
}

TEST(CacheForm, SaveStringWithMarkedRepeatsReadsBackAsTheSameRows) {
    auto rows = CSVLoader::ParseCsv("Id,Chance,Symbol\na,10,Cherry\nb,10,\nc,10,Bell\nd,7,Bell\n");
    auto marked = TableExport::MarkRepeats(rows);
    std::string repeat(CSVLoader::RepeatString);
    EXPECT_EQ(Column(marked, "Chance"), (std::vector<std::string>{"10", repeat, repeat, "7"}));
    EXPECT_EQ(Column(marked, "Symbol"), (std::vector<std::string>{"Cherry", "", "Bell", repeat}))
        << "empty cells are never marked, and a value after an empty cell is written again";
    std::string text = TableExport::GetSaveString(marked);
    EXPECT_EQ(text, Cache("Id|Chance|Symbol#a|10|Cherry|#b|~||#c|~|Bell|#d|7|~|#"));
    EXPECT_EQ(CSVLoader::LoadFromBinary(text), rows);
}

TEST(CacheForm, DumpShowsEveryColumnWithNullForEmptyValues) {
    auto rows = CSVLoader::ParseCsv("Id,Coin,Key\na,5,\n");
    EXPECT_EQ(TableExport::GetDumpString(rows), "Id: a\tCoin:5\tKey:NULL\n" + std::string(68, '-') + "\n");
}

TEST(SpreadsheetExport, CommentColumnsDuplicatesStopLinesAndRepeats) {
    CapturedLog log;
    auto sheet = nlohmann::json::parse(R"({"values": [
        "Id,*note,Coin,Coin,,Ignored",
        "a,first,\"1,5\",7,,x",
        "b,second,\"1,5\",7",
        ["c", "third", "2", "7"],
        "NULL,after the end,9,9",
        "d,never,9,9"]})");
    auto rows = TableExport::ParseWebRequestResponse(sheet);
    ASSERT_TRUE(rows);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Duplicate columns found in sheet: Coin"});
    ASSERT_EQ(rows->size(), 3u) << "reading stops at the NULL line";
    EXPECT_EQ((*rows)[0].GetKeys(), (std::vector<std::string>{"Id", "Coin"}))
        << "the comment column is left out and the empty name ends the columns";
    std::string repeat(CSVLoader::RepeatString);
    EXPECT_EQ((*rows)[0]["Coin"], "7") << "the later duplicate column overwrites";
    EXPECT_EQ((*rows)[1]["Coin"], repeat);
    EXPECT_EQ((*rows)[2]["Coin"], repeat);
    auto plain = CSVLoader::LoadFromBinary(TableExport::GetSaveString(*rows));
    EXPECT_EQ(Column(plain, "Coin"), (std::vector<std::string>{"7", "7", "7"}));
}

TEST(SpreadsheetExport, ACellLeftOutOfALineIsNotRepeatedByTheNextLine) {
    auto sheet = nlohmann::json::parse(R"({"values": ["Id,A", "a,5", "b", "c,5"]})");
    auto rows = TableExport::ParseWebRequestResponse(sheet);
    ASSERT_TRUE(rows);
    auto plain = CSVLoader::LoadFromBinary(TableExport::GetSaveString(*rows));
    EXPECT_EQ(Column(plain, "A"), (std::vector<std::string>{"5", "", "5"}));
}

TEST(SpreadsheetExport, AnExportWithoutValuesIsRefused) {
    CapturedLog log;
    EXPECT_FALSE(TableExport::ParseWebRequestResponse(nlohmann::json::parse(R"({"range": "A1"})")));
    EXPECT_TRUE(log.Contains("no \"values\""));
}

TEST(TableTool, WritesCacheFormsAndDumpsAndChecksThem) {
    TempDir dir;
    auto csv = dir.path() / "Prices.csv";
    std::ofstream(csv) << "Id,Coin\na,5\nb,5\n";
    std::string out = (dir.path() / "out").string(), dump = (dir.path() / "dump").string();
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), (BuildDir() / "scratchpot-tables").string());
        return ProgramRun::Of(args).exitCode;
    };

    ASSERT_EQ(run({"--check", "--out", out, csv.string()}), 1) << "nothing written yet";
    ASSERT_EQ(run({"--out", out, "--dump", dump, csv.string()}), 0);
    std::string text = ReadFile(dir.path() / "out" / "PricesBinary.bytes");
    EXPECT_EQ(text, Cache("Id|Coin#a|5|#b|~|#"));
    std::ifstream dumped(dir.path() / "dump" / "Prices.txt");
    std::string first;
    std::getline(dumped, first);
    EXPECT_EQ(first, "Id: a\tCoin:5");
    EXPECT_EQ(run({"--check", "--out", out, csv.string()}), 0);
}

} // namespace
} // namespace sp::test
