/*
 * Keeps one object's tweens in a list and steps them by the frame delta. Add appends an entry and
 * applies its start value, Update moves it along the curve, and Finish sets the end value and
 * calls back. Ending a tween just marks its entry dead; Update alone erases, after its loop, so
 * indices stay valid while callbacks add or kill tweens.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

float EndValue(const TweenSpec& spec)
{
    // The curve is read at the loop count, so with 3 loops its wrap mode decides the value at 3;
    // endless tweens end at 1.
    return spec.curve.Evaluate(static_cast<float>(spec.loops > 0 ? spec.loops : 1));
}

} // namespace

uint64_t TweenRunner::Add(TweenSpec spec)
{
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{std::move(spec), id, Time::FrameCount(), 0.0f, false});
    const std::size_t index = entries_.size() - 1;
    Entry& e = entries_[index];
    // Written as a negation so that NaN is caught too; such a tween is over before its id is
    // returned.
    if (!(e.spec.duration > 0.0f)) {
        Finish(index);
        return id;
    }
    if (e.spec.apply) {
        const float v = e.spec.curve.Evaluate(0.0f);
        // Copied, since apply may add tweens and so reallocate entries_ while it runs.
        const std::function<void(float)> apply = e.spec.apply;
        detail::Guarded(this, "tween", [&] { apply(v); });
    }
    return id;
}

bool TweenRunner::Has(uint64_t id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

void TweenRunner::Kill(uint64_t id, bool complete)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id && !entries_[i].dead) {
            if (complete) {
                Finish(i);
            } else {
                entries_[i].dead = true;
            }
            return;
        }
    }
}

void TweenRunner::KillAll()
{
    for (Entry& e : entries_) {
        e.dead = true;
    }
}

std::size_t TweenRunner::Count() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void TweenRunner::Finish(std::size_t index)
{
    // Marked before the calls, so a Kill from inside them cannot finish it twice.
    entries_[index].dead = true;
    // Copied out: the callback may start tweens, which can move the list.
    const std::function<void(float)> apply = entries_[index].spec.apply;
    const std::function<void()> done = entries_[index].spec.onComplete;
    const float end = EndValue(entries_[index].spec);
    if (apply) {
        detail::Guarded(this, "tween", [&] { apply(end); });
    }
    if (done) {
        detail::Guarded(this, "tween completion", [&] { done(); });
    }
}

void TweenRunner::Update()
{
    const int64_t frame = Time::FrameCount();
    const float dt = Time::DeltaTime();
    // Tweens started during this loop (by callbacks) wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].startFrame == frame) {
            continue;
        }
        entries_[i].elapsed += dt;
        const TweenSpec& spec = entries_[i].spec;
        // Counts durations: 0.75 s into a 0.5 s tween is 1.5, halfway through the second loop.
        const float u = entries_[i].elapsed / spec.duration;
        if (spec.loops > 0 && u >= static_cast<float>(spec.loops)) {
            Finish(i);
            continue;
        }
        if (spec.apply) {
            const float v = spec.curve.Evaluate(u);
            const std::function<void(float)> apply = spec.apply;
            detail::Guarded(this, "tween", [&] { apply(v); });
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

} // namespace engine
