#pragma once

// The table format's reference splitting: std::regex with the two expressions the format is
// defined by. Tests compare the game's quote-counting splitter against it, and the loading
// benchmark uses it as its baseline. Never used by the game.

#include "config/CSVLoader.h"
#include "config/CsvSplitter.h"

#include <regex>
#include <string>
#include <vector>

namespace sp::test {

struct RegexSplit {
    // The line expression starts with "(?s)", an inline flag std::regex lacks; it only changes
    // what '.' matches, and the expression has no '.', so it is dropped.
    static const std::regex& Lines() {
        static const std::regex re(std::string(CSVLoader::LineSplitRegex.substr(4)));
        return re;
    }
    static const std::regex& Fields() {
        static const std::regex re(std::string(CSVLoader::FieldSplitRegex));
        return re;
    }

    // Pieces between matches, the empty ones included (the way a regex split behaves).
    static std::vector<std::string> Split(const std::string& text, const std::regex& re) {
        std::vector<std::string> pieces;
        auto start = text.begin();
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
            pieces.emplace_back(start, (*it)[0].first);
            start = (*it)[0].second;
        }
        pieces.emplace_back(start, text.end());
        return pieces;
    }

    // A table parsed exactly as CSVLoader::ParseCsv does, with the regular expressions splitting.
    static CSVLoader::Rows ParseCsv(std::string text) {
        std::erase(text, '\r');
        std::vector<std::string> lines = Split(text, Lines());
        CSVLoader::Rows rows;
        if (lines.size() < 2) return rows;
        std::vector<std::string> columns = Split(lines[0], Fields());
        for (size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> cells = Split(lines[i], Fields());
            if (cells.empty() || cells[0].empty()) continue;
            CSVData row;
            for (size_t j = 0; j < columns.size() && j < cells.size(); ++j)
                row.Set(columns[j], std::string(CsvSplitter::Trim(cells[j], CSVLoader::TrimChars)));
            rows.push_back(std::move(row));
        }
        return rows;
    }
};

} // namespace sp::test
