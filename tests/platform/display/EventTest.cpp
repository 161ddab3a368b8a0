#include "platform/display/EnterFrameEvent.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

#include "DisplayTestSupport.hpp"

#include <string>
#include <vector>

using namespace platform;

namespace {
// Any custom type bubbles the same way; the display list knows no event names of the layers above.
constexpr const char* kCustomEvent = "custom";

struct Tree {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> mid = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
    Tree() {
        root->setName("root");
        mid->setName("mid");
        leaf->setName("leaf");
        root->addChild(mid);
        mid->addChild(leaf);
    }
};

struct Counter {
    int calls = 0;
    void on(Event&) { ++calls; }
};
} // namespace

TEST(Events, BubbleWithTargetsAndStopPropagation) {
    Tree t;
    std::vector<std::string> log;
    auto record = [&log](const std::string& tag) {
        return [&log, tag](Event& e) {
            log.push_back(tag + ":" + e.targetAs<DisplayObject>()->name() + "/" +
                          e.currentTargetAs<DisplayObject>()->name() + "/" + e.data().get("k").asString());
        };
    };
    t.leaf->addEventListener(Event::TRIGGERED, record("leaf"));
    t.mid->addEventListener(Event::TRIGGERED, record("mid"));
    t.root->addEventListener(Event::TRIGGERED, record("root"));
    t.leaf->dispatchEventWith(Event::TRIGGERED, true, Value::object({{"k", "v"}}));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:leaf/leaf/v", "mid:leaf/mid/v", "root:leaf/root/v"}));

    log.clear();
    auto stopper = t.mid->addEventListener(Event::TRIGGERED, [](Event& e) { e.stopPropagation(); });
    t.mid->addEventListener(Event::TRIGGERED, record("mid2")); // same object: still runs
    t.leaf->dispatchEventWith(Event::TRIGGERED, true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:leaf/leaf/", "mid:leaf/mid/", "mid2:leaf/mid/"}));

    log.clear();
    stopper.disconnect();
    t.mid->addEventListener(Event::TRIGGERED, [](Event& e) { e.stopImmediatePropagation(); });
    t.leaf->dispatchEventWith(Event::TRIGGERED, true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:leaf/leaf/", "mid:leaf/mid/", "mid2:leaf/mid/"}));
    // A non-bubbling event stays on its target.
    log.clear();
    t.leaf->dispatchEventWith(Event::TRIGGERED, false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:leaf/leaf/"}));
}

TEST(Events, TreeChangesDuringDispatchUseTheCopiedPath) {
    Tree t;
    std::vector<std::string> log;
    // The leaf takes itself out and disposes its old parent; the event still reaches the parents it
    // had, and nothing dangles.
    Sprite* mid = t.mid.get();
    t.leaf->addEventListener(kCustomEvent, [&log, &t, mid](Event&) {
        log.push_back("leaf");
        t.leaf->removeFromParent();
        mid->removeFromParent(true);
    });
    t.mid->addEventListener(kCustomEvent, [&](Event&) { log.push_back("mid"); });
    t.root->addEventListener(kCustomEvent, [&](Event&) { log.push_back("root"); });
    std::weak_ptr<Sprite> midRef = t.mid;
    t.mid.reset(); // only the tree held it
    t.leaf->dispatchEventWith(kCustomEvent, true);
    // The disposed parent lost its listeners; the root still hears it.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "root"}));
    EXPECT_TRUE(midRef.expired());
    EXPECT_EQ(t.leaf->parent(), nullptr);
}

TEST(Events, KeyedListenersAreAddedOnceAndRemovedByKey) {
    Sprite s;
    Counter c;
    s.addEventListener(Event::CHANGE, &c, &Counter::on);
    s.addEventListener(Event::CHANGE, &c, &Counter::on);
    s.dispatchEventWith(Event::CHANGE);
    EXPECT_EQ(c.calls, 1);
    EXPECT_TRUE(s.hasEventListener(Event::CHANGE, &c, &Counter::on));
    EXPECT_TRUE(s.removeEventListener(Event::CHANGE, &c, &Counter::on));
    s.dispatchEventWith(Event::CHANGE);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(s.hasEventListener(Event::CHANGE));
}

TEST(Events, AListenerRemovedDuringDispatchIsNotCalledAndAddedOnesWait) {
    Sprite s;
    std::vector<int> log;
    Connection second;
    s.addEventListener(Event::CHANGE, [&](Event&) {
        log.push_back(1);
        second.disconnect();
        s.addEventListener(Event::CHANGE, [&](Event&) { log.push_back(3); });
    });
    second = s.addEventListener(Event::CHANGE, [&](Event&) { log.push_back(2); });
    s.dispatchEventWith(Event::CHANGE);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(Events, AnObjectMayDisposeAndDropItselfInItsListener) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    bool parentHeard = false;
    parent->addEventListener(Event::TRIGGERED, [&](Event&) { parentHeard = true; });
    std::weak_ptr<Sprite> weak = child;
    Sprite* raw = child.get();
    child->addEventListener(Event::TRIGGERED, [raw](Event&) { raw->removeFromParent(true); });
    child.reset();
    raw->dispatchEventWith(Event::TRIGGERED, true);
    EXPECT_TRUE(parentHeard);
    EXPECT_TRUE(weak.expired());
}

namespace {
// A stage with a branch of plain containers and leaves: stage > a > (a1 > a1x, a2), b.
struct FrameTree {
    std::shared_ptr<Stage> stage = Stage::create(100, 100);
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a1 = std::make_shared<Sprite>();
    std::shared_ptr<Quad> a1x = std::make_shared<Quad>(1, 1);
    std::shared_ptr<Quad> a2 = std::make_shared<Quad>(1, 1);
    std::shared_ptr<Quad> b = std::make_shared<Quad>(1, 1);
    std::vector<std::string> log;
    FrameTree() {
        stage->setName("stage");
        a->setName("a");
        a1->setName("a1");
        a1x->setName("a1x");
        a2->setName("a2");
        b->setName("b");
        a1->addChild(a1x);
        a->addChild(a1);
        a->addChild(a2);
        stage->addChild(a);
        stage->addChild(b);
    }
    Connection listen(DisplayObject& o, std::function<void()> also = {}) {
        return o.addEventListener(Event::ENTER_FRAME, [this, &o, also](Event& e) {
            log.push_back(o.name() + "@" + std::to_string(static_cast<EnterFrameEvent&>(e).passedTime()));
            if (also) {
                also();
            }
        });
    }
    std::vector<std::string> frame(double seconds = 1) {
        log.clear();
        stage->advanceTime(seconds);
        return log;
    }
};

std::string at1(const std::string& name) {
    return name + "@" + std::to_string(1.0);
}
} // namespace

TEST(EnterFrame, ReachesTheListenersParentsFirstInDrawingOrder) {
    FrameTree t;
    EXPECT_TRUE(t.frame().empty());
    // Listeners are added in an order unlike the tree's; the tree's order holds.
    t.listen(*t.b);
    t.listen(*t.a1x);
    t.listen(*t.stage);
    t.listen(*t.a);
    t.listen(*t.a2);
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("stage"), at1("a"), at1("a1x"), at1("a2"), at1("b")}));
    t.a->swapChildren(t.a1.get(), t.a2.get());
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("stage"), at1("a"), at1("a2"), at1("a1x"), at1("b")}));
}

