#pragma once

#include "config/CSVData.h"
#include "config/ItemData.h"
#include "core/FeatureEnum.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sp {

// One row of a named table with typed reads. A read that fails throws a ConfigError naming the
// table, the row (1 = the first row below the column names) and the column.
class TableRow {
public:
    TableRow(const std::string& table, size_t index, const CSVData& row)
        : table_(table), index_(index), row_(row) {}

    const std::string& Text(std::string_view column) const { return row_[column]; }
    bool IsEmpty(std::string_view column) const { return row_[column].empty(); }
    int Int(std::string_view column) const;
    int64_t Long(std::string_view column) const;
    double Decimal(std::string_view column) const;
    FeatureEnum Feature(std::string_view column) const;
    const ItemData& Item(std::string_view column, const std::map<std::string, ItemData>& items) const;

    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const; // "Data/Items row 3"

private:
    [[noreturn]] void FailValue(std::string_view column, const char* expected) const;

    const std::string& table_;
    size_t index_;
    const CSVData& row_;
};

} // namespace sp
