#pragma once

#include "online/JsonText.h"
#include "persistence/SaveObject.h"

#include <stdexcept>

namespace sp {

// The save record travels as the save file's own JSON text, in both directions.
template <> struct JsonText<SaveObject> {
    static std::string Write(const SaveObject& save) {
        SaveObject copy = save; // writing prepares the record first; the caller's stays as it is
        return copy.ToJson();
    }
    static SaveObject Read(const std::string& text) {
        std::string error;
        auto save = SaveObject::FromJson(text, &error);
        if (!save) throw std::invalid_argument(error);
        return std::move(*save);
    }
};

} // namespace sp
