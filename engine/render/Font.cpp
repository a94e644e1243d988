/*
 * Opens fonts through SDL_ttf and measures text with them. Load checks the size, starts the
 * library on first need and wraps the handle in a Font, which closes it on destruction. Default
 * keeps one shared Font per size in front of Load.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The outcome is remembered: after a failed start, later calls return false without a retry or
// another log line.
bool EnsureTtf()
{
    // Started once for the process: fonts live in shared caches until exit.
    static const bool ok = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error("render: cannot start the font library: {}", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

// Ids are handed out in rising order, so a new font at a freed font's address still gets a
// different key.
std::atomic<uint64_t> g_nextFontId{1};

} // namespace

Font::Font(TTF_Font* font, int pointSize) : font_(font), pointSize_(pointSize), id_(g_nextFontId++) {}

Font::~Font()
{
    // A font held in a static can outlive the library, and SDL_ttf handles must not be closed
    // after TTF_Quit.
    if (font_ != nullptr && TTF_WasInit() != 0) {
        TTF_CloseFont(font_);
    }
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int pointSize)
{
    if (pointSize < 1 || pointSize > 512) {
        Log::Error("render: font {}: point size {} is out of range (1..512)", file.string(), pointSize);
        return nullptr;
    }
    if (!EnsureTtf()) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pointSize);
    if (font == nullptr) {
        Log::Error("render: cannot open font {}: {}", file.string(), TTF_GetError());
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(font, pointSize));
}

std::shared_ptr<Font> Font::Default(int pointSize)
{
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<Font>> bySize;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = bySize.find(pointSize);
    if (it != bySize.end()) {
        return it->second;
    }
    std::shared_ptr<Font> font = Load(kDefaultFontPath, pointSize);
    // A failed load is not stored, so the next request for that size tries again.
    if (font) {
        bySize.emplace(pointSize, font);
    }
    return font;
}

int Font::LineHeight() const { return TTF_FontLineSkip(font_); }

Vector2 Font::Measure(std::string_view utf8) const
{
    if (utf8.empty()) {
        return {0.0f, static_cast<float>(TTF_FontHeight(font_))};
    }
    int w = 0;
    int h = 0;
    // The view need not be null-terminated, which the C call requires.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) {
        return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace engine
