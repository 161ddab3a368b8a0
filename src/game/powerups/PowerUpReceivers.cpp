/*
 * Plugs the game's receivers into the factory hooks of the puck and the character. install() sets
 * both hooks, so objects that call them later get these receivers; uninstall() empties them. The
 * puck needs an adapter from its own methods to the interface its receiver acts on, while the
 * character's receiver is made from the character directly.
 */
#include "game/powerups/PowerUpReceivers.hpp"

#include "game/objects/Ball.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/powerups/BallEffectReceiver.hpp"
#include "game/powerups/VeskPlayerPowerUps.hpp"

namespace rinkmash {

namespace {

class BallActions : public IBallPowerUps {
public:
    explicit BallActions(Ball& ball) : _ball(ball) {}
    void scaleBall(double scale, int seconds) override { _ball.scaleBall(scale, seconds); }
    void addCashBonus(int amount) override { _ball.addCashBonus(amount); }
    void makeInvisible(double alpha, double seconds) override { _ball.makeInvisible(alpha, seconds); }

private:
    Ball& _ball;
};

// A base class of its own because bases are built in the order listed: actions must exist before
// BallEffectReceiver is handed a reference to it, and a plain member would be built after both.
struct BallActionsPart {
    explicit BallActionsPart(Ball& ball) : actions(ball) {}
    BallActions actions;
};

class GameBallReceiver : private BallActionsPart, public BallEffectReceiver {
public:
    explicit GameBallReceiver(Ball& ball)
        : BallActionsPart(ball), BallEffectReceiver("ER", nullptr, actions) {}
};

} // namespace

void PowerUpReceivers::install() {
    Ball::effectReceiverFactory = [](Ball& ball) -> std::unique_ptr<veske::EffectReceiver> {
        return std::make_unique<GameBallReceiver>(ball);
    };
    VeskPlayer::effectReceiverFactory = [](VeskPlayer& player) -> std::unique_ptr<veske::EffectReceiver> {
        return std::make_unique<VeskPlayerEffectReceiver>(player);
    };
}

void PowerUpReceivers::uninstall() {
    Ball::effectReceiverFactory = nullptr;
    VeskPlayer::effectReceiverFactory = nullptr;
}

bool PowerUpReceivers::installed() {
    // Installed is what the factories say: the run ends them, and with them the installation.
    return static_cast<bool>(Ball::effectReceiverFactory) &&
           static_cast<bool>(VeskPlayer::effectReceiverFactory);
}

} // namespace rinkmash
