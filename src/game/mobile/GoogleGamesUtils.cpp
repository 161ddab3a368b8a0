#include "game/mobile/GoogleGamesUtils.hpp"

#include "platform/error/Error.hpp"

namespace rinkmash {

namespace {
GoogleGamesUtils* gLiving = nullptr;
std::unique_ptr<GoogleGamesUtils> gInstance;
} // namespace

GoogleGamesUtils& GoogleGamesUtils::getInstance() {
    if (!gInstance) {
        gInstance = std::make_unique<GoogleGamesUtils>();
    }
    return *gInstance;
}

GoogleGamesUtils::GoogleGamesUtils() {
    if (gLiving != nullptr) {
        throw platform::IllegalOperationError("Only one instance of GoogleGamesUtils class allowed!");
    }
    gLiving = this;
}

GoogleGamesUtils::~GoogleGamesUtils() {
    if (gLiving == this) {
        gLiving = nullptr;
    }
}

void GoogleGamesUtils::signIn() {
    _signedIn = false;
    onSignInResult_Sig.dispatch(false);
}

bool GoogleGamesUtils::submitScore(const std::string&, int) {
    if (!supported || !_signedIn) {
        onScoreResult_Sig.dispatch(false);
        return false;
    }
    return true;
}

void GoogleGamesUtils::resetInstance() {
    gInstance.reset();
}

} // namespace rinkmash
