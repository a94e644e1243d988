/*
 * Converts the engine's vectors, quaternions, colours and curves to and from the JSON of designer
 * files. The array-shaped types share ReadFloats and WriteFloats, while a keyframe names its
 * fields once, in KeyRecord, for both directions. The codecs' Read functions return nothing: a
 * failure shows up as a new entry in the ReadContext, so success is judged by comparing the error
 * count before and after. Except for a single keyframe, the target is assigned only once the whole
 * value has been read without errors.
 */
#include "engine/assets/MathCodecs.h"

#include <cmath>

#include "engine/assets/StdCodecs.h"

namespace engine {
namespace detail {

// `out` must have room for `max` floats. A wrong shape returns before `out` or `count` is touched,
// but a bad element can leave `out` partly filled, so the codecs read into a local array and copy
// it only on true. Slots beyond the given elements keep what the caller put there, which is how an
// omitted component gets its default.
bool ReadFloats(const Json& json, std::size_t min, std::size_t max, std::string_view shape, float* out,
                std::size_t& count, ReadContext& context)
{
    if (!json.is_array() || json.size() < min || json.size() > max) {
        context.Error(Expected(shape, json));
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        ReadContext::Scope scope(context, i);
        // The float codec reports only through the context, so a higher count marks this element
        // as bad. The loop still goes on: if elements 0 and 2 fail, both are recorded, each under
        // its own index.
        const std::size_t before = context.ErrorCount();
        JsonCodec<float>::Read(json[i], out[i], context);
        ok = ok && context.ErrorCount() == before;
    }
    count = json.size();
    return ok;
}

Json WriteFloats(std::initializer_list<float> values)
{
    Json out = Json::array();
    for (const float v : values) out.push_back(WriteFloat(v));
    return out;
}

} // namespace detail

void JsonCodec<Vector2>::Read(const Json& json, Vector2& out, ReadContext& context)
{
    float v[2] = {};
    std::size_t n = 0;
    if (detail::ReadFloats(json, 2, 2, "[x, y]", v, n, context)) out = Vector2{v[0], v[1]};
}

Json JsonCodec<Vector2>::Write(const Vector2& value, WriteContext&) { return detail::WriteFloats({value.x, value.y}); }

void JsonCodec<Vector3>::Read(const Json& json, Vector3& out, ReadContext& context)
{
    float v[3] = {};
    std::size_t n = 0;
    if (detail::ReadFloats(json, 2, 3, "[x, y, z]", v, n, context)) out = Vector3{v[0], v[1], v[2]};
}

Json JsonCodec<Vector3>::Write(const Vector3& value, WriteContext&)
{
    return detail::WriteFloats({value.x, value.y, value.z});
}

void JsonCodec<Quaternion>::Read(const Json& json, Quaternion& out, ReadContext& context)
{
    float v[4] = {};
    std::size_t n = 0;
    if (!detail::ReadFloats(json, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", v, n, context)) return;
    if (n == 3) {
        // Infinity is a legal number in these files, but it has no sine or cosine, so it must be
        // stopped before the conversion.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) {
            context.Error("angles must be finite");
            return;
        }
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return;
    }
    const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                     static_cast<double>(v[2]) * v[2] + static_cast<double>(v[3]) * v[3]);
    // NaN compares false with everything, so the length test alone would let it through. [0, 0, 0,
    // 2] has length 2 and is stored as [0, 0, 0, 1]; [0, 0, 0, 0] has no direction to normalize
    // and is refused.
    if (!std::isfinite(length) || length < 1e-6) {
        context.Error("a quaternion needs a finite, non-zero length");
        return;
    }
    out = Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
}

Json JsonCodec<Quaternion>::Write(const Quaternion& value, WriteContext&)
{
    // Stored form: writing Euler angles would not read back bit for bit.
    return detail::WriteFloats({value.x, value.y, value.z, value.w});
}

void JsonCodec<Color>::Read(const Json& json, Color& out, ReadContext& context)
{
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::size_t n = 0;
    if (detail::ReadFloats(json, 3, 4, "[r, g, b, a]", v, n, context)) out = Color{v[0], v[1], v[2], v[3]};
}

Json JsonCodec<Color>::Write(const Color& value, WriteContext&)
{
    return detail::WriteFloats({value.r, value.g, value.b, value.a});
}

namespace {
// The designer's spelling of a key: tangents are "in" and "out".
struct KeyRecord {
    // A reference, so reading through the record fills the caller's keyframe directly.
    Curve::Keyframe& key;
    template <class V>
    void Fields(V& v)
    {
        v("time", key.time, Required);
        v("value", key.value, Required);
        v("in", key.inTangent);
        v("out", key.outTangent);
    }
};
} // namespace

void JsonCodec<Curve::Keyframe>::Read(const Json& json, Curve::Keyframe& out, ReadContext& context)
{
    KeyRecord record{out};
    ReadRecord(json, record, context);
}

Json JsonCodec<Curve::Keyframe>::Write(const Curve::Keyframe& value, WriteContext& context)
{
    // KeyRecord needs a mutable keyframe and `value` is const, hence the copy.
    Curve::Keyframe copy = value;
    KeyRecord record{copy};
    Json out = Json::object();
    WriteRecordInto(out, record, context);
    return out;
}

void JsonCodec<Curve>::Read(const Json& json, Curve& out, ReadContext& context)
{
    // Read into a fresh curve: the bare list form sets no wrap modes, so they stay at Curve's
    // defaults instead of keeping whatever `out` held.
    Curve curve;
    const std::size_t before = context.ErrorCount();
    if (json.is_array()) {
        JsonCodec<Curve::Keys>::Read(json, curve.keys, context);
    } else if (json.is_object()) {
        JsonReader reader(json, context);
        reader("keys", curve.keys);
        reader("preWrap", curve.preWrap);
        reader("postWrap", curve.postWrap);
        reader.Finish();
    } else {
        context.Error(Expected("a curve (a list of keys, or { \"keys\": [...] })", json));
        return;
    }
    // Compared with the count at entry, so errors from earlier fields of the same file do not
    // reject a good curve.
    if (context.ErrorCount() != before) return;
    curve.SortKeys();
    out = std::move(curve);
}

Json JsonCodec<Curve>::Write(const Curve& value, WriteContext& context)
{
    Json out = Json::object();
    // The object form is written even for a curve that was read from a bare list, so the wrap
    // modes are kept.
    out["keys"] = JsonCodec<Curve::Keys>::Write(value.keys, context);
    out["preWrap"] = JsonCodec<Curve::WrapMode>::Write(value.preWrap, context);
    out["postWrap"] = JsonCodec<Curve::WrapMode>::Write(value.postWrap, context);
    return out;
}

} // namespace engine
