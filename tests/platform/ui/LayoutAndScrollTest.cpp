/*
 * Checks how children are placed by a layout and how a scrolling container answers touches and
 * time. The layout test works out positions by hand from sizes, gap and alignment. The scroll
 * tests share ScrollScene and feed it touches and frames in turn, since the speed at release
 * depends on both. They then read the scroll position, and ask the stage what lies under a point
 * to see what the container covers or cuts off.
 */
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/ScrollContainer.hpp"
#include "platform/ui/VerticalLayout.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Phase = TouchInput::Phase;

TEST(LayoutGroup, VerticalLayoutWithGapAndAlignment) {
    auto layout = std::make_shared<VerticalLayout>();
    // A negative gap makes neighbours overlap: the column is 20 - 5 + 30 = 45 high, and as wide as
    // its widest child, 100.
    layout->gap = -5;
    layout->horizontalAlign = HorizontalAlign::Center;
    layout->verticalAlign = VerticalAlign::Middle;
    auto group = std::make_shared<LayoutGroup>(layout);
    auto a = std::make_shared<Quad>(100, 20);
    auto b = std::make_shared<Quad>(60, 30);
    b->setPivot(30, 15); // placed by its bounds, not its origin
    group->addChild(a);
    group->addChild(b);
    EXPECT_DOUBLE_EQ(group->height(), 45);
    EXPECT_DOUBLE_EQ(group->width(), 100);
    // Centred in 100, the 60 wide quad leaves 20 on each side. It begins 5 above the bottom of a,
    // at 15.
    EXPECT_DOUBLE_EQ(b->getBounds(group.get()).x, 20);
    EXPECT_DOUBLE_EQ(b->getBounds(group.get()).y, 15);

    // The spare 55 is split in two, so a starts at 27.5 and b 15 further down, at 42.5.
    group->setHeight(100); // room: the column sits in the middle
    EXPECT_DOUBLE_EQ(a->y(), 27.5);
    EXPECT_DOUBLE_EQ(b->getBounds(group.get()).y, 42.5);
    // Removing a child places the rest again without a request: b alone is 30 high, so it starts
    // at (100 - 30) / 2 = 35.
    group->removeChild(a);
    EXPECT_DOUBLE_EQ(b->getBounds(group.get()).y, 35);
    // Items that change size are placed again on request.
    group->addChildAt(a, 0);
    // The column is now 40 - 5 + 30 = 65 high and starts at 17.5; b follows 35 below that.
    a->readjustSize(100, 40);
    group->readjustLayout();
    EXPECT_DOUBLE_EQ(b->getBounds(group.get()).y, 17.5 + 35);
}

namespace {
// Five rows of 50 make 250 points of content behind a viewport of 100. The container stands at
// (10, 10), so a stage y becomes content y by taking off 10 and adding the scroll position.
struct ScrollScene {
    StagePtr stage = Stage::create(300, 300);
    ScrollContainerPtr scroll = std::make_shared<ScrollContainer>(100, 100);
    LayoutGroupPtr rows = std::make_shared<LayoutGroup>(std::make_shared<VerticalLayout>());
    std::vector<std::shared_ptr<Quad>> items;
    ScrollScene() {
        scroll->setPosition(10, 10);
        for (int i = 0; i < 5; ++i) {
            auto q = std::make_shared<Quad>(100, 50);
            q->setName("row" + std::to_string(i));
            items.push_back(q);
            rows->addChild(q);
        }
        scroll->addChild(rows);
        stage->addChild(scroll);
    }
    void frame() { stage->advanceTime(1.0 / 60); }
};
} // namespace

