#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace sp {

// Reads a settings file that must hold one JSON object. On failure returns nothing and says why in
// `error`, naming the file.
std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file, std::string& error);

// Reads a settings file and turns its object into settings with `fromJson`; a reader that throws
// (a wrong type, a missing value) fails the load with its message.
template <class Settings, class FromJson>
std::optional<Settings> LoadSettingsFile(const std::filesystem::path& file, std::string& error,
                                         FromJson fromJson) {
    auto object = ReadSettingsObject(file, error);
    if (!object) return std::nullopt;
    try {
        return fromJson(*object);
    } catch (const std::exception& e) {
        error = "settings file " + file.string() + ": " + e.what();
        return std::nullopt;
    }
}

} // namespace sp
