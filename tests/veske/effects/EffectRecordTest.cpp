/*
 * Checks the effect records themselves: how the pool lends and takes them back, how a holder keeps
 * its own copies, and how it passes them to a receiver. The pool is static and shared, so the
 * fixture empties it before and after each test. A holder first asks its applyGlobalEffect() hook
 * about a record, and the answer decides whether the receiver gets it. The records stay in the
 * holder after being applied.
 */
#include "veske/effects/EffectHolder.hpp"
#include "veske/effects/EffectPool.hpp"
#include "veske/effects/EffectReceiver.hpp"

#include <gtest/gtest.h>

namespace {

using veske::Effect;
using veske::EffectHolder;
using veske::EffectPool;

// The aliases Pool and Holder below give the tests two suite names while sharing this one fixture.
struct CleanPool : ::testing::Test {
    CleanPool() { EffectPool::clearPools(); }
    ~CleanPool() override { EffectPool::clearPools(); }
};

using Pool = CleanPool;

TEST_F(Pool, HandsOutDefaultsThenTheLastRecordGivenBack) {
    EXPECT_EQ(EffectPool::get(), Effect(0, 0, 1, 0, {}, 0));
    Effect a(3, 1.5), b(4, 2.5);
    EffectPool::release(a);
    EffectPool::release(b);
    // Last in, first out: b was released after a, so it comes back first. After both are taken the
    // pool is empty.
    EXPECT_EQ(EffectPool::get(), b);
    EXPECT_EQ(EffectPool::get(), a);
    EXPECT_EQ(EffectPool::numFreeEffects(), 0u);
}

TEST_F(Pool, ArgumentsGoToTheirFieldsAndDurationIsWhole) {
    Effect e = EffectPool::getInit(7, 0.5, 2.7, 10, Effect::vector(3, 4), 1);
    EXPECT_EQ(e.effectType, 7u);
    EXPECT_EQ(e.modifier, 0.5);
    // The fraction is cut off towards zero: 2.7 becomes 2, and -2.9 becomes -2 rather than -3.
    EXPECT_EQ(e.duration, 2);
    EXPECT_EQ(e.cooldownTime, 10);
    EXPECT_EQ(Effect::toVector(e.modifier2), (platform::PhysVec2{3, 4}));
    EXPECT_EQ(e.objectType, 1);
    EXPECT_EQ(Effect(1, 1, -2.9).duration, -2);
}

TEST_F(Pool, ReleasingAnAppliedEffectReleasesItsRecord) {
    // The wrapper holds an effect and the object index 3. Releasing it returns both to the pool,
    // as the next two gets show.
    auto applied = EffectPool::getAppEffInit(Effect(5, 2), 3, 40);
    applied.releaseToPool();
    EXPECT_FALSE(applied.effect.has_value());
    EXPECT_EQ(EffectPool::get(), Effect(5, 2));
    auto again = EffectPool::getAppEff();
    EXPECT_FALSE(again.effect.has_value());
    EXPECT_EQ(again.affectedObjectIndex, 3) << "a recycled wrapper, reset by getAppEffInit only";
}

using Holder = CleanPool;

TEST_F(Holder, RecordsAreItsOwnCopies) {
    EffectHolder source("source");
    source.addEffect(Effect(2, 1.3, 5));
    source.addEffect(Effect(7, 1, 5));
    auto copy = source.copy("copy");
    // Records are matched by type: the type 2 record takes the new values and the type 7 record
    // stays, so the size is still 2.
    copy->updateEffect(Effect(2, 9, 9));
    EXPECT_EQ(source.effects()[0].modifier, 1.3) << "updating the copy leaves the source alone";
    EXPECT_EQ(copy->effects()[0].modifier, 9);
    EXPECT_EQ(copy->effects().size(), 2u);

    // Setting a record the holder already holds neither loses nor doubles it.
    source.setEffect(source.effects()[1]);
    ASSERT_EQ(source.effects().size(), 1u);
    EXPECT_EQ(source.effects()[0].effectType, 7u);
    source.setEffect(std::nullopt);
    EXPECT_TRUE(source.effects().empty());

    source.destroy();
    source.addEffect(Effect(1));
    EXPECT_TRUE(source.effects().empty()) << "a destroyed holder takes nothing";
}

// Counts what reaches it.
class CountingReceiver : public veske::EffectReceiver {
public:
    using EffectReceiver::EffectReceiver;
    std::vector<unsigned> got;

protected:
    // Records just the type, in order of arrival, so the tests can compare the whole sequence.
    void extendedApplyEffect(const Effect& e, int, std::optional<platform::PhysVec2>) override {
        got.push_back(e.effectType);
    }
};

class GlobalHook : public EffectHolder {
public:
    using EffectHolder::EffectHolder;
    std::vector<unsigned> asked;
    bool let = true;
    // Returning false keeps the effect from the receiver; the test switches this through let.
    bool applyGlobalEffect(const Effect& e, int, std::optional<platform::PhysVec2>) override {
        asked.push_back(e.effectType);
        return let;
    }
};

TEST_F(Holder, AppliesThroughItsHookWhileEnabled) {
    GlobalHook holder("h");
    holder.addPoolEffect(2);
    holder.addPoolEffect(5);
    CountingReceiver receiver("r");

    holder.applyEffects();
    EXPECT_EQ(holder.asked, (std::vector<unsigned>{2, 5})) << "no receiver: only the hook";
    holder.applyEffects(&receiver);
    EXPECT_EQ(receiver.got, (std::vector<unsigned>{2, 5}));
    EXPECT_EQ(holder.effects().size(), 2u) << "the records stay";

    // Two separate ways to stop delivery: the hook refuses first, then the hook agrees again but
    // the holder is disabled. The receiver's count stays at 2 through both.
    holder.let = false;
    holder.applyEffects(&receiver);
    holder.let = true;
    holder.setEffectsEnabled(false);
    holder.applyEffects(&receiver);
    EXPECT_EQ(receiver.got.size(), 2u);

    EffectHolder other("o");
    holder.copyEffectsTo(other);
    EXPECT_EQ(other.effects().size(), 2u) << "a disabled holder still copies";

    receiver.effectsAcceptingEnabled = false;
    receiver.applyEffect(Effect(3));
    receiver.applyEffect(Effect(Effect::IMPULSE, 0, 1, 0, Effect::vector(1, 0)));
    EXPECT_EQ(receiver.got.size(), 2u) << "a receiver that does not accept ignores everything";
}

} // namespace
