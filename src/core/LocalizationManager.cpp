#include "core/LocalizationManager.h"

#include <clocale>
#include <locale>

namespace sp {

void LocalizationManager::UseInvariantCulture() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

} // namespace sp
