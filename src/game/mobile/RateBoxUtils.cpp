#include "game/mobile/RateBoxUtils.hpp"

namespace rinkmash {

namespace {
std::shared_ptr<platform::RatePrompt>& held() {
    static std::shared_ptr<platform::RatePrompt> extension;
    return extension;
}
} // namespace

platform::RatePrompt* RateBoxUtils::extension() {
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
