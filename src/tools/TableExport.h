#pragma once

#include "config/CSVLoader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sp {

// Development-time conversion of the configuration tables into the cache form the game reads
// first, and into readable dumps. Not part of the game itself (see src/tools/main.cpp).
class TableExport {
public:
    using Rows = CSVLoader::Rows;

    // A spreadsheet export: {"values": [line, ...]}, each line a comma-separated text (or an
    // array of cell texts). Columns named "*..." are comments; reading stops at the first line
    // whose first cell is empty or "NULL"; a cell equal to the one above becomes the repeat
    // marker. Absent (with a logged reason) when the export does not have that shape.
    static std::optional<Rows> ParseWebRequestResponse(const nlohmann::json& sheet);
    // Rows of a comma-separated table with the repeat marker in every non-empty cell that
    // equals the cell above it.
    static Rows MarkRepeats(const Rows& rows);

    // The cache form: column names (those of the first row) joined by the entry separator, then
    // a line separator; then per row every cell followed by the entry separator, then a line
    // separator.
    static std::string GetSaveString(const Rows& rows);
    // A readable dump: per row "First: value", then "\tName:value" for every other column
    // ("NULL" for an empty value), then a line of 68 '-'.
    static std::string GetDumpString(const Rows& rows);

    // Write the two forms; a failure is logged and yields false.
    static bool SaveToBinary(const std::filesystem::path& path, const Rows& rows);
    static bool SaveToTxt(const std::filesystem::path& path, const Rows& rows);

    // A JSON array's elements as texts (strings as they are, other values as JSON text).
    static std::vector<std::string> ToStringArray(const nlohmann::json& array);

private:
    static bool Write(const std::filesystem::path& path, const std::string& text);
};

} // namespace sp
