/*
 * Keeps tweens in reusable slots and advances them once per frame. Add fills a slot and lists it
 * as active; Step then takes each listed tween through its delay, the reading of its start value,
 * its loops and its final write. Ending a tween only marks it dead, because its own functions may
 * be running at that moment; Step compacts the list afterwards and frees the slots. A TweenRef
 * names a slot by index and generation and its manager by address and serial, so a stale reference
 * finds nothing instead of reaching a newer tween or manager.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace ulvo {
namespace {

TweenManager* g_installed = nullptr;

// Managers alive now, with their serials, so a TweenRef can tell whether its manager still exists.
struct LiveManager {
    TweenManager* manager;
    uint32_t serial;
};
// A function-local static, so the list exists as soon as the first manager is constructed, even
// during static initialisation.
std::vector<LiveManager>& LiveManagers() {
    static std::vector<LiveManager> live;
    return live;
}
uint32_t g_nextSerial = 1;

}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) {
    LiveManagers().push_back({this, serial_});
    if (!g_installed) g_installed = this;
}

TweenManager::~TweenManager() {
    std::erase_if(LiveManagers(), [this](const LiveManager& m) { return m.manager == this; });
    // No other live manager takes over; until Install is called or a new manager is constructed,
    // Installed() returns null.
    if (g_installed == this) g_installed = nullptr;
}

TweenManager* TweenManager::Installed() { return g_installed; }

// Stores the pointer without taking ownership. Null uninstalls the current manager, whose existing
// tweens still run if it is stepped.
void TweenManager::Install(TweenManager* manager) { g_installed = manager; }

TweenRef TweenManager::Add(TweenSetup setup) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // The generation survives the reset below and grows with each reuse. A reference made for
    // generation 1 of a slot no longer matches once the slot holds generation 2.
    const uint32_t generation = r.generation + 1;
    r = Record{};
    r.generation = generation;
    r.alive = true;
    // Index 0 stands for no target: such a tween is never ended by a destroyed object, nor found
    // by Kill(target).
    r.hasTarget = setup.target.Id().index != 0;
    r.target = setup.target.Id();
    // The host defaults to the target itself; a component's host becomes its game object, so
    // killing by either one finds the tween.
    r.host = r.target;
    if (auto* component = dynamic_cast<Component*>(setup.target.Get()); component && component->gameObject())
        r.host = component->gameObject()->Id();
    r.count = setup.count;
    r.snaps = setup.snaps;
    r.duration = std::max(0.0f, setup.duration);
    std::copy(setup.end, setup.end + 4, r.end);
    r.read = std::move(setup.read);
    r.write = std::move(setup.write);
    active_.push_back(index);
    ++aliveCount_;
    return TweenRef(this, serial_, index, generation);
}

// Builds the setup as To does, but leaves the end at zero, since a shake finishes on its start
// value. The leg count is vibrato times duration, cut to a whole number: 10 per second over 1.25 s
// gives 12 legs. The small addend keeps a product just under a whole number from losing a leg.
TweenRef TweenManager::Shake(Handle<Object> target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                             float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    using Traits = TweenValueTraits<Vec3>;
    TweenSetup setup;
    setup.target = target;
    setup.count = Traits::kCount;
    setup.duration = duration;
    setup.read = [get = std::move(getter)](float* out) { Traits::Store(get(), out); };
    setup.write = [set = std::move(setter)](const float* in) { set(Traits::Load(in)); };
    TweenRef ref = Add(std::move(setup));
    // Add has just filled this slot and nothing has stepped it yet, so the index can be used
    // without Find.
    Record& r = records_[ref.index_];
    r.isShake = true;
    r.ease = Ease::Linear;
    r.shake.strength = strength;
    r.shake.randomness = randomness;
    r.shake.fadeOut = fadeOut;
    // Whole direction changes that fit in the duration; at least one out and one back.
    r.shake.segments = std::max(2, static_cast<int>(std::max(0, vibrato) * r.duration + 1e-4f));
    return ref;
}

// The alive test matters as well as the generation: a dead slot keeps its generation until Add
// reuses it.
TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

bool TweenManager::TargetAlive(const Record& r) const {
    // A component's handle is emptied together with its game object's, so the target alone decides.
    return !r.hasTarget || ObjectTable::Resolve(r.target) != nullptr;
}

bool TweenManager::Matches(const Record& r, ObjectId id) const {
    return r.hasTarget && (r.target == id || r.host == id);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    int killed = 0;
    // Callbacks run by complete may add tweens; those are new and stay.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed access, because a callback that adds a tween may reallocate active_. The first n
        // entries stay in place, as only Compact removes any.
        const uint32_t index = active_[i];
        Record& r = records_[index];
        if (!r.alive || !Matches(r, id)) continue;
        ++killed;
        // With a destroyed target the setter must not run, so even a completing kill just marks
        // the tween dead.
        if (complete && TargetAlive(r)) {
            Finish(index, true);
        } else {
            r.alive = false;
            --aliveCount_;
            dirty_ = true;
        }
    }
    return killed;
}

void TweenManager::KillAll() {
    // No user function runs in this loop, so active_ cannot change under it.
    for (uint32_t index : active_) {
        Record& r = records_[index];
        if (!r.alive) continue;
        r.alive = false;
        --aliveCount_;
    }
    dirty_ = true;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    const ObjectId id = target->Id();
    for (uint32_t index : active_) {
        const Record& r = records_[index];
        // The target is checked too, since a tween whose object is gone stays marked alive until
        // the next step notices.
        if (r.alive && Matches(r, id) && TargetAlive(r)) return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const { return aliveCount_; }

void TweenManager::FrameUpdate() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Step(float scaledSeconds, float unscaledSeconds) {
    stepping_ = true;
    // Tweens started by callbacks during this step wait for the next one.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = active_[i];
        // An earlier tween's callback may have ended this one during the same step.
        if (records_[index].alive) StepOne(index, scaledSeconds, unscaledSeconds);
    }
    stepping_ = false;
    if (dirty_) Compact();
}

// Advances one tween. The record reference stays valid while user functions run: the deque does
// not move its elements when it grows at the end, and slots are released only by Compact.
void TweenManager::StepOne(uint32_t index, float scaled, float unscaled) {
    Record& r = records_[index];
    if (!TargetAlive(r)) {
        r.alive = false;
        --aliveCount_;
        dirty_ = true;
        return;
    }
    float dt = r.unscaled ? unscaled : scaled;
    if (r.delay > 0) {
        r.delay -= dt;
        if (r.delay > 0) return;
        // The part of the frame left after the delay counts as play time: a delay of 0.3 and a
        // frame of 0.5 leave 0.2.
        dt = -r.delay;
        r.delay = 0;
    }
    if (!r.started) {
        Begin(r);
        // The getter may have killed its own tween.
        if (!r.alive) return;
    }
    r.elapsed += dt;
    // One long frame can finish several loops. With a duration of 1 and three loops, an elapsed
    // time of 2.5 completes two and plays the third at 0.5.
    for (;;) {
        if (r.duration > 0 && r.elapsed < r.duration) {
            Apply(r, r.elapsed / r.duration);
            return;
        }
        ++r.loopsDone;
        if (r.loops >= 0 && r.loopsDone >= r.loops) {
            Finish(index, true);
            return;
        }
        if (r.loopType == LoopType::Yoyo) r.backwards = !r.backwards;
        // Makes the next loop of a shake draw fresh legs, beginning again at zero offset.
        r.shake.leg = -1;
        if (r.duration <= 0) {
            // An endless loop of no length makes one turn per frame.
            r.elapsed = 0;
            Apply(r, 1);
            return;
        }
        r.elapsed -= r.duration;
    }
}

void TweenManager::Begin(Record& r) {
    r.started = true;
    r.read(r.start);
}

void TweenManager::Apply(Record& r, float progress) {
    if (r.isShake) {
        ApplyShake(r, progress);
        return;
    }
    // A backward leg runs the same curve in reverse time. With OutQuad, progress 0.75 backwards
    // evaluates at 0.25 and gives 0.4375, the same value as on the way out.
    const float eased = Evaluate(r.ease, r.backwards ? 1 - progress : progress);
    float values[4];
    for (int i = 0; i < r.count; ++i) values[i] = r.start[i] + (r.end[i] - r.start[i]) * eased;
    Write(r, values);
}

// Splits progress into a leg and a fraction of it: with 10 legs, progress 0.37 is position 3.7, so
// leg 3 at 0.7. Legs that a long frame skipped are still generated, as each starts where the one
// before ended.
void TweenManager::ApplyShake(Record& r, float progress) {
    const int legs = r.shake.segments;
    const float position = progress * legs;
    // Progress 1 would give an index one past the end; the limit keeps it at the end of the last
    // leg.
    const int leg = std::min(static_cast<int>(position), legs - 1);
    while (r.shake.leg < leg) NextShakeLeg(r);
    const float f = position - leg;
    float values[4];
    std::copy(r.start, r.start + 4, values);
    // Only x and y are offset; z keeps its start value.
    for (int i = 0; i < 2; ++i) values[i] += r.shake.from[i] + (r.shake.to[i] - r.shake.from[i]) * f;
    Write(r, values);
}

void TweenManager::NextShakeLeg(Record& r) {
    ShakeState& s = r.shake;
    ++s.leg;
    s.from[0] = s.leg == 0 ? 0 : s.to[0];
    s.from[1] = s.leg == 0 ? 0 : s.to[1];
    // The last leg heads for zero offset, which brings the value back to its start.
    if (s.leg >= s.segments - 1) {
        s.to[0] = s.to[1] = 0;
        return;
    }
    // Each leg heads roughly back the way the last one came, turned by up to randomness degrees.
    s.angle = s.leg == 0 ? Random::Range(0.0f, 360.0f) : s.angle + 180 + Random::Range(-s.randomness, s.randomness);
    // With 5 segments, legs 0 to 3 reach 1, 0.75, 0.5 and 0.25 of the strength. The divisor is at
    // least 1, because Shake makes at least two segments.
    const float fade = s.fadeOut ? 1 - static_cast<float>(s.leg) / static_cast<float>(s.segments - 1) : 1;
    const float radians = s.angle * std::numbers::pi_v<float> / 180;
    s.to[0] = std::cos(radians) * s.strength * fade;
    s.to[1] = std::sin(radians) * s.strength * fade;
}

// Only the first count floats hold values; the matching setter reads no more. Rounding affects
// just what is written, so progress stays smooth underneath.
void TweenManager::Write(Record& r, const float* values) {
    if (r.snapping && r.snaps) {
        float rounded[4];
        for (int i = 0; i < r.count; ++i) rounded[i] = std::round(values[i]);
        r.write(rounded);
        return;
    }
    r.write(values);
}

void TweenManager::Finish(uint32_t index, bool runCallback) {
    Record& r = records_[index];
    // A tween completed during its delay has no start value yet, and a shake or an even yoyo needs
    // one to end on.
    if (!r.started) {
        Begin(r);
        if (!r.alive) return;
    }
    // A shake, and a yoyo of an even number of loops, end where they began.
    const bool endsAtStart = r.isShake || (r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0);
    Write(r, endsAtStart ? r.start : r.end);
    if (!r.alive) return;  // its own setter killed it
    // Marked dead before the callback, so that a Kill or Complete from inside it neither counts
    // the tween twice nor finishes it again.
    r.alive = false;
    --aliveCount_;
    dirty_ = true;
    if (runCallback && r.onComplete) {
        // Moved out first: the callback may add tweens, or kill this target, while it runs.
        std::function<void()> callback = std::move(r.onComplete);
        r.onComplete = nullptr;
        callback();
    }
}

// Clears the functions so that whatever they captured is let go now, not when the slot is next
// used.
void TweenManager::Release(uint32_t index) {
    Record& r = records_[index];
    r.read = nullptr;
    r.write = nullptr;
    r.onComplete = nullptr;
    free_.push_back(index);
}

void TweenManager::Compact() {
    // Only between steps: a record's functions may be running while a step is under way.
    dirty_ = false;
    // Moves survivors forward in place, keeping creation order: slots 4, 7, 9 with 7 ended become
    // 4, 9, and 7 goes to the free list.
    size_t kept = 0;
    for (uint32_t index : active_) {
        if (records_[index].alive) active_[kept++] = index;
        else Release(index);
    }
    active_.resize(kept);
}

// TweenRef -------------------------------------------------------------------------------------------

TweenManager* TweenRef::Manager() const {
    // The stored pointer is compared, not dereferenced, until a live entry matches. The serial
    // tells apart a new manager built at the address of an old one.
    if (!manager_) return nullptr;
    for (const LiveManager& m : LiveManagers())
        if (m.manager == manager_ && m.serial == serial_) return manager_;
    return nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_); r && !r->isShake) r->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetSnapping(bool snapping) {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_)) r->snapping = snapping;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    // Ignored once the tween has started, since its start value has already been read.
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_); r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_)) {
            // Zero becomes one loop, and any negative count means endless.
            r->loops = count < 0 ? -1 : std::max(1, count);
            r->loopType = type;
        }
    return *this;
}

TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_)) r->unscaled = unscaled;
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

void TweenRef::Kill() {
    if (TweenManager* m = Manager())
        if (auto* r = m->Find(index_, generation_)) {
            r->alive = false;
            --m->aliveCount_;
            m->dirty_ = true;
        }
}

// Finishes through the same path as a normal end, so an endless tween completed here does run its
// callback.
void TweenRef::Complete() {
    TweenManager* m = Manager();
    if (!m) return;
    auto* r = m->Find(index_, generation_);
    if (!r) return;
    // The setter would touch a destroyed object, so the tween ends silently instead.
    if (!m->TargetAlive(*r)) {
        Kill();
        return;
    }
    m->Finish(index_, true);
}

bool TweenRef::IsActive() const {
    TweenManager* m = Manager();
    if (!m) return false;
    const auto* r = m->Find(index_, generation_);
    // Checks the target as well, so the answer turns false as soon as the object is destroyed,
    // before the next step.
    return r && m->TargetAlive(*r);
}

}  // namespace ulvo
