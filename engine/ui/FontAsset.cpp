/*
 * Finds the font for a pixel size, from the asset's own file or the default face, keeping each
 * size loaded from the file for reuse.
 */
#include "engine/ui/FontAsset.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

std::shared_ptr<Font> DefaultFontAt(int pixelSize)
{
    return Font::Default(Mathf::Clamp(pixelSize, 1, 512));
}

std::shared_ptr<Font> FontAsset::At(int pixelSize) const
{
    const int size = Mathf::Clamp(pixelSize, 1, 512);
    // One failed load sends every later call, at whatever size, to the default face without trying
    // the file again.
    if (failed_ || File.empty() || File == kDefaultFontPath) {
        return DefaultFontAt(size);
    }
    if (const auto it = loaded_.find(size); it != loaded_.end()) {
        return it->second;
    }
    std::shared_ptr<Font> font = Font::Load(File, size);
    if (!font) {
        Log::Error("font asset \"{}\": cannot open {}; using the default face", name, File);
        failed_ = true;
        return DefaultFontAt(size);
    }
    loaded_.emplace(size, font);
    return font;
}

} // namespace engine
