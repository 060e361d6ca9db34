#include "platform/DeviceInfo.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <sys/utsname.h>
#include <unistd.h>

namespace sp {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start])))
        ++start;
    return s.substr(start);
}

// The names the engine's system-language setting uses, by ISO 639-1 code.
constexpr std::pair<std::string_view, std::string_view> languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"no", "Norwegian"},
    {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

} // namespace

std::string DeviceInfo::Model() {
    std::ifstream product("/sys/class/dmi/id/product_name");
    std::string line;
    if (product && std::getline(product, line)) {
        line = Trimmed(line);
        if (!line.empty()) return line;
    }
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "Unknown";
}

std::string DeviceInfo::Name() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "Unknown";
}

std::string DeviceInfo::LanguageName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string value = v;
        if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return "English";
        return LanguageNameOfCode(value.substr(0, value.find_first_of("_.@")));
    }
    return "English";
}

std::string DeviceInfo::LanguageNameOfCode(const std::string& code) {
    std::string lower;
    for (char c : code)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [c, name] : languages)
        if (c == lower) return std::string(name);
    return "Unknown";
}

} // namespace sp
