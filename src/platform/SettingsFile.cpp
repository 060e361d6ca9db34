#include "platform/SettingsFile.h"

#include "platform/Resources.h"

#include <stdexcept>

namespace sp {

std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file, std::string& error) {
    std::string text;
    try {
        text = Resources::ReadFile(file);
    } catch (const std::runtime_error&) {
        error = "cannot read settings file " + file.string();
        return std::nullopt;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = "settings file " + file.string() + ": " + e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "settings file " + file.string() + " is not a JSON object";
        return std::nullopt;
    }
    return j;
}

} // namespace sp
