/*
 * Checks the confirmation dialog and its price variant on a 720 x 480 stage: how a tap becomes an
 * answer, what happens to the dialog afterwards, and where its parts lie. In the answering test a
 * dialog is built, staged and tapped; its signal then delivers yes or no with the caller's params
 * while it is still shown, after which it leaves the stage and is disposed. The layout tests build
 * dialogs without staging them and read positions directly.
 */
#include "veske/display/UiTestPackage.hpp"

#include "veske/display/ConfirmationDialog.hpp"
#include "veske/display/PurchaseDialog.hpp"

#include <gtest/gtest.h>

#include <optional>

using platform::TouchInput;
using platform::Value;
using veske::ConfirmationDialog;
using veske::PurchaseDialog;

namespace {

using Phase = TouchInput::Phase;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::ensureAssets();
        stage = platform::Stage::create(720, 480);
    }
    platform::DisplayObjectPtr image(const char* name) {
        return std::make_shared<platform::Image>(uitest::tex(name));
    }
    // Down and up share touch id 0 and the same point, so the pair counts as one tap.
    void tap(double x, double y) {
        stage->touch(0, Phase::Down, x, y);
        stage->touch(0, Phase::Up, x, y);
    }
    // The result is handed to tap() as a stage position, so measure an object while it is on the
    // stage.
    static platform::Point centreOf(const platform::DisplayObject& o) {
        auto r = o.getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    platform::StagePtr stage;
};

