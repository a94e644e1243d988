#pragma once

// The engine's math types in designer files:
//   Vector2     [x, y]
//   Vector3     [x, y, z]   ([x, y] gives z = 0)
//   Quaternion  [x, y, z]   Euler angles in degrees, or [x, y, z, w] as stored
//   Color       [r, g, b, a] floats, HDR values above 1 allowed ([r, g, b] gives a = 1)
//   Curve       { "keys": [ { "time": 0, "value": 0, "in": 0, "out": 0 }, ... ],
//                 "preWrap": "Clamp", "postWrap": "Loop" }   or just the key list
// Every number may be "inf" / "-inf".

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

ENGINE_ENUM_NAMES(Curve::WrapMode, Clamp, Loop, PingPong)

namespace detail {
// Reads an array of min..max numbers into `out`; false (error recorded) otherwise.
bool ReadFloats(const Json& json, std::size_t min, std::size_t max, std::string_view shape, float* out,
                std::size_t& count, ReadContext& context);
Json WriteFloats(std::initializer_list<float> values);
} // namespace detail

template <>
struct JsonCodec<Vector2> {
    static void Read(const Json& json, Vector2& out, ReadContext& context);
    static Json Write(const Vector2& value, WriteContext& context);
};

template <>
struct JsonCodec<Vector3> {
    static void Read(const Json& json, Vector3& out, ReadContext& context);
    static Json Write(const Vector3& value, WriteContext& context);
};

template <>
struct JsonCodec<Quaternion> {
    static void Read(const Json& json, Quaternion& out, ReadContext& context);
    static Json Write(const Quaternion& value, WriteContext& context);
};

template <>
struct JsonCodec<Color> {
    static void Read(const Json& json, Color& out, ReadContext& context);
    static Json Write(const Color& value, WriteContext& context);
};

template <>
struct JsonCodec<Curve::Keyframe> {
    static void Read(const Json& json, Curve::Keyframe& out, ReadContext& context);
    static Json Write(const Curve::Keyframe& value, WriteContext& context);
};

template <>
struct JsonCodec<Curve> {
    static void Read(const Json& json, Curve& out, ReadContext& context);
    static Json Write(const Curve& value, WriteContext& context);
};

} // namespace engine
