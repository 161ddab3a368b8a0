/*
 * Pins down the rules a Signal keeps for its listeners: who counts as the same listener, in which
 * order they are called, and what happens when the list changes while a dispatch is running.
 * Listeners write short tags to a log, and the tests compare the whole log, so a wrong order shows
 * as well as a missing or extra call. The last test covers the owning handles, which disconnect
 * when they are destroyed or cleared and may outlive the signal.
 */
#include "platform/signals/Signal.hpp"
#include "platform/signals/Connection.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Connection;
using platform::ConnectionBag;
using platform::ScopedConnection;
using platform::Signal;

using Log = std::vector<std::string>;

// Appends to its own copy, so the caller's name stays as it was: tag("a", 1) gives "a1".
std::string tag(std::string name, int v) {
    return name += std::to_string(v);
}

// Two methods of the same signature on one object, to show that the key of a listener is the
// object and the method together. The log is borrowed and has to live as long as calls can arrive.
struct Listener {
    Log* log;
    std::string name;
    void onValue(int v) { log->push_back(tag(name, v)); }
    void other(int v) { log->push_back(tag(name + "other", v)); }
};

// A free function has no object to carry the log, so the test sets this pointer before it
// dispatches.
Log* gFreeLog = nullptr;
void freeListener(int v) {
    gFreeLog->push_back(tag("free", v));
}

TEST(Signal, KeyedListenersAddedTwiceAreCalledOnce) {
    Log log;
    gFreeLog = &log;
    Listener a{&log, "a"};
    Signal<int> sig;

    Connection first = sig.add(&a, &Listener::onValue);
    Connection second = sig.add(&a, &Listener::onValue);
    sig.addOnce(&a, &Listener::onValue); // already there: no second, one-shot copy
    sig.add(&a, &Listener::other);       // another method of the same object is another listener
    sig.add(&freeListener);
    sig.add(&freeListener);
    // Adding a known key hands back a connection to the entry already there, not a new one.
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(sig.has(&a, &Listener::onValue));

    sig.dispatch(1);
    sig.dispatch(2);
    EXPECT_EQ(log, (Log{"a1", "aother1", "free1", "a2", "aother2", "free2"}));

    // Removing by key takes the single entry; adding again works.
    EXPECT_TRUE(sig.remove(&a, &Listener::onValue));
    EXPECT_FALSE(sig.remove(&a, &Listener::onValue));
    // Removal by key also ends the connections handed out for that entry.
    EXPECT_FALSE(first.connected());
    EXPECT_TRUE(sig.remove(&freeListener));
    log.clear();
    sig.dispatch(3);
    EXPECT_EQ(log, (Log{"aother3"}));
    // An entry added again goes to the end of the order, so a4 now follows aother4, although a's
    // onValue was called first at the start.
    sig.add(&a, &Listener::onValue);
    log.clear();
    sig.dispatch(4);
    EXPECT_EQ(log, (Log{"aother4", "a4"}));
}

TEST(Signal, LambdasHaveNoIdentityAndAreToldApartByConnection) {
    Log log;
    Signal<int> sig;
    auto fn = [&log](int v) { log.push_back(tag("l", v)); };
    Connection c1 = sig.add(fn);
    Connection c2 = sig.add(fn);
    // Both were made from the same lambda, yet each add makes its own entry: the first dispatch
    // logs l1 twice, and after c1 is removed the second logs l2 once.
    EXPECT_FALSE(c1 == c2);
    sig.dispatch(1);
    EXPECT_TRUE(sig.remove(c1));
    EXPECT_FALSE(sig.remove(c1));
    EXPECT_TRUE(c2.connected());
    sig.dispatch(2);
    EXPECT_EQ(log, (Log{"l1", "l1", "l2"}));
}

// Three listeners a, b, c added in that order; b does something to the signal while it runs.
struct Owner {
    Signal<int> sig;
};

// One change made from inside b. The owner comes by reference to its pointer so that inB can
// destroy it; the two logs are the calls expected from the dispatch in which the change happens
// and from the next one.
struct MutationCase {
    const char* name;
    std::function<void(std::unique_ptr<Owner>&, Connection& self, Connection& c, Log& log)> inB;
    Log firstDispatch;
    Log secondDispatch; // empty when the owner is gone
};

class SignalMutationDuringDispatch : public ::testing::TestWithParam<MutationCase> {};

