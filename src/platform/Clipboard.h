#pragma once

#include "platform/StaticState.h"

#include <functional>
#include <string>

namespace sp {

// The system clipboard. The window layer installs the real one; without a window (headless,
// tests) the text is kept in the process.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();

    struct Backend {
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
    };
    static void Install(Backend backend);

private:
    static inline Backend backend_;
    static inline std::string text_;
    static inline StaticReset reset_{[] {
        backend_ = {};
        text_.clear();
    }};
};

} // namespace sp
