#include "engine/render/DrawContext.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

// Large batches are fine for SDL; this only keeps one frame's buffers from growing unbounded.
constexpr std::size_t kFlushVertices = 1u << 16;

// One step of blue off, the least visible change there is.
SDL_Color Nudged(SDL_Color c)
{
    c.b = c.b == 255 ? 254 : static_cast<Uint8>(c.b + 1);
    return c;
}

Uint8 ToByte(float v)
{
    return static_cast<Uint8>(Mathf::Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

} // namespace

SDL_Color ToSdlColor(Color c)
{
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

DrawContext::DrawContext(SDL_Renderer* renderer, int width, int height, TextCache* text)
    : renderer_(renderer), width_(width), height_(height), text_(text)
{
    vertices_.reserve(8192);
}

DrawContext::~DrawContext() { Flush(); }

void DrawContext::Clear(Color c)
{
    vertices_.clear();
    const SDL_Color s = ToSdlColor(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderClear(renderer_);
}

void DrawContext::UseBlend(bool opaque)
{
    // SDL's software renderer blends each translucent triangle through a scratch surface of
    // its own, which is many times slower than filling it straight into the picture; opaque
    // runs are sent without blending. Changing mode sends what was gathered, so the order of
    // drawing stays as it was asked for.
    if (opaque == opaqueBatch_) {
        return;
    }
    Flush();
    opaqueBatch_ = opaque;
}

void DrawContext::PushTriangle(Vector2 a, Vector2 b, Vector2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc)
{
    // SDL's software renderer takes two consecutive triangles that share two corners for a
    // rectangle and fills a box instead, which is wrong for fans and diamonds. Every other
    // triangle is moved by a thousandth of a pixel, so no two neighbours share a corner
    // exactly; the picture does not change.
    if ((triangles_ & 1u) != 0) {
        ca = Nudged(ca);
        cb = Nudged(cb);
        cc = Nudged(cc);
    }
    vertices_.push_back(SDL_Vertex{SDL_FPoint{a.x, a.y}, ca, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{SDL_FPoint{b.x, b.y}, cb, SDL_FPoint{0.0f, 0.0f}});
    vertices_.push_back(SDL_Vertex{SDL_FPoint{c.x, c.y}, cc, SDL_FPoint{0.0f, 0.0f}});
    ++triangles_;
}

void DrawContext::FillFan(Vector2 centre, std::span<const Vector2> outline, Color c)
{
    if (outline.size() < 2) {
        return;
    }
    const SDL_Color col = ToSdlColor(c);
    if (col.a == 0) {
        return;
    }
    UseBlend(col.a == 255);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        PushTriangle(centre, outline[i], outline[(i + 1) % n], col, col, col);
    }
    if (vertices_.size() >= kFlushVertices) {
        Flush();
    }
}

void DrawContext::FillShape(Shape shape, Vector2 centre, Vector2 axisX, Vector2 axisY, Color c)
{
    // Off the picture entirely: nothing to send.
    const float reachX = 0.5f * (std::fabs(axisX.x) + std::fabs(axisY.x));
    const float reachY = 0.5f * (std::fabs(axisX.y) + std::fabs(axisY.y));
    if (centre.x + reachX < 0.0f || centre.x - reachX > static_cast<float>(width_) || centre.y + reachY < 0.0f ||
        centre.y - reachY > static_cast<float>(height_)) {
        return;
    }
    const float lenX = axisX.Magnitude();
    const float lenY = axisY.Magnitude();
    if (!(lenX > 0.0f) || !(lenY > 0.0f)) {
        return;
    }
    std::span<const Vector2> local;
    if (shape == Shape::Circle) {
        local = CircleOutline(0.5f * Mathf::Max(lenX, lenY));
    } else {
        ShapeOutline(shape, lenX / lenY, 16, scratch_);
        local = scratch_;
    }
    // Map the unit outline through the axes. Pixel space has y down, which mirrors the shape;
    // the fan is filled without culling so the winding does not matter.
    mapped_.clear();
    for (const Vector2& p : local) {
        mapped_.push_back(centre + axisX * p.x + axisY * p.y);
    }
    FillFan(centre, mapped_, c);
}

void DrawContext::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color)
{
    const SDL_Color col = ToSdlColor(color);
    UseBlend(col.a == 255);
    PushTriangle(a, b, c, col, col, col);
}

void DrawContext::FillRect(float x, float y, float w, float h, Color c)
{
    const SDL_Color col = ToSdlColor(c);
    if (col.a == 0) {
        return;
    }
    UseBlend(col.a == 255);
    PushTriangle({x, y}, {x + w, y}, {x + w, y + h}, col, col, col);
    PushTriangle({x, y}, {x + w, y + h}, {x, y + h}, col, col, col);
}

void DrawContext::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc)
{
    const SDL_Color sa = ToSdlColor(ca);
    const SDL_Color sb = ToSdlColor(cb);
    const SDL_Color sc = ToSdlColor(cc);
    if (sa.a == 0 && sb.a == 0 && sc.a == 0) {
        return;
    }
    UseBlend(sa.a == 255 && sb.a == 255 && sc.a == 255);
    PushTriangle(a, b, c, sa, sb, sc);
}

void DrawContext::Modulate(Color c)
{
    Flush();
    const SDL_Color s = ToSdlColor(c);
    if (s.r == 255 && s.g == 255 && s.b == 255) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
}

void DrawContext::Strip(std::span<const StripPoint> points, bool loop)
{
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    edges_.clear();
    bool opaque = true;
    for (std::size_t i = 0; i < n; ++i) {
        // Side direction from the neighbours: a smooth band through curves; sharp corners get
        // a little thinner, which reads fine for trails and beams.
        const bool first = i == 0;
        const bool last = i + 1 == n;
        const Vector2 prev = first ? (loop ? points[n - 1].position : points[i].position) : points[i - 1].position;
        const Vector2 next = last ? (loop ? points[0].position : points[i].position) : points[i + 1].position;
        Vector2 dir = (next - prev).Normalized();
        if (dir == Vector2::Zero()) {
            // Repeated points: borrow the nearest real direction.
            for (std::size_t k = 1; k < n && dir == Vector2::Zero(); ++k) {
                dir = (points[(i + k) % n].position - points[i].position).Normalized();
            }
        }
        const Vector2 side = Perp(dir) * (0.5f * points[i].width);
        edges_.push_back({points[i].position + side, points[i].position - side, ToSdlColor(points[i].color)});
        opaque = opaque && edges_.back().color.a == 255;
    }
    UseBlend(opaque);
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const Edge& a = edges_[s];
        const Edge& b = edges_[(s + 1) % n];
        PushTriangle(a.left, a.right, b.left, a.color, a.color, b.color);
        PushTriangle(b.left, a.right, b.right, b.color, a.color, b.color);
    }
    if (vertices_.size() >= kFlushVertices) {
        Flush();
    }
}

void DrawContext::DrawTexture(SDL_Texture* texture, const SDL_FRect& destination, Color tint)
{
    if (texture == nullptr) {
        return;
    }
    Flush();
    const SDL_Color t = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &destination);
    triangles_ += 2;
}

Vector2 DrawContext::DrawText(Font& font, std::string_view utf8, Vector2 topLeft, Color c, int wrapWidth)
{
    if (text_ == nullptr || utf8.empty()) {
        return {};
    }
    const TextCache::Entry* entry = text_->Get(font, utf8, wrapWidth);
    if (entry == nullptr) {
        return {};
    }
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(entry->width), static_cast<float>(entry->height)};
    DrawTexture(entry->texture, dst, c);
    return {dst.w, dst.h};
}

void DrawContext::Flush()
{
    if (vertices_.empty()) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, opaqueBatch_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

} // namespace engine