TEST_P(SignalMutationDuringDispatch, UsesTheSnapshotAndSkipsRemovedListeners) {
    const MutationCase& param = GetParam();
    Log log;
    auto owner = std::make_unique<Owner>();
    // Declared ahead of the listeners because b captures them by reference; both are filled in
    // before the first dispatch runs b.
    Connection bConn, cConn;
    bool acted = false;
    // A captured string makes each listener's callable heap-allocated, so that a listener freed
    // too early shows under the address sanitizer.
    const std::string pad(64, '.');
    owner->sig.add([&log, pad](int) { log.push_back("a"); });
    bConn = owner->sig.add([&, pad](int) {
        log.push_back("b");
        // The change is made once only. The flag is set before inB runs, so neither a nested
        // dispatch nor the second one can repeat it; otherwise AddsAnother would add a further
        // listener each time b is called.
        if (!acted) {
            acted = true;
            param.inB(owner, bConn, cConn, log);
        }
    });
    cConn = owner->sig.add([&log, pad](int) { log.push_back("c"); });

    owner->sig.dispatch(0);
    EXPECT_EQ(log, param.firstDispatch);
    log.clear();
    // DestroysTheOwner leaves a null pointer here, and the log then stays empty.
    if (owner) {
        owner->sig.dispatch(0);
    }
    EXPECT_EQ(log, param.secondDispatch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalMutationDuringDispatch,
    ::testing::Values(
        MutationCase{"RemovesItself",
                     [](auto&, Connection& self, Connection&, Log&) { self.disconnect(); },
                     {"a", "b", "c"},
                     {"a", "c"}},
        MutationCase{"RemovesOneNotYetCalled",
                     [](auto& o, Connection&, Connection& c, Log&) { EXPECT_TRUE(o->sig.remove(c)); },
                     {"a", "b"},
                     {"a", "b"}},
        MutationCase{"AddsAnother",
                     [](auto& o, Connection&, Connection&, Log& log) {
                         // The new listener is not in the snapshot of the running dispatch, so d
                         // is first called by the next one. Here log refers to the test's own log,
                         // so the capture stays valid after inB returns.
                         o->sig.add([&log](int) { log.push_back("d"); });
                     },
                     {"a", "b", "c"},
                     {"a", "b", "c", "d"}},
        MutationCase{"RemovesAll",
                     [](auto& o, Connection&, Connection&, Log&) { o->sig.removeAll(); },
                     {"a", "b"},
                     {}},
        MutationCase{
            "DestroysTheOwner", [](auto& o, Connection&, Connection&, Log&) { o.reset(); }, {"a", "b"}, {}},
        MutationCase{"DispatchesAgainInside",
                     [](auto& o, Connection& self, Connection&, Log&) {
                         // The outer dispatch calls a and b; b leaves the list, and the inner
                         // dispatch calls a and c; then the outer one goes on with c. That gives
                         // a, b, a, c, c.
                         self.disconnect();
                         o->sig.dispatch(0);
                     },
                     {"a", "b", "a", "c", "c"},
                     {"a", "c"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Signal, AddOnceFiresOnceEvenWhenItDispatchesAgain) {
    Signal<int> sig;
    std::vector<int> seen;
    Connection once = sig.addOnce([&](int v) {
        seen.push_back(v);
        sig.dispatch(v + 100); // already off the list: must not call itself again
    });
    Log log;
    Listener a{&log, "a"};
    sig.addOnce(&a, &Listener::onValue);

    EXPECT_TRUE(once.connected());
    // The lambda gets 1 and dispatches 101, which uses up the keyed one-shot. Back in the outer
    // dispatch that entry is already gone and is skipped, so there is no a1, and dispatch(2) finds
    // an empty list.
    sig.dispatch(1);
    sig.dispatch(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(log, (Log{"a101"})); // the inner dispatch reached the keyed one-shot first
    EXPECT_FALSE(once.connected());
    EXPECT_FALSE(sig.hasListeners());
}

TEST(Signal, ScopedConnectionsDisconnectWhenTheyGo) {
    int calls = 0;
    auto sig = std::make_unique<Signal<>>();
    {
        ScopedConnection scoped = sig->add([&] { ++calls; });
        sig->dispatch();
        // The move hands the connection over without breaking it, so the second dispatch still
        // counts. The end of the block disconnects it, and the third adds nothing.
        ScopedConnection moved = std::move(scoped);
        EXPECT_FALSE(scoped.connected());
        EXPECT_TRUE(moved.connected());
        sig->dispatch();
    }
    sig->dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(sig->hasListeners());

    ConnectionBag bag;
    bag += sig->add([&] { ++calls; });
    bag += sig->add([&] { ++calls; });
    sig->dispatch();
    bag.clear();
    sig->dispatch();
    EXPECT_EQ(calls, 4);

    // Outliving the signal is harmless.
    ScopedConnection late = sig->add([&] { ++calls; });
    bag += sig->add([&] { ++calls; });
    // The signal goes first; late and the bag are destroyed at the end of the test and must cope
    // with a signal that no longer exists.
    sig.reset();
    EXPECT_FALSE(late.connected());
}

} // namespace
