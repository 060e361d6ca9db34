#include "config/CSVLoader.h"
#include "config/CsvSplitter.h"
#include "config/RegexSplit.h"

#include <gtest/gtest.h>

#include <random>

namespace sp::test {
namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// Inputs where quotes, line feeds and commas meet: quoted separators, odd quote counts,
// separators at both ends, doubled quotes, empty text.
const std::vector<std::string> trickyInputs = {
    "",
    "a",
    "\n",
    "\n\n",
    "a\nb",
    "a\nb\n",
    ",",
    ",,",
    "a,b,c",
    "\"a,b\",c",
    "\"a\nb\"\nc",
    "x,\"y\nz\",w\nq,r",
    "\"",
    "\"\n\"",
    "a\"\nb",
    "a\n\"b",
    "\"\"\n\"\"",
    "\"\"\"\n\"",
    "\"a\"\"b\",c\nd",
    "a,\"\",b\n,\"\",",
    "\"[1,2]\",\"x\"\n\"\\y\\\",z",
    "Item_Id,Coin\n\"Hello, world\",\"multi\nline\ncell\",1\n,skipped\n",
    "\"unbalanced,\nquote\nlines\",x",
    "a,b\n\"c,d\n\"e\",f\"\ng",
};

TEST(CsvSplitting, MatchesTheTwoExpressionsOnTrickyInputs) {
    for (const std::string& input : trickyInputs) {
        EXPECT_EQ(Strings(CsvSplitter::SplitLines(input)), RegexSplit::Split(input, RegexSplit::Lines()))
            << "lines of [" << input << "]";
        EXPECT_EQ(Strings(CsvSplitter::SplitFields(input)), RegexSplit::Split(input, RegexSplit::Fields()))
            << "fields of [" << input << "]";
    }
}

TEST(CsvSplitting, MatchesTheTwoExpressionsOnRandomTextOfQuotesCommasAndLineFeeds) {
    std::mt19937 rng(20260310); // fixed seed: the same 2000 texts every run
    const char alphabet[] = {'a', '"', ',', '\n', '"', ','};
    for (int n = 0; n < 2000; ++n) {
        std::string text(rng() % 24, ' ');
        for (char& c : text)
            c = alphabet[rng() % sizeof alphabet];
        ASSERT_EQ(Strings(CsvSplitter::SplitLines(text)), RegexSplit::Split(text, RegexSplit::Lines()))
            << "lines of [" << text << "]";
        ASSERT_EQ(Strings(CsvSplitter::SplitFields(text)), RegexSplit::Split(text, RegexSplit::Fields()))
            << "fields of [" << text << "]";
    }
}

TEST(CsvSplitting, ParsedTablesEqualTheRegexParseOnTrickyInputs) {
    for (const std::string& input : trickyInputs)
        EXPECT_EQ(CSVLoader::ParseCsv(input), RegexSplit::ParseCsv(input)) << "[" << input << "]";
}

TEST(CsvParsing, QuotedCellsKeepTheirCommasAndLineFeeds) {
    auto rows = CSVLoader::ParseCsv("Id,Text,Note\r\n1,\"Hello, world\",\"two\r\nlines\"\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["Text"], "Hello, world");
    EXPECT_EQ(rows[0]["Note"], "two\nlines") << "carriage returns go, the quoted line feed stays";
}

TEST(CsvParsing, SkipsLinesWhoseFirstCellIsEmptyAndTrimsOnlyTheTrimCharacters) {
    auto rows = CSVLoader::ParseCsv("Id,List,Quote,Spaces\n"
                                    ",filled,but,skipped\n"
                                    "a,\"[1,2]\",\"say \"\"hi\"\"\",  x  \n"
                                    "\"\",kept\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Id"], "a");
    EXPECT_EQ(rows[0]["List"], "1,2");
    EXPECT_EQ(rows[0]["Quote"], "say \"\"hi") << "doubled quotes inside stay, the run at the end goes";
    EXPECT_EQ(rows[0]["Spaces"], "  x  ");
    EXPECT_EQ(rows[1]["Id"], "") << "a quoted empty first cell is not an empty cell";
    EXPECT_EQ(rows[1]["List"], "kept");
}

TEST(CsvParsing, ShortRowsLackTheirMissingColumnsAndExtraCellsAreIgnored) {
    auto rows = CSVLoader::ParseCsv("A,B,C\n1\n1,2,3,4\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetKeys(), std::vector<std::string>{"A"});
    EXPECT_FALSE(rows[0].ContainsKey("B"));
    EXPECT_EQ(rows[0]["B"], "");
    EXPECT_EQ(rows[0].GetData("B"), std::nullopt);
    EXPECT_EQ(rows[1].GetKeys(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(CsvParsing, ColumnNamesAreTakenAsSplitAndALaterDuplicateOverwrites) {
    auto rows = CSVLoader::ParseCsv("Id,\"Q\",Id,\n1,2,3,4\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetKeys(), (std::vector<std::string>{"Id", "\"Q\"", ""}));
    EXPECT_EQ(rows[0]["Id"], "3");
    EXPECT_EQ(rows[0][""], "4") << "an empty name is a column too";
}

TEST(CsvParsing, TextWithFewerThanTwoLinesIsAnEmptyTable) {
    EXPECT_TRUE(CSVLoader::ParseCsv("").empty());
    EXPECT_TRUE(CSVLoader::ParseCsv("A,B").empty());
    EXPECT_TRUE(CSVLoader::ParseCsv("A,\"B\nC\"").empty()) << "the line feed is inside a quoted cell";
}

} // namespace
} // namespace sp::test
