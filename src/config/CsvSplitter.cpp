#include "config/CsvSplitter.h"

#include <algorithm>

namespace sp {

std::vector<std::string_view> CsvSplitter::SplitOutsideQuotes(std::string_view text, char separator) {
    // Quotes from a separator to the end = all quotes - quotes before it.
    size_t after = static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            --after;
        } else if (c == separator && after % 2 == 0) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string_view> CsvSplitter::SplitLines(std::string_view text) {
    return SplitOutsideQuotes(text, '\n');
}

std::vector<std::string_view> CsvSplitter::SplitFields(std::string_view line) {
    return SplitOutsideQuotes(line, ',');
}

std::vector<std::string_view> CsvSplitter::SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string_view CsvSplitter::Trim(std::string_view text, std::string_view chars) {
    size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

} // namespace sp
