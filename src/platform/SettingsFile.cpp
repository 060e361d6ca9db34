#include "platform/SettingsFile.h"

#include <fstream>
#include <sstream>

namespace sp {

std::optional<nlohmann::json> ReadSettingsObject(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read settings file " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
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
