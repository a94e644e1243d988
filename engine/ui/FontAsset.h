#pragma once

// A face for labels: which font file and the colour its letters are filled
// with (multiplying the label's own colour), so two font assets over the one
// WenQuanYi face can still look different (white and blue damage numbers).
//
// A designer asset: assets/fonts/blue.json = { "File": "...", "FaceColor": [0.4, 0.7, 1, 1] }.
// A label without a font asset uses the default face in white.

#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Font.h"

namespace engine {

struct FontAsset {
    std::string name;
    std::string File = kDefaultFontPath;
    Color FaceColor = Color::White();

    // The face at a pixel size (1..512), loaded once per size. A file that cannot
    // be opened is reported once and the default face is used instead.
    std::shared_ptr<Font> At(int pixelSize) const;

    template <class V>
    void Fields(V& v)
    {
        v("File", File);
        v("FaceColor", FaceColor);
    }

private:
    mutable std::map<int, std::shared_ptr<Font>> loaded_;
    mutable bool failed_ = false;
};

// The default face at a pixel size, clamped to 1..512; null only when no font
// can be opened at all.
std::shared_ptr<Font> DefaultFontAt(int pixelSize);

} // namespace engine
