#pragma once

// Instantiate copies components with their copy constructors; a copied Ref
// still names the original's tree. RefRemap carries (original id -> clone) for
// every object of the copied tree, and the field visitor below walks a
// component's Fields() to point such Refs at the clone instead. Refs to
// anything outside the copied tree are left alone.

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class RefRemap {
public:
    struct Entry {
        uint64_t originalId = 0;
        Object* clone = nullptr;
    };

    void Clear() { entries_.clear(); }
    void Add(uint64_t originalId, Object* clone) { entries_.push_back({originalId, clone}); }
    // The clone standing in for the original with this id, or null.
    Object* Find(uint64_t originalId) const
    {
        for (const Entry& e : entries_) {
            if (e.originalId == originalId) {
                return e.clone;
            }
        }
        return nullptr;
    }
    std::size_t Size() const { return entries_.size(); }
    const Entry& At(std::size_t i) const { return entries_[i]; }

    // Works with T incomplete (a forward-declared class): the copy has the
    // original's class, so T sits at the same place inside both.
    template <class T>
    void Apply(Ref<T>& ref) const
    {
        if (ref.Id() == 0) {
            return;
        }
        if (Object* clone = Find(ref.Id())) {
            ref.RebindToCopy(clone);
        }
    }

private:
    // Trees are small (a bullet is a handful of objects), so a flat list beats a map.
    std::vector<Entry> entries_;
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Visitor handed to Fields(): v("Name", field, anything-else...).
class RefRemapVisitor {
public:
    explicit RefRemapVisitor(const RefRemap& remap) : remap_(remap) {}

    template <class F, class... Extra>
    void operator()(std::string_view /*name*/, F& field, Extra&&... /*extra*/)
    {
        Visit(field);
    }

    // Load-time rules (v.Check(...)) mean nothing when copying.
    template <class... A>
    void Check(A&&...)
    {
    }

private:
    template <class F>
    void Visit(F& field)
    {
        if constexpr (IsRef<F>::value) {
            remap_.Apply(field);
        } else if constexpr (requires { field.begin(); field.end(); } && !std::is_convertible_v<F&, std::string_view>) {
            for (auto&& item : field) {
                VisitAny(item);
            }
        } else if constexpr (requires(F& f, RefRemapVisitor& v) { f.Fields(v); }) {
            field.Fields(*this);
        }
    }

    template <class F>
    void VisitAny(F&& item)
    {
        if constexpr (std::is_lvalue_reference_v<F&&> && !std::is_const_v<std::remove_reference_t<F>>) {
            Visit(item);
        }
    }

    const RefRemap& remap_;
};

} // namespace detail
} // namespace engine