TEST(EnterFrame, TheSetOfListenersIsTakenWhenTheFrameStarts) {
    FrameTree t;
    auto late = std::make_shared<Quad>(1, 1);
    late->setName("late");
    Connection bListener;
    // a's listener, in this order: adds a listening object after itself, takes a2 (listening) out
    // of the tree, makes a1x start listening and stops b's listener.
    t.listen(*t.a, [&] {
        if (!late->parent()) {
            t.listen(*late);
            t.a->addChild(late);
            t.a2->removeFromParent();
            t.listen(*t.a1x);
            bListener.disconnect();
        }
    });
    t.listen(*t.a2);
    bListener = t.listen(*t.b);
    // Removed during the frame: still heard this one. Added or starting to listen: next frame.
    // A listener removed before its turn is not called.
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a"), at1("a2")}));
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a"), at1("a1x"), at1("late")}));
}

TEST(EnterFrame, FollowsObjectsMovedRemovedAndDisposed) {
    FrameTree t;
    auto off = std::make_shared<Sprite>();
    off->setName("off");
    t.listen(*t.a1x);
    t.listen(*t.a2);
    t.listen(*off);
    // A listening object off the stage is not reached, nor its listening children.
    off->addChild(t.a1);
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a2")}));
    t.b->removeFromParent();
    t.stage->addChild(off);
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a2"), at1("off"), at1("a1x")}));
    // Moving a subtree within the stage carries its listeners along.
    t.a->addChildAt(t.a1, 0);
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a1x"), at1("a2"), at1("off")}));
    // Disposing drops the listeners; removing every listener of a type counts as well.
    t.a2->dispose();
    off->removeEventListeners(Event::ENTER_FRAME);
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a1x")}));
    t.a1x->removeEventListeners();
    EXPECT_TRUE(t.frame().empty());
    // A second listener on one object: both run, and the object stays listed until the last goes.
    auto first = t.listen(*t.a1x);
    t.listen(*t.a1x);
    first.disconnect();
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a1x")}));
}

TEST(EnterFrame, AnObjectMayDisposeAndDropItselfInItsListener) {
    FrameTree t;
    std::weak_ptr<Quad> weak = t.a2;
    Quad* raw = t.a2.get();
    t.listen(*t.a2, [raw] { raw->removeFromParent(true); });
    t.listen(*t.b);
    t.a2.reset();
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("a2"), at1("b")}));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(t.frame(), (std::vector<std::string>{at1("b")}));
}
