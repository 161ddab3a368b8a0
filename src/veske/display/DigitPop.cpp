/*
 * Chains two half-length tweens so that the glyph is swapped at the peak of the swell, and builds
 * the separate fade that retires a cell.
 */
#include "veske/display/DigitPop.hpp"

namespace veske {

DigitPop DigitPop::make(const std::shared_ptr<platform::Image>& cell, platform::TexturePtr glyph, double duration) {
    // A hidden cell is made visible at alpha 0 first, so it stays unseen while it swells and fades
    // in only with the second tween.
    if (!cell->visible()) {
        cell->setAlpha(0);
        cell->setVisible(true);
    }
    DigitPop pop;
    pop.out = std::make_shared<platform::Tween>(cell, duration / 2, "linear");
    pop.out->animate("scaleX", 1.3).animate("scaleY", 1.3);
    pop.in = std::make_shared<platform::Tween>(cell, duration / 2, "linear");
    // Held weakly, so the callback adds no owner to the cell and does nothing once the cell is
    // gone.
    std::weak_ptr<platform::Image> weakCell = cell;
    pop.in->onStart = [weakCell, glyph = std::move(glyph)] {
        if (auto c = weakCell.lock()) {
            c->setTexture(glyph);
        }
    };
    pop.in->animate("scaleX", 1).animate("scaleY", 1).animate("alpha", 1);
    pop.out->nextTween = pop.in;
    return pop;
}

std::shared_ptr<platform::Tween> DigitPop::fadeOut(const std::shared_ptr<platform::Image>& cell,
                                                   double duration) {
    auto fade = std::make_shared<platform::Tween>(cell, duration / 2, "linear");
    fade->animate("alpha", 0);
    std::weak_ptr<platform::Image> weakCell = cell;
    fade->onComplete = [weakCell] {
        if (auto c = weakCell.lock()) {
            c->setVisible(false);
        }
    };
    return fade;
}

} // namespace veske
