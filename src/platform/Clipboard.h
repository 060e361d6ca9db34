#pragma once

#include "platform/StaticState.h"

#include <functional>
#include <string>

namespace sp {

// The system clipboard: SDL's while a window is open on a real video driver; without one
// (headless, tests) the text is kept in the process. Tests may install their own.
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
    static bool SystemClipboardAvailable();

    static inline Backend backend_;
    static inline std::string text_;
    static inline StaticReset reset_{[] {
        backend_ = {};
        text_.clear();
    }};
};

} // namespace sp
