/*
 * Finds or creates one named layer per stage and keeps it the last child by listening for
 * additions to that stage.
 */
#include "baseutils/display/NativeOverlay.hpp"

#include "platform/display/Event.hpp"

namespace baseutils {

std::shared_ptr<NativeOverlay>
NativeOverlay::of(const std::shared_ptr<platform::DisplayObjectContainer>& stage) {
    if (!stage) {
        return nullptr;
    }
    if (auto existing = std::dynamic_pointer_cast<NativeOverlay>(stage->getChildByName(NAME))) {
        return existing;
    }
    auto overlay = std::make_shared<NativeOverlay>();
    overlay->setName(NAME);
    stage->addChild(overlay);
    std::weak_ptr<NativeOverlay> weakOverlay = overlay;
    platform::DisplayObjectContainer* host = stage.get();
    // The stage holds this handler, so it refers to the overlay weakly. It acts only while the
    // overlay is still this stage's child and not already last.
    overlay->_watch = stage->addEventListener(platform::Event::ADDED, [weakOverlay, host](platform::Event&) {
        auto o = weakOverlay.lock();
        if (o && o->parent() == host && host->getChildIndex(o.get()) != host->numChildren() - 1) {
            host->raiseChild(o.get());
        }
    });
    return overlay;
}

void NativeOverlay::dispose() {
    _watch.disconnect();
    platform::Sprite::dispose();
}

} // namespace baseutils
