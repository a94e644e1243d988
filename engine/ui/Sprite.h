#pragma once

// A picture by name. There is no art: a sprite says which shape stands for it
// and in what colour, and an image draws that shape tinted by its own colour.
//
// In data: { "Name": "Sword", "Shape": "Star", "Color": [1, 0.8, 0.2, 1] }

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Shape.h"

namespace engine {

struct Sprite {
    std::string Name;
    engine::Shape Shape = engine::Shape::Box;
    engine::Color Color = engine::Color::White();

    friend bool operator==(const Sprite& a, const Sprite& b)
    {
        return a.Name == b.Name && a.Shape == b.Shape && a.Color == b.Color;
    }

    template <class V>
    void Fields(V& v)
    {
        v("Name", Name);
        v("Shape", Shape);
        v("Color", Color);
    }
};

} // namespace engine
