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
