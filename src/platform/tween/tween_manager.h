// Runs every tween of the program: values driven from their current state to an end over a duration.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object.h"
#include "platform/core/vector_math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_ref.h"

namespace ulvo {

// How a tweened value type is spread over up to four floats.
template <typename T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int kCount = 1;
    static constexpr bool kSnaps = true;
    static void Store(float v, float* out) { out[0] = v; }
    static float Load(const float* in) { return in[0]; }
};
template <>
struct TweenValueTraits<Vec2> {
    static constexpr int kCount = 2;
    static constexpr bool kSnaps = true;
    static void Store(Vec2 v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vec2 Load(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static constexpr int kCount = 3;
    static constexpr bool kSnaps = true;
    static void Store(Vec3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vec3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr int kCount = 4;
    static constexpr bool kSnaps = false;
    static void Store(Color v, float* out) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
    static Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// A frame system: add it to the frame loop, which steps it after Update and the tasks. Tweens advance
// by Time::deltaTime() (or the unscaled frame time). Each tween may name a target object; once that
// object (or, for a component, its game object) is destroyed the tween ends silently, without its
// callback, and its getter and setter are never called again. Getters and setters must therefore
// touch only their target. Main thread only.
class TweenManager final : public FrameSystem {
public:
    // The first manager constructed installs itself when none is installed.
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the static Tween helpers use; null when none.
    static TweenManager* Installed();
    static void Install(TweenManager* manager);

    // Drives setter from getter()'s value (read when the tween starts) to end over duration seconds,
    // with the default ease-out. T is float, Vec2, Vec3 or Color.
    template <typename T>
    TweenRef To(Handle<Object> target, std::function<T()> getter, std::function<void(T)> setter, T end,
                float duration) {
        using Traits = TweenValueTraits<T>;
        TweenSetup setup;
        setup.target = target;
        setup.count = Traits::kCount;
        setup.snaps = Traits::kSnaps;
        setup.duration = duration;
        Traits::Store(end, setup.end);
        setup.read = [get = std::move(getter)](float* out) { Traits::Store(get(), out); };
        setup.write = [set = std::move(setter)](const float* in) { set(Traits::Load(in)); };
        return Add(std::move(setup));
    }

    // Shakes a Vec3 around its value at the start: duration seconds, offsets of up to strength units
    // in x and y, about vibrato direction changes per second, each new direction turned from the
    // opposite of the last by up to randomness degrees either way; with fadeOut the offsets shrink
    // linearly to nothing. It ends exactly on the start value.
    TweenRef Shake(Handle<Object> target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                   float duration, float strength, int vibrato, float randomness, bool fadeOut);

    // Ends every tween whose target is this object, or a component of it when it is a game object.
    // With complete, each first jumps to its end and runs its callback. Returns how many ended.
    int Kill(const Object* target, bool complete = false);
    // Ends every tween without callbacks.
    void KillAll();
    // True while a tween on the object (or a component of it) runs.
    bool IsTweening(const Object* target) const;
    // Tweens that have not ended yet.
    size_t ActiveCount() const;

    void FrameUpdate() override;
    // Advances every tween by the given frame times in seconds (FrameUpdate passes the clocks').
    void Step(float scaledSeconds, float unscaledSeconds);

private:
    friend class TweenRef;

    struct TweenSetup {
        Handle<Object> target;
        std::function<void(float*)> read;
        std::function<void(const float*)> write;
        float end[4] = {};
        int count = 1;
        bool snaps = true;
        float duration = 0;
    };

    struct ShakeState {
        float strength = 0;
        float randomness = 0;
        int segments = 0;  // legs of the shake, the last one returning to the start
        int leg = -1;      // leg being played
        float angle = 0;   // direction of the last leg's end, degrees
        float from[2] = {};
        float to[2] = {};
        bool fadeOut = true;
    };

    struct Record {
        uint32_t generation = 0;
        bool alive = false;
        bool started = false;
        bool hasTarget = false;
        bool snapping = false;
        bool snaps = true;
        bool unscaled = false;
        bool backwards = false;  // yoyo leg
        bool isShake = false;
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        int count = 1;
        int loops = 1;
        int loopsDone = 0;
        ObjectId target;
        ObjectId host;  // the target's game object, for kill-by-object
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        float start[4] = {};
        float end[4] = {};
        ShakeState shake;
        std::function<void(float*)> read;
        std::function<void(const float*)> write;
        std::function<void()> onComplete;
    };

    TweenRef Add(TweenSetup setup);
    Record* Find(uint32_t index, uint32_t generation);
    bool TargetAlive(const Record& r) const;
    bool Matches(const Record& r, ObjectId id) const;
    void StepOne(uint32_t index, float scaled, float unscaled);
    void Begin(Record& r);
    void Apply(Record& r, float progress);
    void ApplyShake(Record& r, float progress);
    void NextShakeLeg(Record& r);
    void Write(Record& r, const float* values);
    // Writes the final value and ends the tween; runs the callback when asked.
    void Finish(uint32_t index, bool runCallback);
    void Release(uint32_t index);
    void Compact();

    uint32_t serial_;
    std::deque<Record> records_;    // a deque, so records stay put while callbacks add tweens
    std::vector<uint32_t> active_;  // indices of live records, in creation order
    std::vector<uint32_t> free_;
    size_t aliveCount_ = 0;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace ulvo
