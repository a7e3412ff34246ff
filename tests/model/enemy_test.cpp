// Tests of the monster record: spawning set-up, the hit-state name and the hit animation.
#include "model/enemy.h"

#include <vector>

#include <gtest/gtest.h>

namespace ulvo {
namespace {

// Tests Enemy without the engine: the fakes stand in for the game object and its animator, and the
// animator records the states it is told to play. An enemy gets its host first; InitEnemy then
// sets the health, picks up the object and animator, and builds the hit-state name that OnDamage
// later plays.
struct FakeAnimator : EnemyAnimator {
    std::vector<std::string> played;
    void Play(std::string_view state) override { played.emplace_back(state); }
};

struct FakeObject : EnemyObject {
    std::string name;
    FakeAnimator animator;
    bool hasAnimator = true;
    std::string Name() const override { return name; }
    EnemyAnimator* Animator() override { return hasAnimator ? &animator : nullptr; }
};

// The boss flag, not the name, decides which letter is stripped: "MM7M" loses each M for a
// monster, but "M3" keeps its M when flagged as a boss. An empty name leaves two underscores in a
// row.
TEST(EnemyTest, HitStateNameIsBuiltFromTheObjectName) {
    const struct {
        const char* name;
        bool boss;
        const char* expected;
    } cases[] = {{"B12", true, "CR_Boss_12_Damaged"}, {"M3", false, "CR_Monster_3_Damaged"},
                 {"MM7M", false, "CR_Monster_7_Damaged"}, {"B2B", true, "CR_Boss_2_Damaged"},
                 {"M3", true, "CR_Boss_M3_Damaged"}, {"", false, "CR_Monster__Damaged"}};
    for (const auto& c : cases) EXPECT_EQ(Enemy::BuildAttackedClipName(c.name, c.boss), c.expected) << c.name;
}

TEST(EnemyTest, InitEnemySetsHealthFillsObjectAndBuildsTheNameOnce) {
    FakeObject object;
    object.name = "B4";
    Enemy enemy;
    enemy.host = &object;
    enemy.isBoss = true;
    enemy.InitEnemy(BigInteger(1234));
    EXPECT_EQ(enemy.health, BigInteger(1234));
    EXPECT_EQ(enemy.maxHealth, BigInteger(1234));
    EXPECT_EQ(enemy.go, &object);
    EXPECT_EQ(enemy.enemyAnim, &object.animator);
    EXPECT_EQ(enemy.attackedClipName, "CR_Boss_4_Damaged");
    // A second spawn of a renamed object keeps the name already built.
    object.name = "B9";
    // The name is built only while it is empty, so later spawns and names set by a template keep
    // what they have.
    enemy.InitEnemy(BigInteger(5));
    EXPECT_EQ(enemy.attackedClipName, "CR_Boss_4_Damaged");
}

TEST(EnemyTest, TemplateThatNamesItsHitStateKeepsIt) {
    FakeObject object;
    object.name = "M1";
    Enemy enemy;
    enemy.host = &object;
    enemy.attackedClipName = "Ouch";
    enemy.InitEnemy(BigInteger(10));
    enemy.OnDamage();
    EXPECT_EQ(object.animator.played, std::vector<std::string>{"Ouch"});
    // When set, attackedClip takes precedence over attackedClipName.
    enemy.attackedClip = "Hit_Clip";
    enemy.OnDamage();
    EXPECT_EQ(object.animator.played.back(), "Hit_Clip");
}

TEST(EnemyTest, OnDamageWithoutAnimatorDoesNothing) {
    FakeObject object;
    object.hasAnimator = false;
    Enemy enemy;
    enemy.host = &object;
    enemy.InitEnemy(BigInteger(10));
    enemy.OnDamage();
    EXPECT_EQ(enemy.enemyAnim, nullptr);
    Enemy detached;  // no object at all: nothing to fill, nothing to play
    detached.InitEnemy(BigInteger(3));
    detached.OnDamage();
    EXPECT_TRUE(detached.attackedClipName.empty());
}

TEST(EnemyTest, InitEnemyWithoutArgumentParsesTheTexts) {
    Enemy enemy;
    enemy.str_health = "150";
    enemy.str_maxHealth = "200";
    enemy.InitEnemy();
    EXPECT_EQ(enemy.health, BigInteger(150));
    EXPECT_EQ(enemy.maxHealth, BigInteger(200));
    enemy.str_health = "12";
    enemy.str_maxHealth = "lots";
    EXPECT_THROW(enemy.InitEnemy(), BigIntegerParseError);
    // Both texts are parsed before either value is stored: "12" is valid, but the failure of
    // "lots" must not leave health at 12 beside the old maximum.
    EXPECT_EQ(enemy.health, BigInteger(150));  // unchanged by the failed parse
}

}  // namespace
}  // namespace ulvo
