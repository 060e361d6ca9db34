#pragma once

// Header only, so that the benchmark programs can use it without the test support library.

#include "backend/BackendSettings.h"
#include "backend/ReferenceBackend.h"
#include "core/GameSettings.h"
#include "platform/DateTime.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace sp::test {

// The shipped settings file as the game reads it, and the reference backend's settings from it.
struct ShippedSettings {
    GameSettings game;
    backend::BackendSettings backend;

    // Throws when the file cannot be read.
    static ShippedSettings Load() {
        std::string error;
        auto shipped = GameSettings::Load(GameSettings::DefaultFile(), error);
        if (!shipped) throw std::runtime_error(error);
        return {*shipped, backend::BackendSettings::FromJson(shipped->raw)};
    }
};

// The reference backend serving `database` on a loopback port, started (`now` its clock, the
// system's when empty); throws when it cannot start.
inline std::unique_ptr<backend::ReferenceBackend>
StartLoopbackBackend(const std::filesystem::path& database, const backend::BackendSettings& settings,
                     std::function<DateTime()> now = {}) {
    backend::ReferenceBackend::Options o;
    o.database = database;
    o.settings = settings;
    o.now = std::move(now);
    auto server = std::make_unique<backend::ReferenceBackend>(o);
    std::string error;
    if (!server->Start(error)) throw std::runtime_error(error);
    return server;
}

} // namespace sp::test
