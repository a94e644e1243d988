/*
 * Converts Vector4 to and from a JSON array; a failed read leaves the target unchanged.
 */
#include "engine/render/RenderCodecs.h"

namespace engine {

void JsonCodec<Vector4>::Read(const Json& json, Vector4& out, ReadContext& context)
{
    // Zeros stand in for components the array leaves out: [3, 4] becomes (3, 4, 0, 0).
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::size_t n = 0;
    if (detail::ReadFloats(json, 2, 4, "[x, y, z, w]", v, n, context)) {
        out = Vector4{v[0], v[1], v[2], v[3]};
    }
}

Json JsonCodec<Vector4>::Write(const Vector4& value, WriteContext&)
{
    return detail::WriteFloats({value.x, value.y, value.z, value.w});
}

} // namespace engine
