// The tween helpers game code calls: generic value tweens, moves, scales and shakes of scene objects,
// and stopping the tweens of an object. They use the installed TweenManager.
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

namespace ulvo {

// Every helper returns an empty TweenRef (and logs once) when no TweenManager is installed.
// Transform helpers target the game object, so Kill(object) stops them and destroying it ends them.
class Tween {
public:
    // Drives setter from getter()'s current value to end over duration seconds (float, Vec2, Vec3, Color).
    template <typename T>
    static TweenRef To(Handle<Object> target, std::function<T()> getter, std::function<void(T)> setter, T end,
                       float duration) {
        TweenManager* m = Manager();
        return m ? m->To<T>(target, std::move(getter), std::move(setter), end, duration) : TweenRef{};
    }

    // World position.
    static TweenRef Move(GameObject* object, Vec3 end, float duration);
    static TweenRef MoveX(GameObject* object, float end, float duration);
    static TweenRef MoveY(GameObject* object, float end, float duration);
    // Position relative to the parent.
    static TweenRef MoveLocal(GameObject* object, Vec3 end, float duration);
    static TweenRef Scale(GameObject* object, Vec3 end, float duration);
    static TweenRef Scale(GameObject* object, float end, float duration);
    // Local rotation, degrees about z.
    static TweenRef Rotate(GameObject* object, float endDegrees, float duration);

    // Shakes the local position (or scale) in x and y around its value at the start and ends exactly
    // there; see TweenManager::Shake for the parameters.
    static TweenRef ShakePosition(GameObject* object, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenRef ShakeScale(GameObject* object, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // Ends the tweens of target (a game object's include those of its components); with complete they
    // first jump to their end and run their callbacks. Returns how many ended.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);

private:
    static TweenManager* Manager();
};

}  // namespace ulvo
