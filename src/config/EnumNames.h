#pragma once

#include "cards/SymbolType.h"
#include "core/FeatureEnum.h"
#include "economy/Currency.h"

#include <optional>
#include <string_view>

namespace sp {

// The enumeration names that the tables use, exactly as the enumerations spell them.
class EnumNames {
public:
    static std::string_view Name(FeatureEnum value);
    static std::string_view Name(SymbolType value);
    static std::string_view Name(Currency value);
    // A defined name (surrounding blanks ignored) to its value; absent for anything else.
    static std::optional<FeatureEnum> ParseFeature(std::string_view name);
    static std::optional<SymbolType> ParseSymbol(std::string_view name);
};

} // namespace sp
