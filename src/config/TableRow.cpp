#include "config/TableRow.h"

#include "config/ConfigError.h"
#include "config/EnumNames.h"
#include "core/Invariant.h"

namespace sp {

namespace {
// A name or value in double quotes. (Built by appending: GCC 12 warns falsely about
// literal + string concatenations here at -O3.)
std::string Quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '"';
    q += text;
    q += '"';
    return q;
}
} // namespace

std::string TableRow::Where() const {
    return table_ + " row " + std::to_string(index_ + 1);
}

void TableRow::Fail(const std::string& what) const {
    throw ConfigError(Where() + ": " + what);
}

void TableRow::FailValue(std::string_view column, const char* expected) const {
    std::string name = Quoted(column);
    if (!row_.ContainsKey(column)) Fail("no " + name + " column");
    Fail(name + " is not " + expected + ": " + Quoted(row_[column]));
}

int TableRow::Int(std::string_view column) const {
    auto v = Invariant::ParseInt(row_[column]);
    if (!v) FailValue(column, "a whole number");
    return *v;
}

int64_t TableRow::Long(std::string_view column) const {
    auto v = Invariant::ParseLong(row_[column]);
    if (!v) FailValue(column, "a whole number");
    return *v;
}

double TableRow::Decimal(std::string_view column) const {
    auto v = Invariant::ParseDouble(row_[column]);
    if (!v) FailValue(column, "a number");
    return *v;
}

FeatureEnum TableRow::Feature(std::string_view column) const {
    auto v = EnumNames::ParseFeature(row_[column]);
    if (!v) FailValue(column, "a feature name");
    return *v;
}

const ItemData& TableRow::Item(std::string_view column, const std::map<std::string, ItemData>& items) const {
    if (!row_.ContainsKey(column)) FailValue(column, "an item id");
    auto it = items.find(row_[column]);
    if (it == items.end()) Fail("unknown item id " + Quoted(row_[column]) + " in " + Quoted(column));
    return it->second;
}

} // namespace sp