TEST_F(DialogTest, EveryWayOfAnsweringGivesOneAnswerWithTheCallersParams) {
    enum class Tap { Yes, No, Barrier, Price };
    struct Case {
        std::string name;
        bool price;
        bool yesEnabled;
        bool withParams;
        std::vector<Tap> taps;
        std::vector<bool> answers;
    };
    // Fields are name, price dialog or plain, yes enabled, params given, taps and expected
    // answers. An empty answer list means the dialog must stay open. In the case with two taps,
    // the second must add nothing, so {Yes, Barrier} gives just {true}.
    const std::vector<Case> cases = {
        {"yes", false, true, true, {Tap::Yes}, {true}},
        {"no", false, true, true, {Tap::No}, {false}},
        {"beside the box", true, true, true, {Tap::Barrier}, {false}},
        {"yes, then the barrier at once", false, true, true, {Tap::Yes, Tap::Barrier}, {true}},
        {"yes disabled: its place is barrier", false, false, true, {Tap::Yes}, {false}},
        {"the price takes no touch and passes it to the box", true, true, true, {Tap::Price}, {}},
        {"no params", false, true, false, {Tap::No}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without params the default Value() is passed, and the handler below expects to receive
        // null for it.
        Value params =
            c.withParams ? platform::makeParams({{"hasEnoughCash", true}, {"price", 250}}) : Value();
        std::shared_ptr<ConfirmationDialog> dialog;
        if (c.price) {
            dialog = ConfirmationDialog::create<PurchaseDialog>(
                platform::Point{360, 240}, 250, image("ico_coin"), image("btn_ico_okay"),
                image("btn_ico_cancel"), c.yesEnabled, params);
        } else {
            dialog = ConfirmationDialog::create(platform::Point{360, 240}, image("btn_ico_okay"),
                                                image("btn_ico_cancel"), c.yesEnabled, params);
        }
        stage->addChild(dialog);
        std::vector<bool> answers;
        // The lambda captures the dialog pointer by reference. A captured copy would make the
        // dialog own itself through its own signal for as long as the listener stays registered.
        dialog->onAnswerChosen_Sig.add([&](bool yes, const Value& p) {
            answers.push_back(yes);
            EXPECT_TRUE(p.strictEquals(c.withParams ? params : Value::null()));
            EXPECT_TRUE(p.isObject() || p.isNull());
            EXPECT_EQ(dialog->parent(), stage.get()) << "still shown while the answer goes out";
        });
        // Positions are taken before the first tap, because an answer takes the dialog off the
        // stage and a later tap still needs its coordinates.
        auto yesAt = centreOf(*dialog->yesBtn());
        auto noAt = centreOf(*dialog->noBtn());
        // Filled just for a PurchaseDialog. The one case that taps the price also asks for that
        // dialog, so the dereference below has a value; a new Price case must set the price flag
        // too.
        std::optional<platform::Point> priceAt;
        if (auto* p = dynamic_cast<PurchaseDialog*>(dialog.get())) {
            priceAt = centreOf(*p->priceRow());
        }
        for (Tap t : c.taps) {
            switch (t) {
            case Tap::Yes:
                tap(yesAt.x, yesAt.y);
                break;
            case Tap::No:
                tap(noAt.x, noAt.y);
                break;
            case Tap::Barrier:
                // A corner point, well clear of a box centred on (360, 240).
                tap(20, 20);
                break;
            case Tap::Price:
                tap(priceAt->x, priceAt->y);
                break;
            }
        }
        EXPECT_EQ(answers, c.answers);
        // An answered dialog has removed and disposed itself. One without an answer is still
        // staged and must be taken down here, or it would lie on the stage during the next case.
        if (!c.answers.empty()) {
            EXPECT_EQ(dialog->parent(), nullptr);
            EXPECT_TRUE(dialog->disposed());
            EXPECT_EQ(dialog->onAnswerChosen_Sig.numListeners(), 0u);
        } else {
            dialog->removeFromParent(true);
        }
    }
}

TEST_F(DialogTest, ADialogNeverAddedIsNotDisposedByItsAnswerButItsButtonsAreOff) {
    auto dialog =
        ConfirmationDialog::create(platform::Point{0, 0}, image("btn_ico_okay"), image("btn_ico_cancel"));
    int answers = 0;
    dialog->onAnswerChosen_Sig.add([&](bool, const Value&) { ++answers; });
    // Holds the callback itself and calls it twice without a touch, so the second call reaches the
    // dialog even though the first has disabled the buttons. The count must still stay at 1.
    auto callback = dialog->noBtn()->releaseCallback();
    callback("", Value());
    callback("", Value());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(dialog->disposed());
    EXPECT_FALSE(dialog->noBtn()->enabled());
    EXPECT_FALSE(dialog->yesBtn()->enabled());
    EXPECT_FALSE(dialog->noBtn()->releaseEventDispatchEnabled);
}

TEST_F(DialogTest, ThePricePromptGrowsWithThePriceAndHangsItsButtonsFromTheBox) {
    struct Case {
        int price;
        bool yesEnabled;
        double boxWidth;
    };
    // Icon 24 wide, digits 12 wide each, round buttons 40 x 40, box 10 + 16 + 10 + 15 = 51 high.
    for (const auto& c : {Case{3000, true, 10 + 24 + 7 + 48 + 10}, Case{5, true, 10 + 24 + 7 + 12 + 10},
                          Case{250, false, 10 + 24 + 7 + 36 + 10}}) {
        SCOPED_TRACE(c.price);
        auto dialog = ConfirmationDialog::create<PurchaseDialog>(platform::Point{360, 240}, c.price,
                                                                 image("ico_coin"), image("btn_ico_okay"),
                                                                 image("btn_ico_cancel"), c.yesEnabled);
        ASSERT_TRUE(dialog->box());
        EXPECT_EQ(dialog->box()->imageWidth(), c.boxWidth);
        EXPECT_EQ(dialog->box()->imageHeight(), 51);
        // Halves are whole numbers: 99 / 2 gives 49, so the layer sits at x 311, and a height of
        // 51 gives 25, so y is 215.
        int half = int(c.boxWidth) / 2;
        EXPECT_EQ(dialog->graphicLayer()->x(), 360 - half);
        EXPECT_EQ(dialog->graphicLayer()->y(), 240 - 25);
        // Left margin 10, icon 24 and gap 7 put the digits at 41.
        EXPECT_EQ(dialog->priceRow()->x(), 41);
        EXPECT_EQ(dialog->currencyIcon()->x(), 10);
        const auto& no = *dialog->noBtn();
        const auto& yes = *dialog->yesBtn();
        EXPECT_EQ(no.y() + no.height() / 2, 51) << "button middles on the box's lower edge";
        EXPECT_EQ(yes.y(), no.y());
        // The buttons leave 20 between them about the box's middle. For 3000 the no button ends at
        // 39 and the yes button starts at 59.
        EXPECT_EQ(no.x() + no.width(), half - 10);
        EXPECT_EQ(yes.x(), half + 10);
        // A disabled yes is hidden but keeps its place, so the position checks above hold for it
        // as well.
        EXPECT_EQ(yes.visible(), c.yesEnabled);
        EXPECT_EQ(no.background()->texture(), uitest::tex("btn_round_bg"));
        // This dialog was never staged, so no removal disposes it.
        dialog->dispose();
    }
}

TEST_F(DialogTest, TheBarrierCoversTheStageAndTheButtonsStandApart) {
    auto dialog =
        ConfirmationDialog::create(platform::Point{360, 240}, image("btn_ico_okay"), image("btn_ico_cancel"));
    // The dialog is not on the stage here, yet its barrier already has the size given in SetUp.
    EXPECT_EQ(dialog->barrierQuad()->quadWidth(), 720);
    EXPECT_EQ(dialog->barrierQuad()->quadHeight(), 480);
    EXPECT_DOUBLE_EQ(dialog->barrierQuad()->alpha(), 0.001);
    // At -50 a button 20 wide ends at -30, leaving 60 between the two, evenly about x 0.
    EXPECT_EQ(dialog->noBtn()->x(), -20 - 30);
    EXPECT_EQ(dialog->yesBtn()->x(), 30);
}

} // namespace
