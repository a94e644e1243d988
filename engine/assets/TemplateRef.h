#pragma once

// A template (prototype object tree) named by its file:
//     TemplateRef Bullet;   v("Bullet", Bullet);   // "Bullet": "templates/bullet.json"
//     GameObject* shot = Instantiate(Bullet.Get(), position, rotation);
// Templates may name each other, and themselves, in such fields.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, const GameObject* prototype)
        : path_(std::move(path))
        , prototype_(prototype)
    {
    }

    // The prototype, or null when none is set or it was unloaded.
    const GameObject* Get() const { return prototype_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const GameObject& operator*() const { return *Checked(); }
    const GameObject* operator->() const { return Checked(); }
    const std::string& Path() const { return path_; }

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.Get() == b.Get(); }

private:
    const GameObject* Checked() const
    {
        const GameObject* p = Get();
        if (p == nullptr) throw MissingAsset(path_.empty() ? "template reference is empty" : "template \"" + path_ + "\" is not loaded");
        return p;
    }

    std::string path_;
    Ref<const GameObject> prototype_;
};

template <>
struct JsonCodec<TemplateRef> {
    static void Read(const Json& json, TemplateRef& out, ReadContext& context);
    static Json Write(const TemplateRef& value, WriteContext& context);
};

} // namespace engine
