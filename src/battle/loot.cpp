// Coins and diamonds: bursting, lying, flying to the counters and paying on arrival.
#include <algorithm>
#include <climits>
#include <optional>

#include "battle/coin.h"
#include "battle/coin_cluster.h"
#include "battle/coin_raycaster.h"
#include "battle/diamond.h"
#include "battle/diamond_cluster.h"
#include "battle/game_manager.h"
#include "persistence/ledger.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/task/wait_cache.h"
#include "platform/tween/tween.h"
#include "ui/audio/audio_manager.h"
#include "ui/helpers.h"
#include "ui/in_game_ui_top.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(Coin)
ULVO_REGISTER_COMPONENT(Coin_Raycaster)
ULVO_REGISTER_COMPONENT(CoinCluster)
ULVO_REGISTER_COMPONENT(Diamond)
ULVO_REGISTER_COMPONENT(DiamondCluster)

void Coin::DescribeFields(FieldList<Coin>& f) {
    f("rb", &Coin::rb);
    f("col", &Coin::col);
    f("raycaster", &Coin::raycaster);
}

void Coin_Raycaster::DescribeFields(FieldList<Coin_Raycaster>& f) { f("mainCoin", &Coin_Raycaster::mainCoin); }

void CoinCluster::DescribeFields(FieldList<CoinCluster>& f) {
    f("radius", &CoinCluster::radius);
    f("force", &CoinCluster::force);
    f("delay", &CoinCluster::delay);
    f("coins", &CoinCluster::coins);
    f("autoDestroy", &CoinCluster::autoDestroy);
}

void Diamond::DescribeFields(FieldList<Diamond>& f) {
    f("rb", &Diamond::rb);
    f("col", &Diamond::col);
}

void DiamondCluster::DescribeFields(FieldList<DiamondCluster>& f) {
    f("diamondList", &DiamondCluster::diamondList);
    f("autoDestroy", &DiamondCluster::autoDestroy);
}

