#pragma once

// How a model is drawn: a base colour and named properties, set and read by name as the game
// code does ("_OnHit", "_EmissionColor", "_ObjScreenPos" ...). Every renderer holds its own
// material by value, so tinting one bullet never tints another made from the same template.
//
// What the draw makes of it (DrawColor): the base colour, brightened by "_EmissionColor"
// (added to red, green and blue), then pulled toward white by "_OnHit" (0 none, 1 all white).
// Other properties are kept for whoever reads them back.
//
// The shader says how a UI image draws with it: Standard fills the image's shape;
// CircleWipe covers the image's whole screen with its colour except a clear circle
// of radius "_Distance" screen pixels around "_ScreenPosition" (x, y in screen
// pixels from the bottom-left corner).

#include <string_view>

#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/render/PropertyMap.h"
#include "engine/render/RenderCodecs.h"
#include "engine/render/Vector4.h"

namespace engine {

enum class MaterialShader { Standard, CircleWipe };
ENGINE_ENUM_NAMES(MaterialShader, Standard, CircleWipe)

class Material {
public:
    // The name under which the base colour is also reachable.
    static constexpr std::string_view kBaseColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kOnHit = "_OnHit";
    static constexpr std::string_view kDistance = "_Distance";
    static constexpr std::string_view kScreenPosition = "_ScreenPosition";

    MaterialShader Shader() const { return shader_; }
    void SetShader(MaterialShader shader) { shader_ = shader; }

    Color BaseColor() const { return color_; }
    void SetBaseColor(Color c) { color_ = c; }

    void SetColor(std::string_view name, Color value);
    // Clear (0, 0, 0, 0) for a colour never set; "_Color" is the base colour.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // 0 for a float never set.
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // (0, 0, 0, 0) for a vector never set.
    Vector4 GetVector(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    bool HasVector(std::string_view name) const;

    // The colour the shape is filled with, `tint` multiplying the base colour first.
    Color DrawColor(Color tint = Color::White()) const;

    template <class V>
    void Fields(V& v)
    {
        v("Shader", shader_);
        v("Color", color_);
        v("Colors", colors_);
        v("Floats", floats_);
        v("Vectors", vectors_);
    }

private:
    MaterialShader shader_ = MaterialShader::Standard;
    Color color_ = Color::White();
    PropertyMap<Color> colors_;
    PropertyMap<float> floats_;
    PropertyMap<Vector4> vectors_;
};

} // namespace engine
