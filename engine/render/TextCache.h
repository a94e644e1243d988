#pragma once

// Text turned into textures once and reused while it keeps being drawn. Damage numbers and
// labels repeat the same few strings frame after frame; rasterising them each frame would be
// the slowest thing on screen. Textures are made white and tinted when drawn, so one entry
// serves every colour.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for one text in one font; wraps at `wrapWidth` pixels when > 0. Null, with
    // an error line, when the font cannot render it.
    const Entry* Get(Font& font, std::string_view utf8, int wrapWidth = 0);
    // Ends a frame: texts not drawn for a while are released.
    void EndFrame();
    std::size_t Size() const { return entries_.size(); }

    // Frames a text may go undrawn before its texture is released.
    static constexpr uint64_t kKeepFrames = 120;

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    uint64_t frame_ = 0;
};

} // namespace engine
