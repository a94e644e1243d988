#pragma once

// The size of what the player sees, in pixels. The render backend sets it
// when it opens its window or offscreen target; until then it is a portrait
// phone-shaped 540 x 960 so screen maths never divides by zero.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are refused (the old size stays) with an error line.
    static void SetSize(int width, int height);
};

} // namespace engine
