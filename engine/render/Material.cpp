/*
 * Keeps a base colour apart from three maps of named properties and combines them into one fill
 * colour in DrawColor. Reads of unset names return a zero value, so the Has methods are needed to
 * tell unset from zero.
 */
#include "engine/render/Material.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <class T>
T Read(const PropertyMap<T>& map, std::string_view name, T fallback)
{
    const T* found = map.Find(name);
    return found != nullptr ? *found : fallback;
}

} // namespace

void Material::SetColor(std::string_view name, Color value)
{
    // The base colour lives in its own field; GetColor and HasColor make the same test, so the
    // three must change together.
    if (name == kBaseColor) {
        color_ = value;
        return;
    }
    colors_.Set(name, value);
}

Color Material::GetColor(std::string_view name) const
{
    if (name == kBaseColor) {
        return color_;
    }
    return Read(colors_, name, Color::Clear());
}

void Material::SetFloat(std::string_view name, float value) { floats_.Set(name, value); }
float Material::GetFloat(std::string_view name) const { return Read(floats_, name, 0.0f); }
void Material::SetVector(std::string_view name, Vector4 value) { vectors_.Set(name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Read(vectors_, name, Vector4{}); }

bool Material::HasColor(std::string_view name) const { return name == kBaseColor || colors_.Contains(name); }
bool Material::HasFloat(std::string_view name) const { return floats_.Contains(name); }
bool Material::HasVector(std::string_view name) const { return vectors_.Contains(name); }

Color Material::DrawColor(Color tint) const
{
    Color c = color_ * tint;
    if (!colors_.Empty()) {
        const Color e = GetColor(kEmissionColor);
        c.r += e.r;
        c.g += e.g;
        c.b += e.b;
    }
    if (!floats_.Empty()) {
        // Runs after emission so that a full flash gives white whatever was added. Red 0.2 plus
        // emission 0.3 is 0.5, and a flash of 0.5 makes it 0.75. Components above 1 are pulled
        // down toward 1, and alpha is left alone.
        const float flash = Mathf::Clamp01(GetFloat(kOnHit));
        if (flash > 0.0f) {
            c.r += (1.0f - c.r) * flash;
            c.g += (1.0f - c.g) * flash;
            c.b += (1.0f - c.b) * flash;
        }
    }
    return c;
}

} // namespace engine
