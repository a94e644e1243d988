/*
 * Stores a Transform as an object of three number lists and reads it back through SaveJson() and
 * LoadJson(). Being non-template overloads, these two are chosen over the Save and LoadInto
 * templates when the argument is a Transform. Loading reads all three lists into local arrays
 * before it calls a setter, so a bad entry leaves the transform unchanged.
 */
#include "engine/core/Core.h"
#include "engine/storage/SaveFile.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

template <std::size_t N>
nlohmann::json Numbers(const std::array<float, N>& values)
{
    nlohmann::json out = nlohmann::json::array();
    for (const float v : values) {
        out.push_back(v);
    }
    return out;
}

// Succeeds only for a list of exactly N numbers. On failure out may be partly filled, so callers
// must not use it then.
template <std::size_t N>
bool ReadNumbers(const nlohmann::json& stored, const char* field, std::array<float, N>& out, std::string& reason)
{
    const auto found = stored.find(field);
    if (found == stored.end() || !found->is_array() || found->size() != N) {
        reason = std::string("\"") + field + "\" must be a list of " + std::to_string(N) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const nlohmann::json& item = (*found)[i];
        // A NaN or infinite float is written to the file as null, so an entry saved with one is
        // refused here.
        if (!item.is_number() || !std::isfinite(item.get<double>())) {
            reason = std::string("\"") + field + "\" must be a list of " + std::to_string(N) + " numbers";
            return false;
        }
        out[i] = item.get<float>();
    }
    return true;
}

} // namespace

bool SaveFile::Save(std::string_view key, const Transform& transform, std::string_view fileName)
{
    const Vector3 p = transform.LocalPosition();
    const Quaternion r = transform.LocalRotation();
    const Vector3 s = transform.LocalScale();
    nlohmann::json stored = nlohmann::json::object();
    stored["position"] = Numbers(std::array<float, 3>{p.x, p.y, p.z});
    stored["rotation"] = Numbers(std::array<float, 4>{r.x, r.y, r.z, r.w});
    stored["scale"] = Numbers(std::array<float, 3>{s.x, s.y, s.z});
    return SaveJson(key, std::move(stored), fileName);
}

bool SaveFile::LoadInto(std::string_view key, Transform& transform, std::string_view fileName)
{
    const std::optional<nlohmann::json> stored = LoadJson(key, fileName);
    if (!stored) {
        return false;
    }
    std::array<float, 3> p{};
    std::array<float, 4> r{};
    std::array<float, 3> s{};
    // Kept only when the entry is not an object; a failing ReadNumbers() replaces it, and || stops
    // there, so the reason names the first bad field.
    std::string reason = "expected an object with position, rotation and scale";
    // Nothing is applied unless the whole entry is good.
    if (!stored->is_object() || !ReadNumbers(*stored, "position", p, reason) || !ReadNumbers(*stored, "rotation", r, reason)
        || !ReadNumbers(*stored, "scale", s, reason)) {
        ReportBadValue(key, fileName, reason);
        return false;
    }
    transform.SetLocalPosition(Vector3{p[0], p[1], p[2]});
    transform.SetLocalRotation(Quaternion{r[0], r[1], r[2], r[3]});
    transform.SetLocalScale(Vector3{s[0], s[1], s[2]});
    return true;
}

} // namespace engine
