#pragma once

#include <stdexcept>

namespace sp {

// A configuration table the game cannot run with; the text names the table and the row.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sp
