#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/TextLayout.h"

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sp {

class Engine;
class Image;
class ParticleEffect;
class SceneObject;
class ScratchSurface;
class Text;
struct Affine2;
struct Sprite;

// Draws the scene graph through SDL's renderer: in a window (resizable, portrait), or headless
// with SDL's dummy video driver and the software renderer, whose pictures are the same to the
// byte from run to run. Pictures are kept as textures at the exact size they are drawn at, so
// that the software renderer only ever copies them.
class Renderer {
public:
    struct Options {
        bool headless = true;
        int width = 540, height = 960;
        std::string title = "Scratchpot";
        bool vsync = true;
    };

    // Null (with the reason in error) when SDL cannot give a window or a renderer.
    static std::unique_ptr<Renderer> Create(const Options& options, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws every root object in canvas order into the back buffer (the screen size follows the
    // window).
    void Draw(const Engine& engine);
    void Present();
    // What was drawn last (before Present in a window), opaque.
    Bitmap ReadPixels();
    bool SaveScreenshot(const std::string& path, std::string& error);

    bool headless() const { return options_.headless; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color clearColor = Color::Hex(0x140A2A);

private:
    explicit Renderer(const Options& o) : options_(o) {}
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        int offsetX = 0, offsetY = 0;
        int w = 0, h = 0;
        bool opaque = false; // every pixel opaque: copied without blending when not faded
    };
    struct TextEntry {
        Cached cached;
        TextLayout::Options options;
        float scale = 0;
        int boxW = 0, boxH = 0;
    };
    struct ScratchEntry {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        uint64_t coverVersion = 0;
        int w = 0, h = 0;
    };

    void DrawObject(SceneObject* o, int depth);
    void DrawImage(Image& image, const Affine2& m);
    void DrawText(Text& text, const Affine2& m);
    void DrawParticles(ParticleEffect& p, const Affine2& m);
    void DrawScratchCover(Image& image, ScratchSurface& surface, const Affine2& m);
    SDL_Texture* SpriteTexture(const Sprite& s, int w, int h, bool sliced, float borderScale,
                               Cached** entry = nullptr);
    SDL_Texture* Upload(const Bitmap& b);
    void Evict();
    Vec2 ToScreen(Vec2 world) const; // at this frame's scale and size

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t frame_ = 0;
    float scale_ = 1;
    std::unordered_map<std::string, Cached> sprites_;
    std::unordered_map<const void*, TextEntry> texts_;
    std::unordered_map<const void*, ScratchEntry> scratch_;
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    Clip clip_;
};

} // namespace sp
