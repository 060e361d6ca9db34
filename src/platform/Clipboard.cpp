#include "platform/Clipboard.h"

namespace sp {

void Clipboard::SetText(const std::string& text) {
    if (backend_.set)
        backend_.set(text);
    else
        text_ = text;
}

std::string Clipboard::GetText() {
    return backend_.get ? backend_.get() : text_;
}

void Clipboard::Install(Backend backend) {
    backend_ = std::move(backend);
}

} // namespace sp