namespace {

// Null until the manager exists and its profile is loaded. The pointer leads into the manager's
// own optional, so callers use it at once and don't keep it.
PlayerProfile* Profile() {
    GameManager* game = GameManager::Instance();
    return game && game->playerData ? &*game->playerData : nullptr;
}

// The upgrade prices follow the gold, in the purchase mode in force.
void RefreshPricesForGold() {
    // The profile keeps gold as text, so it is parsed for each refresh.
    if (PlayerProfile* profile = Profile()) UIManager::RefreshPricesForGold(BigInteger::Parse(profile->money));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Coins

void Coin::AddExplosionForce(float radius, float force, Vec2 point) {
    // Some coins get no extra lift and the others a random one up to 0.6, so a burst doesn't rise
    // as one block.
    const float upwards = Random::Range(0, 2) == 0 ? 0.0f : Random::Range(0.0f, 0.6f);
    Helpers::AddExplosionForce(rb.Get(), force, point, radius, upwards, ForceMode2D::Force);
}

// Counts each coin once, however often this is called. A coin that has paid has already lowered
// inFlight_, so the call from OnDestroy finds the flag unchanged and doesn't lower it again.
void Coin::SetInFlight(bool inFlight) {
    if (inFlight == countedInFlight_) return;
    countedInFlight_ = inFlight;
    inFlight_ += inFlight ? 1 : -1;
}

// A coin removed before it paid is no longer on its way.
void Coin::OnDestroy() { SetInFlight(false); }

// The coin counts as on its way from here, while it still lies on the ground, and not just from
// the start of its flight.
void Coin::AddMoney(const BigInteger& money, int miliseconds, Vec2 target) {
    SetInFlight(true);
    StartTask(ie_AddMoney(money, miliseconds, target));
}

// The amount is taken by value because the task outlives the call, and with it the caller's
// reference. Amount and target are also stored before the wait, so that a tap during it can pay
// the same sum to the same place.
Task Coin::ie_AddMoney(BigInteger money, int miliseconds, Vec2 target) {
    moneyAdded = money;
    pos = target;
    co_await WaitCache::Seconds(static_cast<float>(miliseconds) / 1000.0f);
    // A tap during the wait has already started the paying flight through ForceAddMoney; going on
    // would start a second one.
    if (tapped) co_return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::COIN_PICKUP);
    LeavePhysics();
    FlyAndPay(target, money);
}

// The tap's way to the same payment, without the wait. The flag lets only the first tap through.
void Coin::ForceAddMoney() {
    if (tapped) return;
    tapped = true;
    LeavePhysics();
    FlyAndPay(pos, moneyAdded);
}

// From here the tween alone moves the coin, so the body and the collider go. The finder's object
// is switched off too, as the coin needs no more taps.
void Coin::LeavePhysics() {
    if (Rigidbody2D* body = rb.Get()) Destroy(body);
    if (Collider2D* collider = col.Get()) Destroy(collider);
    if (Coin_Raycaster* finder = raycaster.Get()) finder->gameObject()->SetActive(false);
}

// The gold is paid when the flight ends, not when it starts. The handle lets the callback find out
// whether the coin still exists, and the amount is copied into it, so paying needs nothing from
// the coin.
void Coin::FlyAndPay(Vec2 target, BigInteger amount) {
    Handle<Coin> self = this;
    // The target has only two coordinates; the coin keeps its own depth.
    const float z = transform().position().z;
    Tween::Kill(gameObject());
    Tween::Move(gameObject(), {target.x, target.y, z}, FLIGHT_SECONDS).OnComplete([self, amount] {
        // Cleared before the payment, so that whatever AddGold sets off no longer sees this coin
        // as on its way.
        if (Coin* coin = self.Get()) coin->SetInFlight(false);
        Ledger::AddGold(amount);
        // The handle is asked again, since the coin may have gone while the gold was being added.
        if (Coin* coin = self.Get()) coin->gameObject()->SetActive(false);
    });
}

void Coin_Raycaster::ForceAddCoin() {
    Coin* coin = mainCoin.Get();
    if (!coin) return;
    coin->ForceAddMoney();
    gameObject()->SetActive(false);
}

// Every coin carries the full amount passed in, not a share of it: five coins given 10 pay 50
// together. They all fly to the counter position read once at the start.
void CoinCluster::Init(Vec2 explosionBase, const BigInteger& money) {
    const Vec2 target = InGameUI_Top::GetCoinPosition();
    for (const Handle<Coin>& handle : coins) {
        Coin* coin = handle.Get();
        if (!coin) continue;
        coin->AddExplosionForce(radius, force, explosionBase);
        // The delay is in seconds and the wait in milliseconds: a delay of 0.5 gives waits between
        // 500 and 1000, so the coins leave one after another.
        const int ms = static_cast<int>(Random::Range(delay, 2 * delay) * 1000.0f);
        coin->AddMoney(money, ms, target);
    }
    AutoDestroy* remover = autoDestroy.Get();
    if (!remover) remover = gameObject()->AddComponent<AutoDestroy>();
    // The lifetime covers the longest wait, twice the delay, plus four seconds for the flight. A
    // delay of 0.5 gives 5000 milliseconds. Lengthening the waits or the flight means checking
    // this sum.
    remover->Init(static_cast<int>(2 * delay * 1000 + 4000), RefreshPricesForGold);
}

// ---------------------------------------------------------------------------------------------
// Diamonds

void Diamond::AddDiamond(bool pays) {
    // Unlike a coin, a diamond sets off at once. With pays false the flight is only for show and
    // the ledger is left alone.
    tapped = true;
    if (Rigidbody2D* body = rb.Get()) Destroy(body);
    if (Collider2D* collider = col.Get()) Destroy(collider);
    Handle<Diamond> self = this;
    Tween::Move(gameObject(), TARGET, Coin::FLIGHT_SECONDS).OnComplete([self, pays] {
        // One call for each diamond, so the size of the cluster's list decides how many are paid.
        if (pays) Ledger::AddDiamond();
        if (Diamond* d = self.Get()) d->gameObject()->SetActive(false);
    });
}

// Text that is no number counts as 0. The value is clamped before it is narrowed, so 3000000000
// becomes 2147483647 instead of wrapping to a negative count.
int32_t Diamond::Count(std::string_view text) {
    const std::optional<BigInteger> parsed = BigInteger::TryParse(text);
    if (!parsed) return 0;
    return static_cast<int32_t>(std::clamp(*parsed, BigInteger(INT32_MIN), BigInteger(INT32_MAX)).ToInt64());
}

void DiamondCluster::Init(bool pays) {
    for (const Handle<Diamond>& handle : diamondList)
        if (Diamond* d = handle.Get()) d->AddDiamond(pays);
    AutoDestroy* remover = autoDestroy.Get();
    if (!remover) remover = gameObject()->AddComponent<AutoDestroy>();
    // A fixed three seconds is enough to plan with here, as no diamond waits before flying. No
    // prices follow from diamonds, so no callback is given.
    remover->Init(3000, nullptr);
}

}  // namespace ulvo
