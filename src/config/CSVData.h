#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sp {

// One table row: cell texts by column name. Keys keep the order in which they were added.
// Rows have a handful of columns, so a linear search beats any index.
class CSVData {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    CSVData() = default;
    explicit CSVData(Entries data);

    std::vector<std::string> GetKeys() const;
    void Set(std::string key, std::string value); // adds, or replaces in place
    bool ContainsKey(std::string_view key) const;
    // The cell text, or the empty text when the column is absent.
    const std::string& operator[](std::string_view key) const;
    // The cell text, or absent when the column is absent.
    std::optional<std::string> GetData(std::string_view key) const;

    const Entries& data() const { return data_; }
    size_t size() const { return data_.size(); }
    bool operator==(const CSVData&) const = default;

private:
    const std::string* Find(std::string_view key) const;

    Entries data_;
};

} // namespace sp
