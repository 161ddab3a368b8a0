#include "platform/state/RunState.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& destroyed() {
    static std::vector<std::string> names;
    return names;
}

template <int N> struct Named {
    std::string name = "block" + std::to_string(N);
    ~Named() { destroyed().push_back(name); }
};

// A block whose making makes another block first: that one must outlive it.
struct Dependent {
    Named<9>& before = platform::RunState::current().get<Named<9>>();
    ~Dependent() {
        // What it was made over is still there while it goes.
        destroyed().push_back(before.name == "block9" ? "dependent" : "dependent without block9");
    }
};

struct Counter {
    int value = 0;
};

TEST(RunState, BlocksStartValueInitialisedAndAreMadeOnce) {
    platform::RunState store;
    EXPECT_EQ(store.find<Counter>(), nullptr);
    store.get<Counter>().value = 4;
    EXPECT_EQ(store.get<Counter>().value, 4);
    EXPECT_EQ(store.find<Counter>(), &store.get<Counter>());
    EXPECT_EQ(store.blockCount(), 1u);
}

TEST(RunState, EndDestroysTheLatestMadeFirstAndTheNextRunStartsFromNothing) {
    destroyed().clear();
    platform::RunState store;
    platform::RunState::Scope scope(store);
    platform::RunState::current().get<Named<1>>();
    platform::RunState::current().get<Named<2>>();
    platform::RunState::current().get<Dependent>();
    platform::RunState::current().get<Counter>().value = 7;
    store.end();
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"dependent", "block9", "block2", "block1"}));
    EXPECT_EQ(store.blockCount(), 0u);
    EXPECT_EQ(store.get<Counter>().value, 0);
}

// A service held by reference (as the HTTP client is by the tracker's analytics) may be made after
// the block of its holder, and must still be there while the holder goes.
struct Holder {
    Named<5>* service = nullptr;
    ~Holder() {
        destroyed().push_back(service != nullptr && service->name == "block5" ? "holder" : "holder alone");
    }
};

TEST(RunState, ALastingBlockMadeLaterOutlivesTheOlderBlocksThatHoldIt) {
    destroyed().clear();
    platform::RunState store;
    store.get<Named<1>>();
    store.get<Holder>().service = &store.getLasting<Named<5>>();
    store.get<Named<2>>();
    EXPECT_EQ(&store.getLasting<Named<5>>(), store.find<Named<5>>());
    store.end();
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"block2", "holder", "block1", "block5"}));
}

TEST(RunState, AScopeInstallsAStoreAndPutsThePreviousBack) {
    platform::RunState& outer = platform::RunState::current();
    outer.get<Counter>().value = 1;
    {
        platform::RunState own;
        platform::RunState::Scope scope(own);
        EXPECT_EQ(&platform::RunState::current(), &own);
        EXPECT_EQ(platform::RunState::current().get<Counter>().value, 0);
        platform::RunState::current().get<Counter>().value = 2;
    }
    EXPECT_EQ(&platform::RunState::current(), &outer);
    EXPECT_EQ(outer.get<Counter>().value, 1);
}

// A block whose destructor looks up a block that goes after it in the same end.
struct LooksUpLater {
    ~LooksUpLater() { seen = platform::RunState::current().find<Counter>(); }
    static inline Counter* seen = nullptr;
};

TEST(RunState, ALookupNeverGivesABlockOfAnotherStoreOrOneThatWent) {
    platform::RunState first;
    platform::RunState second;
    first.get<Counter>().value = 1;
    second.get<Counter>().value = 2;
    // Each store its own block, however the lookups alternate.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first.find<Counter>()->value, 1);
        EXPECT_EQ(second.find<Counter>()->value, 2);
    }
    first.end();
    EXPECT_EQ(first.find<Counter>(), nullptr);
    EXPECT_EQ(second.find<Counter>()->value, 2);
    EXPECT_EQ(first.get<Counter>().value, 0);

    // Found while the store ends, gone by the end of it.
    platform::RunState::Scope scope(second);
    second.get<LooksUpLater>();
    second.end();
    EXPECT_NE(LooksUpLater::seen, nullptr);
    EXPECT_EQ(second.find<Counter>(), nullptr);
}

struct Scale {
    static constexpr platform::RunValue<double, struct ScaleTag, 1.5> value{};
    static constexpr platform::RunValue<std::function<int(int)>, struct TwiceTag> twice{};
};

TEST(RunState, ARunValueStartsEachRunAtItsInitialValue) {
    platform::RunState store;
    platform::RunState::Scope scope(store);
    EXPECT_DOUBLE_EQ(Scale::value, 1.5);
    Scale::value = 3.0;
    EXPECT_DOUBLE_EQ(Scale::value * 2, 6.0);
    store.end();
    EXPECT_DOUBLE_EQ(Scale::value, 1.5);
}

TEST(RunState, ACopyOfARunValueKeepsTheValueItWasMadeFrom) {
    platform::RunState store;
    platform::RunState::Scope scope(store);
    EXPECT_FALSE(Scale::twice);
    Scale::twice = [](int v) { return 2 * v; };
    auto saved = Scale::twice;
    Scale::twice = [](int v) { return 3 * v; };
    EXPECT_EQ(Scale::twice(5), 15);
    EXPECT_EQ(saved(5), 10);
    Scale::twice = saved;
    EXPECT_EQ(Scale::twice(5), 10);
    Scale::twice = nullptr;
    EXPECT_FALSE(Scale::twice);
}

} // namespace
