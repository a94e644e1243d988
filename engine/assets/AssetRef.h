#pragma once

// A designer asset named from another one: `"Config": "shooters/ring.json"`
// (a path under assets/), an asset written inline (`"Config": { ... }`), or null.
// The asset database owns what it loaded; an AssetRef only points at it and
// reads as empty once the database has let the asset go, so references between
// assets may form cycles (a sub-shooter configuration naming its own).

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when an empty AssetRef or TemplateRef is dereferenced.
class MissingAsset : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class AssetRef {
public:
    using element_type = T;

    AssetRef() = default;
    AssetRef(std::string path, const std::shared_ptr<const T>& object)
        : path_(std::move(path))
        , object_(object.get())
        , alive_(object)
    {
    }
    // Any shared asset (e.g. one made in code or by Load) can be pointed at.
    AssetRef(const std::shared_ptr<const T>& object) // NOLINT(google-explicit-constructor)
        : AssetRef(std::string(), object)
    {
    }

    // The asset, or null when none is set or it was unloaded.
    const T* Get() const { return alive_.expired() ? nullptr : object_; }
    explicit operator bool() const { return Get() != nullptr; }
    const T* operator->() const { return Checked(); }
    const T& operator*() const { return *Checked(); }

    // The path as normalised ("shooters/ring.json"); empty for none or an inline asset.
    const std::string& Path() const { return path_; }
    bool IsInline() const { return path_.empty() && Get() != nullptr; }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.Get() == b.Get(); }

private:
    const T* Checked() const
    {
        const T* p = Get();
        if (p == nullptr) throw MissingAsset(path_.empty() ? "asset reference is empty" : "asset \"" + path_ + "\" is not loaded");
        return p;
    }

    std::string path_;
    const T* object_ = nullptr;
    std::weak_ptr<const T> alive_;
};

} // namespace engine
