#pragma once

#include <string>

namespace sp {

// What the device says about itself, for the analytics start event.
struct DeviceInfo {
    // The hardware model: the firmware's product name where it has one, else the machine type.
    static std::string Model();
    // The device's own name (its host name).
    static std::string Name();
    // The system language in English ("English", "German", ...; "Unknown" when it cannot be told),
    // from LC_ALL, LC_MESSAGES or LANG.
    static std::string LanguageName();
    // The English name of an ISO 639-1 language code ("de" -> "German"); "Unknown" for others.
    static std::string LanguageNameOfCode(const std::string& code);
};

} // namespace sp
