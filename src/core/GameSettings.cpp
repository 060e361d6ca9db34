#include "core/GameSettings.h"

#include "platform/SettingsFile.h"
#include "platform/StorageFolders.h"

namespace sp {

namespace {
void Read(const nlohmann::json& section, const char* key, std::string& out) {
    if (section.is_object() && section.contains(key)) out = section.at(key).get<std::string>();
}
const nlohmann::json& Section(const nlohmann::json& j, const char* name) {
    static const nlohmann::json empty = nlohmann::json::object();
    return j.contains(name) ? j.at(name) : empty;
}
} // namespace

GameSettings GameSettings::FromJson(const nlohmann::json& j) {
    GameSettings s;
    s.raw = j;
    const auto& app = Section(j, "app");
    Read(app, "packageId", s.app.packageId);
    Read(app, "version", s.app.version);
    const auto& be = Section(j, "backend");
    Read(be, "mode", s.backend.mode);
    Read(be, "rootAddress", s.backend.rootAddress);
    Read(be, "apiKey", s.backend.apiKey);
    Read(be, "clientToken", s.backend.clientToken);
    Read(be, "caFile", s.backend.caFile);
    const auto& ev = Section(j, "events");
    Read(ev, "host", s.events.host);
    Read(ev, "applicationId", s.events.applicationId);
    Read(ev, "authorizationKey", s.events.authorizationKey);
    Read(Section(j, "offerwall"), "appHash", s.offerwall.appHash);
    const auto& links = Section(j, "links");
    Read(links, "supportMail", s.links.supportMail);
    Read(links, "termsBase", s.links.termsBase);
    Read(links, "privacy", s.links.privacy);
    return s;
}

std::optional<GameSettings> GameSettings::Load(const std::filesystem::path& file, std::string& error) {
    return LoadSettingsFile<GameSettings>(file, error, &GameSettings::FromJson);
}

std::filesystem::path GameSettings::DefaultFile() {
    return StorageFolders::DefaultContent() / "settings" / "default.json";
}

GameSettings& GameSettings::Current() {
    static GameSettings current;
    return current;
}

void GameSettings::SetCurrent(GameSettings settings) {
    Current() = std::move(settings);
}

} // namespace sp
