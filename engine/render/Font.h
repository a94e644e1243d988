#pragma once

// A TrueType font at one point size. The game's texts (Chinese included) use the WenQuanYi
// face that ships with the system; any other file can be loaded by path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with an error line naming the file, when the file cannot be opened or the size
    // is not in 1..512.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, int pointSize);
    // The default face at a size, loaded once per size and shared.
    static std::shared_ptr<Font> Default(int pointSize);

    int PointSize() const { return pointSize_; }
    // Distance between baselines, in pixels.
    int LineHeight() const;
    // Size in pixels of one line of UTF-8 text (no wrapping).
    Vector2 Measure(std::string_view utf8) const;
    // Stable for the font's life; keys the text cache.
    uint64_t Id() const { return id_; }
    TTF_Font* Handle() const { return font_; }

private:
    Font(TTF_Font* font, int pointSize);

    TTF_Font* font_ = nullptr;
    int pointSize_ = 0;
    uint64_t id_ = 0;
};

} // namespace engine
