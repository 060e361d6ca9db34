#include "platform/input/SdlInput.h"

#include "platform/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Screen.h"

#include <SDL2/SDL.h>

namespace sp {

namespace {
constexpr int MousePointer = -1;
// Window coordinates to the drawable's pixels (they differ on high-density screens).
Vec2 ToPixels(SDL_Window* w, float x, float y) {
    int ww = 1, wh = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    return {x * Screen::width() / std::max(1, ww), y * Screen::height() / std::max(1, wh)};
}
} // namespace

void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine_.Quit(0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                events_.CancelAll();
                engine_.SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine_.SetPaused(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                events_.PointerDown(MousePointer,
                                    ToPixels(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
            else
                events_.PointerUp(MousePointer,
                                  ToPixels(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            events_.PointerMove(MousePointer,
                                ToPixels(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            events_.Scroll(ToPixels(SDL_GetWindowFromID(e.wheel.windowID), x, y), e.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p{e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()};
            int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            if (e.type == SDL_FINGERDOWN)
                events_.PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                events_.PointerMove(id, p);
            else
                events_.PointerUp(id, p);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace sp
