#pragma once

#include <string_view>
#include <vector>

namespace sp {

// Splits table text by counting double quotes, with no regular-expression engine: a separator
// splits when an even number of '"' follows it (to the end of the text for line feeds, to the
// end of the line for commas), so separators inside a quoted cell stay part of the cell. This is
// the meaning of the table format's two split expressions, LineSplitRegex and FieldSplitRegex.
// Pieces view into the given text; like a regex split, empty pieces are kept.
class CsvSplitter {
public:
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // Splits at every occurrence of a separator (the cache form's separators).
    static std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator);
    // Strips any run of the given characters from both ends.
    static std::string_view Trim(std::string_view text, std::string_view chars);

private:
    static std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator);
};

} // namespace sp
