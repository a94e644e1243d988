#pragma once

// Named values of one kind, as a material holds them; read from a JSON object
// { "_EmissionColor": [1, 0.5, 0, 1], ... } (see RenderCodecs.h).

#include <map>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class PropertyMap {
public:
    using Map = std::map<std::string, T, std::less<>>;

    void Set(std::string_view name, const T& value)
    {
        auto it = map_.find(name);
        if (it != map_.end()) it->second = value;
        else map_.emplace(std::string(name), value);
    }
    const T* Find(std::string_view name) const
    {
        auto it = map_.find(name);
        return it != map_.end() ? &it->second : nullptr;
    }
    bool Contains(std::string_view name) const { return map_.find(name) != map_.end(); }
    bool Empty() const { return map_.empty(); }
    std::size_t Size() const { return map_.size(); }
    void Clear() { map_.clear(); }

    const Map& Entries() const { return map_; }
    Map& Entries() { return map_; }

private:
    Map map_;
};

} // namespace engine
