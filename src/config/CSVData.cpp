#include "config/CSVData.h"

namespace sp {

CSVData::CSVData(Entries data) {
    for (auto& [k, v] : data)
        Set(std::move(k), std::move(v));
}

std::vector<std::string> CSVData::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(data_.size());
    for (const auto& entry : data_)
        keys.push_back(entry.first);
    return keys;
}

void CSVData::Set(std::string key, std::string value) {
    for (auto& entry : data_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    data_.emplace_back(std::move(key), std::move(value));
}

const std::string* CSVData::Find(std::string_view key) const {
    for (const auto& entry : data_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

bool CSVData::ContainsKey(std::string_view key) const {
    return Find(key) != nullptr;
}

const std::string& CSVData::operator[](std::string_view key) const {
    static const std::string empty;
    const std::string* v = Find(key);
    return v ? *v : empty;
}

std::optional<std::string> CSVData::GetData(std::string_view key) const {
    const std::string* v = Find(key);
    if (!v) return std::nullopt;
    return *v;
}

} // namespace sp
