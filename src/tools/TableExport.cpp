#include "tools/TableExport.h"

#include "config/CsvSplitter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Log.h"

#include <set>

namespace sp {

namespace {

std::vector<std::string> LineCells(const nlohmann::json& line) {
    if (line.is_array()) return TableExport::ToStringArray(line);
    std::vector<std::string> cells;
    if (!line.is_string()) return cells;
    const std::string& text = line.get_ref<const std::string&>();
    for (std::string_view cell : CsvSplitter::SplitFields(text))
        cells.emplace_back(cell);
    return cells;
}

std::string Trimmed(std::string_view text) {
    return std::string(CsvSplitter::Trim(text, CSVLoader::TrimChars));
}

} // namespace

std::vector<std::string> TableExport::ToStringArray(const nlohmann::json& array) {
    std::vector<std::string> texts;
    for (const auto& v : array)
        texts.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    return texts;
}

std::optional<TableExport::Rows> TableExport::ParseWebRequestResponse(const nlohmann::json& sheet) {
    if (!sheet.is_object() || !sheet.contains("values") || !sheet["values"].is_array() ||
        sheet["values"].empty()) {
        Log::Error("the sheet has no \"values\" lines");
        return std::nullopt;
    }
    const nlohmann::json& values = sheet["values"];
    std::vector<std::string> columns = LineCells(values[0]);

    std::set<std::string> seen;
    std::vector<std::string> duplicates;
    for (const std::string& c : columns)
        if (!seen.insert(c).second && std::find(duplicates.begin(), duplicates.end(), c) == duplicates.end())
            duplicates.push_back(c);
    if (!duplicates.empty()) {
        std::string names;
        for (const std::string& d : duplicates)
            names += (names.empty() ? "" : ", ") + d;
        Log::Error("Duplicate columns found in sheet: " + names);
    }

    Rows rows;
    std::vector<std::string> last(columns.size()); // each column's value in the row above
    for (size_t k = 1; k < values.size(); ++k) {
        std::vector<std::string> cells = LineCells(values[k]);
        if (cells.empty() || cells[0].empty() || cells[0] == "NULL") break;
        CSVData row;
        size_t j = 0;
        for (; j < columns.size() && j < cells.size(); ++j) {
            std::string name = Trimmed(columns[j]);
            if (name.empty()) break;
            if (name.starts_with("*")) continue; // a comment column
            std::string cell = Trimmed(cells[j]);
            if (!cell.empty() && cell == last[j] && !rows.empty()) {
                row.Set(name, std::string(CSVLoader::RepeatString));
            } else {
                last[j] = cell;
                row.Set(name, std::move(cell));
            }
        }
        // Columns this line does not reach are written empty, so the next line repeats nothing.
        for (; j < columns.size(); ++j)
            last[j].clear();
        rows.push_back(std::move(row));
    }
    return rows;
}

TableExport::Rows TableExport::MarkRepeats(const Rows& rows) {
    Rows marked = rows;
    for (size_t i = 1; i < rows.size(); ++i)
        for (const auto& [key, value] : rows[i].data())
            if (!value.empty() && rows[i - 1].GetData(key) == value)
                marked[i].Set(key, std::string(CSVLoader::RepeatString));
    return marked;
}

std::string TableExport::GetSaveString(const Rows& rows) {
    if (rows.empty()) return {};
    std::vector<std::string> keys = rows[0].GetKeys();
    std::string text;
    for (size_t j = 0; j < keys.size(); ++j)
        text += (j ? std::string(CSVLoader::EntrySeparator) : "") + keys[j];
    text += CSVLoader::LineSeparator;
    for (const CSVData& row : rows) {
        for (const std::string& key : keys) {
            text += row[key];
            text += CSVLoader::EntrySeparator;
        }
        text += CSVLoader::LineSeparator;
    }
    return text;
}

std::string TableExport::GetDumpString(const Rows& rows) {
    std::string text;
    for (const CSVData& row : rows) {
        bool first = true;
        for (const auto& [key, value] : row.data()) {
            text += (first ? "" : "\t") + key + (first ? ": " : ":") + (value.empty() ? "NULL" : value);
            first = false;
        }
        text += "\n" + std::string(68, '-') + "\n";
    }
    return text;
}

bool TableExport::Write(const std::filesystem::path& path, const std::string& text) {
    if (!AtomicFileWriter::Write(path, text, AtomicFileWriter::NextTicket())) {
        Log::Error("cannot write " + path.string());
        return false;
    }
    return true;
}

bool TableExport::SaveToBinary(const std::filesystem::path& path, const Rows& rows) {
    bool ok = Write(path, GetSaveString(rows));
    Log::Info("SaveToBinary: " + path.string());
    return ok;
}

bool TableExport::SaveToTxt(const std::filesystem::path& path, const Rows& rows) {
    return Write(path, GetDumpString(rows));
}

} // namespace sp
