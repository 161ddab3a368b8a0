/*
 * Keeps the rate prompt in the run state, so it belongs to the current run rather than to the
 * process.
 */
#include "game/mobile/RateBoxUtils.hpp"

#include "platform/state/RunState.hpp"

namespace rinkmash {

namespace {
std::shared_ptr<platform::RatePrompt>& held() {
    struct Block {
        std::shared_ptr<platform::RatePrompt> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

platform::RatePrompt* RateBoxUtils::extension() {
    // A borrowed pointer, null when none is set; it must not be kept past setExtension or reset.
    return held().get();
}

void RateBoxUtils::setExtension(std::shared_ptr<platform::RatePrompt> extension) {
    held() = std::move(extension);
}

bool RateBoxUtils::isSupported() {
    return held() && held()->isSupported();
}

void RateBoxUtils::reset() {
    held().reset();
}

} // namespace rinkmash
