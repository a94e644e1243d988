/*
 * Turns moves, scalings and fades into TweenSpecs whose apply function writes one property of the
 * target, and hands them to the TweenRunner on the target's object. Each starter goes through Run,
 * which finds or adds that runner and returns a handle made of a runner reference and an id.
 * Nothing is stepped here: the runner evaluates the curve and calls apply, and IsActive and Kill
 * look the id up in it again.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Not clamped, so a curve value of 1.3 between 0 and 10 gives 13: the overshoot of a pop.
Vector3 Blend(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

} // namespace

TweenHandle Tween::Run(GameObject& owner, TweenSpec spec)
{
    if (owner.IsPrototype()) {
        Log::Error("Tween on \"{}\": a template cannot run tweens", owner.name);
        return {};
    }
    TweenRunner* runner = owner.GetComponent<TweenRunner>();
    // A runner already marked for destruction would take a new tween down with it, so a fresh one
    // is added beside it.
    if (runner == nullptr || runner->IsDestroyRequested()) {
        runner = owner.AddComponent<TweenRunner>();
    }
    // Add applies the start value, and for a duration not above 0 also finishes the tween, before
    // the handle exists.
    const uint64_t id = runner->Add(std::move(spec));
    return TweenHandle{Ref<TweenRunner>(runner), id};
}

TweenHandle Tween::Move(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                        std::function<void()> onComplete, int loops)
{
    // The lambda keeps a Ref and asks it again at each step, so a target destroyed meanwhile is
    // skipped instead of written to.
    Ref<Transform> t(&target);
    return Run(target.gameObject(), TweenSpec{duration, curve, loops,
                                              [t, from, to](float p) {
                                                  if (Transform* tr = t.Get()) tr->SetPosition(Blend(from, to, p));
                                              },
                                              std::move(onComplete)});
}

TweenHandle Tween::LocalMove(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                             std::function<void()> onComplete, int loops)
{
    Ref<Transform> t(&target);
    return Run(target.gameObject(), TweenSpec{duration, curve, loops,
                                              [t, from, to](float p) {
                                                  if (Transform* tr = t.Get()) tr->SetLocalPosition(Blend(from, to, p));
                                              },
                                              std::move(onComplete)});
}

TweenHandle Tween::Scale(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                         std::function<void()> onComplete, int loops)
{
    Ref<Transform> t(&target);
    return Run(target.gameObject(), TweenSpec{duration, curve, loops,
                                              [t, from, to](float p) {
                                                  if (Transform* tr = t.Get()) tr->SetLocalScale(Blend(from, to, p));
                                              },
                                              std::move(onComplete)});
}

TweenHandle Tween::Fade(Graphic& target, Color from, Color to, float duration, const Curve& curve,
                        std::function<void()> onComplete, int loops)
{
    Ref<Graphic> g(&target);
    return Run(target.gameObject(), TweenSpec{duration, curve, loops,
                                              [g, from, to](float p) {
                                                  if (Graphic* gr = g.Get()) gr->SetColor(Color::LerpUnclamped(from, to, p));
                                              },
                                              std::move(onComplete)});
}

bool Tween::IsActive(const TweenHandle& handle)
{
    const TweenRunner* runner = handle.runner.Get();
    return runner != nullptr && runner->Has(handle.id);
}

void Tween::Kill(const TweenHandle& handle, bool complete)
{
    if (TweenRunner* runner = handle.runner.Get()) {
        runner->Kill(handle.id, complete);
    }
}

void Tween::KillAll(GameObject& target)
{
    // More than one runner can be present, since Run adds a second while the first awaits
    // destruction.
    for (TweenRunner* runner : target.GetComponents<TweenRunner>()) {
        runner->KillAll();
    }
}

} // namespace engine
