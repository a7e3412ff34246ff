// One coin of a burst: it lies on the battlefield, then flies to the gold counter and pays.
#pragma once

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {

class Coin_Raycaster;

class Coin : public Component {
    ULVO_COMPONENT(Coin)
public:
    Handle<Rigidbody2D> rb;
    Handle<Collider2D> col;
    Handle<Coin_Raycaster> raycaster;
    bool tapped = false;
    BigInteger moneyAdded;
    Vec2 pos;

    static void DescribeFields(FieldList<Coin>& fields);

    // The burst's push: upward bend 0 or, half of the time, a random 0..0.6.
    void AddExplosionForce(float radius, float force, Vec2 point);
    // Waits miliseconds, then (unless tapped meanwhile) flies to target and pays money.
    void AddMoney(const BigInteger& money, int miliseconds, Vec2 target);
    // A tap: flies to its target at once and pays.
    void ForceAddMoney();

    // Seconds a collected coin takes to reach the counter.
    static constexpr float FLIGHT_SECONDS = 0.7f;
    // Coins that have not paid yet, across all bursts.
    static int InFlight() { return inFlight_; }

protected:
    void OnDestroy() override;

private:
    // Counts this coin as waiting to pay (once), or as done.
    void SetInFlight(bool inFlight);
    Task ie_AddMoney(BigInteger money, int miliseconds, Vec2 target);
    void LeavePhysics();
    void FlyAndPay(Vec2 target, BigInteger amount);
    bool countedInFlight_ = false;
    static inline int inFlight_ = 0;
};

}  // namespace ulvo
