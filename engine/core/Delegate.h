#pragma once

// A callable with identity, so listeners and modifiers can be removed again by
// handing over an equal delegate. Identity:
//   - bound member: (object pointer, member function pointer), compared exactly;
//   - free function: the function pointer;
//   - wrapped callable (lambda, std::function): a token drawn when it is wrapped,
//     so it equals only copies of itself.
// Binding a member stores everything inline (no heap); only wrapped callables
// allocate.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

namespace detail {
inline std::uint64_t NextDelegateToken()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Signature = R(A...);
    using Function = R (*)(A...);

    Delegate() = default;

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(T* obj, R (C::*method)(A...))
    {
        BindMember<C>(static_cast<C*>(obj), method);
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* obj, R (C::*method)(A...) const)
    {
        BindMember<const C>(static_cast<const C*>(obj), method);
    }

    // A bound member that keeps its object alive for as long as any copy of the
    // delegate exists: a modifier owned by the chain it sits on. It equals the
    // plain binding of the same member on the same object, so that binding
    // removes it.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(std::shared_ptr<T> owner, R (C::*method)(A...))
    {
        BindMember<C>(static_cast<C*>(owner.get()), method);
        // Shares the owner's life without pointing at a callable: the call goes through obj_.
        if (kind_ == Kind::Member) callable_ = std::shared_ptr<const std::function<R(A...)>>(std::move(owner), nullptr);
    }

    // Wraps any other callable. Explicit, because the result can only be removed
    // again through a copy of this very delegate.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>)
    explicit Delegate(F&& fn)
    {
        if constexpr (std::is_pointer_v<std::decay_t<F>> &&
                      std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>) {
            // A plain function keeps its pointer as identity.
            if constexpr (std::is_convertible_v<std::decay_t<F>, Function>) {
                *this = FromFunction(fn);
                return;
            }
        }
        std::function<R(A...)> wrapped(std::forward<F>(fn));
        if (!wrapped) {
            return;
        }
        callable_ = std::make_shared<const std::function<R(A...)>>(std::move(wrapped));
        const std::uint64_t token = detail::NextDelegateToken();
        std::memcpy(fn_, &token, sizeof token);
        invoke_ = &CallableStub;
        kind_ = Kind::Callable;
    }

    template <auto Method, class T>
    static Delegate Bind(T* obj)
    {
        return Delegate(obj, Method);
    }

    static Delegate FromFunction(Function fn)
    {
        Delegate d;
        if (fn != nullptr) {
            std::memcpy(d.fn_, &fn, sizeof fn);
            d.invoke_ = &FreeStub;
            d.kind_ = Kind::Free;
        }
        return d;
    }

    // Calling an empty delegate does nothing and yields a default value.
    R operator()(A... args) const
    {
        if (invoke_ == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return invoke_(*this, std::forward<A>(args)...);
    }

    explicit operator bool() const { return kind_ != Kind::Empty; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }

    // The bound object (null for free functions and wrapped callables).
    const void* Target() const { return obj_; }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        if (a.kind_ != b.kind_) {
            return false;
        }
        return a.obj_ == b.obj_ && std::memcmp(a.fn_, b.fn_, sizeof a.fn_) == 0;
    }

private:
    enum class Kind : std::uint8_t { Empty, Member, Free, Callable };
    using Invoker = R (*)(const Delegate&, A&&...);

    // Room for any member function pointer the compiler makes (two words here).
    static constexpr std::size_t kStorage = 2 * sizeof(void*);

    template <class C, class M>
    void BindMember(C* obj, M method)
    {
        static_assert(sizeof(M) <= kStorage, "member function pointer does not fit");
        static_assert(std::is_trivially_copyable_v<M>);
        if (obj == nullptr || method == nullptr) {
            return;
        }
        obj_ = const_cast<void*>(static_cast<const void*>(obj));
        std::memcpy(fn_, &method, sizeof method);
        invoke_ = &MemberStub<C, M>;
        kind_ = Kind::Member;
    }

    template <class C, class M>
    static R MemberStub(const Delegate& d, A&&... args)
    {
        M method{};
        std::memcpy(&method, d.fn_, sizeof method);
        return (static_cast<C*>(d.obj_)->*method)(std::forward<A>(args)...);
    }

    static R FreeStub(const Delegate& d, A&&... args)
    {
        Function fn = nullptr;
        std::memcpy(&fn, d.fn_, sizeof fn);
        return fn(std::forward<A>(args)...);
    }

    static R CallableStub(const Delegate& d, A&&... args)
    {
        return (*d.callable_)(std::forward<A>(args)...);
    }

    void* obj_ = nullptr;
    Invoker invoke_ = nullptr;
    alignas(void*) unsigned char fn_[kStorage] = {};
    std::shared_ptr<const std::function<R(A...)>> callable_;
    Kind kind_ = Kind::Empty;
};

} // namespace engine
