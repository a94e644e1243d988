#pragma once

// Immediate drawing into an SDL renderer, in picture pixels from the top-left corner (SDL's
// own orientation; Screen coordinates count from the bottom-left, see FromScreen).
// Untextured triangles are gathered into one batch and sent with a single SDL_RenderGeometry
// call until a texture, a clear or the end of the frame needs them out, so ten thousand
// small shapes cost one call, not ten thousand.

#include <SDL.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shape.h"

namespace engine {

class Font;
class TextCache;

// One point of a strip (line or trail): centre, full width and colour, all in pixels.
struct StripPoint {
    Vector2 position;
    float width = 1.0f;
    Color color;
};

// 8-bit colour as SDL wants it; HDR components clamp at 1.
SDL_Color ToSdlColor(Color c);

class DrawContext {
public:
    // `text` may be null when nothing draws text (the cache is needed only for DrawText).
    DrawContext(SDL_Renderer* renderer, int width, int height, TextCache* text = nullptr);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Screen point (bottom-left origin) to picture pixel (top-left origin) and back.
    Vector2 FromScreen(Vector2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }

    void Clear(Color c);

    // A shape centred at `centre`; `axisX` and `axisY` are the pixel vectors of the shape's
    // full width and full height (rotation and scale folded in).
    void FillShape(Shape shape, Vector2 centre, Vector2 axisX, Vector2 axisY, Color c);
    // Any star-shaped outline filled as a fan from `centre`.
    void FillFan(Vector2 centre, std::span<const Vector2> outline, Color c);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    void FillRect(float x, float y, float w, float h, Color c);
    // A triangle whose colour blends between its corners'.
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc);
    // Multiplies every pixel of the picture by `c` (red, green and blue; alpha is ignored).
    void Modulate(Color c);
    // A band along the points; `loop` joins the last point back to the first.
    void Strip(std::span<const StripPoint> points, bool loop);

    // Textured quad; `tint` multiplies the texture's colours.
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& destination, Color tint);
    // UTF-8 text with its top-left corner at `topLeft`; wraps at `wrapWidth` pixels when > 0.
    // Returns the size drawn (0, 0 when nothing could be drawn).
    Vector2 DrawText(Font& font, std::string_view utf8, Vector2 topLeft, Color c, int wrapWidth = 0);

    // Sends the gathered triangles.
    void Flush();

    // Triangles sent since the context was made; lets tests see that something was drawn.
    std::size_t TrianglesDrawn() const { return triangles_; }
    // The triangles gathered and not yet sent, three vertices each.
    std::span<const SDL_Vertex> PendingVertices() const { return vertices_; }

private:
    void UseBlend(bool opaque);
    void PushTriangle(Vector2 a, Vector2 b, Vector2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc);

    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TextCache* text_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    struct Edge {
        Vector2 left;
        Vector2 right;
        SDL_Color color{};
    };
    std::vector<Edge> edges_;
    std::vector<Vector2> scratch_;
    std::vector<Vector2> mapped_;
    std::size_t triangles_ = 0;
    bool opaqueBatch_ = false;
};

} // namespace engine
