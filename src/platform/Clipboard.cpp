#include "platform/Clipboard.h"

#include <SDL.h>

#include <cstring>

namespace sp {

bool Clipboard::SystemClipboardAvailable() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0;
}

void Clipboard::SetText(const std::string& text) {
    if (backend_.set) {
        backend_.set(text);
        return;
    }
    text_ = text;
    if (SystemClipboardAvailable()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (backend_.get) return backend_.get();
    if (SystemClipboardAvailable()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return text_;
}

void Clipboard::Install(Backend backend) {
    backend_ = std::move(backend);
}

} // namespace sp
