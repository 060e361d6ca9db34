#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace sp {

// The build settings: addresses, keys and switches, read from a JSON file (never written in
// code). Sections the game knows are typed fields; any other value is read with Get().
// Secrets (keys, tokens) are never logged.
struct GameSettings {
    struct App {
        std::string packageId = "com.scratchpot.game";
        std::string version = "1.0.0";
    } app;
    struct Backend {
        std::string mode = "embedded"; // "embedded" or "remote"
        std::string rootAddress;
        std::string apiKey;
        std::string clientToken;
        std::string caFile;
    } backend;
    struct Events {
        std::string host;
        std::string applicationId;
        std::string authorizationKey;
    } events;
    struct Offerwall {
        std::string appHash;
    } offerwall;
    struct Links {
        std::string supportMail;
        std::string termsBase;
        std::string privacy;
    } links;

    nlohmann::json raw = nlohmann::json::object(); // the whole file

    // A value by JSON pointer ("/save/isOnline"), or the fallback when absent or of another type.
    template <class T> T Get(const std::string& pointer, T fallback) const {
        try {
            auto p = nlohmann::json::json_pointer(pointer);
            if (!raw.contains(p)) return fallback;
            return raw.at(p).get<T>();
        } catch (const std::exception&) {
            return fallback;
        }
    }

    // Reads a settings file; an error text when it cannot be read or a known field has the wrong type.
    static std::optional<GameSettings> Load(const std::filesystem::path& file, std::string& error);
    static GameSettings FromJson(const nlohmann::json& j); // throws on wrong types
    static std::filesystem::path DefaultFile();            // the shipped settings for local play

    static GameSettings& Current();
    static void SetCurrent(GameSettings settings);
};

} // namespace sp