TEST(ScrollContainer, DragScrollsAndCoversTheContentUntilTheTouchEnds) {
    ScrollScene s;
    EXPECT_DOUBLE_EQ(s.scroll->maxVerticalScrollPosition(), 150);
    // Stage y 90 is content y 80, inside row 1, which covers 50 to 100.
    EXPECT_EQ(s.stage->hitTestPoint(50, 90), s.items[1].get());
    EXPECT_EQ(s.stage->hitTestPoint(50, 150), s.stage.get()); // rows below the viewport are cut

    // A row follows its touch; when the touch ends it asks the stage what is under the finger.
    std::vector<std::string> underFingerAtEnd;
    s.items[1]->addEventListener(Event::TOUCH, [&](Event& e) {
        if (const Touch* t = static_cast<TouchEvent&>(e).getTouch(s.items[1].get(), TouchPhase::Ended)) {
            DisplayObject* o = s.stage->hitTestPoint(t->globalX(), t->globalY());
            underFingerAtEnd.push_back(o ? o->name() : "none");
        }
    });
    s.scroll->setName("scroll");

    // A small wobble is a tap, not a drag.
    s.stage->touch(1, Phase::Down, 50, 90);
    s.stage->touch(1, Phase::Move, 50, 85);
    EXPECT_FALSE(s.scroll->isDragging());
    s.stage->touch(1, Phase::Up, 50, 85);
    EXPECT_EQ(underFingerAtEnd, (std::vector<std::string>{"row1"}));

    underFingerAtEnd.clear();
    s.stage->touch(1, Phase::Down, 50, 90);
    // The 5 points moved above stayed a tap, while these 10 start a drag. They are used up by
    // that: scrolling counts from 80, so the move to 40 scrolls by 40 and not by 50.
    s.stage->touch(1, Phase::Move, 50, 80); // past the threshold: dragging from here
    s.frame();
    s.stage->touch(1, Phase::Move, 50, 40);
    EXPECT_TRUE(s.scroll->isDragging());
    EXPECT_DOUBLE_EQ(s.scroll->verticalScrollPosition(), 40);
    // During a drag the container itself answers the hit test in place of its rows. It still does
    // so while the row hears that its touch ended, which is why the row finds "scroll" and not a
    // row.
    EXPECT_EQ(s.stage->hitTestPoint(50, 40), s.scroll.get());
    s.stage->touch(1, Phase::Up, 50, 40);
    EXPECT_EQ(underFingerAtEnd, (std::vector<std::string>{"scroll"}));
    // Scrolled content: row 2 starts at content y 100, now at stage y 10 + 100 - 40.
    EXPECT_DOUBLE_EQ(s.items[2]->localToGlobal({0, 0}).y, 70);
    // Stage y 75 is content y 75 - 10 + 40 = 105, so row 2 answers, and rows can be hit again
    // after the release.
    EXPECT_EQ(s.stage->hitTestPoint(50, 75), s.items[2].get());
    EXPECT_EQ(s.scroll->getBounds(s.stage.get()), (Rectangle{10, 10, 100, 100}));
}

TEST(ScrollContainer, InertiaCoastsSlowsDownAndStaysInRange) {
    ScrollScene s;
    s.stage->touch(1, Phase::Down, 50, 100);
    s.stage->touch(1, Phase::Move, 50, 90);
    // One frame passes between moves, which gives the finger a steady speed of 10 points a frame.
    // The move from 100 to 90 only starts the drag; the four after it scroll by 40.
    for (int y = 80; y >= 50; y -= 10) {
        s.frame();
        s.stage->touch(1, Phase::Move, 50, y);
    }
    s.stage->touch(1, Phase::Up, 50, 50);
    double released = s.scroll->verticalScrollPosition();
    EXPECT_DOUBLE_EQ(released, 40);
    s.frame();
    double afterOne = s.scroll->verticalScrollPosition() - released;
    EXPECT_GT(afterOne, 5); // about 10 points a frame at release
    for (int i = 0; i < 30; ++i) {
        s.frame();
    }
    // Compares a single frame's travel about half a second later with that of the first frame
    // after release.
    double later = s.scroll->verticalScrollPosition();
    s.frame();
    EXPECT_LT(s.scroll->verticalScrollPosition() - later, afterOne);
    for (int i = 0; i < 600; ++i) {
        s.frame();
    }
    EXPECT_FALSE(s.scroll->isScrolling());
    EXPECT_LE(s.scroll->verticalScrollPosition(), 150);

    // Fewer rows: the position comes back into range on re-layout.
    s.rows->removeChildren(2);
    s.scroll->readjustLayout();
    EXPECT_DOUBLE_EQ(s.scroll->maxVerticalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(s.scroll->verticalScrollPosition(), 0);
}
