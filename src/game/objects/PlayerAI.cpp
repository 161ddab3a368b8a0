/*
 * Plays a character by sending input actions on its own channel instead of moving it directly.
 * Every update compares the puck's position with the character's, picks a target x, may tap jump
 * or kick, and hands the target to gotoX(), which holds or releases the direction actions.
 * updateDifficulty() works at a slower pace: it draws a behaviour and rewrites the character's
 * strength, speed and jump handicaps from recent results and the current lead. The behaviour
 * selects one of three setups, which set the chase range, the distances and the kick chance used
 * by the per-update code.
 */
#include "game/objects/PlayerAI.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/objects/Ball.hpp"
#include "game/objects/ILevel.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/engine/Game.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

namespace {
double rnd() {
    return baseutils::Utils::fastRandom();
}
} // namespace

PlayerAI::Difficulty PlayerAI::computeDifficulty(const std::vector<int>& last10, int lead, int cupState,
                                                 int currentCupLevel) {
    // A positive s strengthens the computer player and a negative one weakens it. For s = 40 the
    // jump handicap is 120, the jump chance rises by 0.2 (0.05 in the group stage) and
    // quickSpeedOffset is 40.
    Difficulty d;
    if (cupState == Cup::KO_STATE) {
        d.forceDefensive = lead > 0 && lead < 3;
        d.basicFactor = 1 + (currentCupLevel + 1) * 0.05;
    }
    int s = 0;
    for (int e : last10) {
        if (e < 0) {
            s -= 9;
        } else if (e > 0) {
            s = static_cast<int>(std::trunc(s + e / 2.0));
        } else {
            s -= 4;
        }
    }
    // A lead costs 10 per goal, while a deficit gives back 4 per goal because lead is then
    // negative: two ahead is -20, two behind is +8.
    s -= lead > 0 ? 10 * lead : 4 * lead;
    d.s = s;
    d.handicap = std::clamp(100 + s, minStrengthMod, maxStrengthMod);
    d.jumpHandicap = std::clamp(100 + static_cast<int>(std::floor(s / 2.0)), 75, 180);
    if (d.jumpHandicap > 100) {
        d.jumpChanceModifier = (d.jumpHandicap - 100) / 100.0;
        if (cupState == Cup::GROUP_STATE) {
            d.jumpChanceModifier /= 4;
        }
        d.quickSpeedOffset = (d.jumpHandicap - 100) * 2;
    }
    return d;
}

int PlayerAI::steeringFor(double targetX, double playerX, int horizontalPrecision) {
    const int delta = static_cast<int>(std::trunc(targetX - playerX));
    // Half the precision is the dead band on either side: with 20, a delta of 9 stands still and
    // 10 moves. At 0 or 1 the band vanishes and a delta of 0 steers left.
    const int p = horizontalPrecision / 2;
    if (delta <= -p) {
        return -1;
    }
    if (delta >= p) {
        return 1;
    }
    return 0;
}

PlayerAI::PlayerAI(std::shared_ptr<VeskPlayer> player, std::shared_ptr<VeskPlayer> opponent, ILevel* level,
                   std::shared_ptr<AISetup> setup)
    : platform::GameObject(player->name() + "_ctrl"), aiSetup(std::move(setup)), _player(player),
      _opponent(opponent), _level(level) {
    setVisible(false);
    // The original setup is kept as the base for later scaling, and the character gets a copy that
    // updateDifficulty() can change during the match. Player, opponent and aiSetup must all be
    // non-null, as the constructor uses them directly.
    _cached = player->playerSetup;
    _adaptive = PlayerSetup::getPlayerSetupCopy(player->name());
    player->playerSetup = _adaptive;
    const int precision = static_cast<int>(std::trunc(_cached->speedBasic() / 10.0 + 7));
    aiSetup->horizontalPrecision = precision;
    side = player->x() < opponent->x() ? LEFT_SIDE : RIGHT_SIDE;
    setUpdateCallEnabled(true);
    auto make = [&](double idle, double attack, int offset, double kick) {
        auto s = std::make_shared<AISetup>();
        s->horizontalPrecision = precision;
        s->idleDistFromNet = idle;
        s->attackDistFromNet = attack;
        s->offsetFromTheBall = offset;
        s->kickRandomness = kick;
        s->maxJumpAtBallHeight = 280;
        return s;
    };
    _offensive = make(0.66, 0.05, 20, 0.05);
    _defensive = make(0.9, 0.4, 40, 0.2);
    _mixed = make(0.75, 0.2, 25, 0.1);
    quickSpeedOffset = 0;
    _current = _defensive;
    // Called directly because setBehaviour() returns early when the value equals the stored one,
    // which would leave the chase range unset.
    onBehaviourChanged();
}

void PlayerAI::setBehaviour(int value) {
    if (value == _behaviour) {
        return;
    }
    _behaviour = value;
    _current = value == OFFENSIVE ? _offensive : value == DEFENSIVE ? _defensive : _mixed;
    onBehaviourChanged();
}

void PlayerAI::onBehaviourChanged() {
    auto player = _player.lock();
    if (!player) {
        return;
    }
    // minX and maxX here bound the puck positions worth chasing, not the character's own range.
    // For a left-side character ranging over 0..800, the offensive 0.05 chases up to 760 and the
    // defensive 0.4 up to 480. The end behind the character is opened to the level's edge.
    const double range = player->maxX - player->minX;
    if (side == LEFT_SIDE) {
        minX = 0;
        maxX = static_cast<int>(player->maxX - range * _current->attackDistFromNet);
    } else {
        minX = static_cast<int>(player->minX + range * _current->attackDistFromNet);
        maxX = _level != nullptr ? _level->levelWidth() : player->maxX;
    }
}

void PlayerAI::drawBehaviour(double r) {
    setBehaviour(r < 0.2 ? OFFENSIVE : r < 0.6 ? DEFENSIVE : MIXED);
}

void PlayerAI::updateDifficulty() {
    auto player = _player.lock();
    if (!player || _level == nullptr) {
        return;
    }
    drawBehaviour(rnd());
    const bool isPlayer1 = player == _level->player_1();
    const int lead = isPlayer1 ? _level->player_1Score() - _level->player_2Score()
                               : _level->player_2Score() - _level->player_1Score();
    // Read in place: no copy of the results at every kick-off.
    static const std::vector<int> noResults(10, 0);
    // Without statistics, ten zeros stand in. Each costs 4, so at a level score s is -40, giving a
    // strength handicap of 60 before its clamp and a jump handicap of 80.
    const std::vector<int>* last10 = &noResults;
    auto stats = veske::Game::statsAs<GameStats>();
    if (stats) {
        last10 = &stats->cupStats()->data()->last10matchResults;
    }
    const Difficulty d = computeDifficulty(*last10, lead, Cup::cupState(), Cup::currentCupLevel());
    // Must follow the random draw above, which would otherwise replace the forced behaviour.
    if (d.forceDefensive) {
        setBehaviour(DEFENSIVE);
    }
    if (Cup::cupState() == Cup::KO_STATE) {
        // Scaled from the cached basics, not from the adaptive ones, so repeated calls don't
        // compound: a basic 50 at factor 1.2 gives 60 every time.
        _adaptive->setStrengthBasic(static_cast<int>(_cached->strengthBasic() * d.basicFactor));
        _adaptive->setSpeedBasic(static_cast<int>(_cached->speedBasic() * d.basicFactor));
    }
    _adaptive->setStrengthHandicap(d.handicap);
    _adaptive->setSpeedHandicap(d.handicap);
    _adaptive->setJumpHandicap(d.jumpHandicap);
    jumpChanceModifier = d.jumpChanceModifier;
    quickSpeedOffset = d.quickSpeedOffset;
}

void PlayerAI::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    updateAI();
}

void PlayerAI::tap(const char* action) {
    platform::Engine::instance()->input().tap(action, defaultChannel);
}
void PlayerAI::press(const char* action) {
    platform::Engine::instance()->input().press(action, defaultChannel);
}
void PlayerAI::release(const char* action) {
    platform::Engine::instance()->input().release(action, defaultChannel);
}

void PlayerAI::updateAI() {
    auto player = _player.lock();
    auto opponent = _opponent.lock();
    auto ball = _level != nullptr ? _level->ball() : nullptr;
    if (!player || !opponent || !ball) {
        return;
    }
    if (!player->controlsEnabled()) {
        gotoX(2);
        return;
    }
    // Nothing in the update path switches back from this, so the attack lasts beyond the
    // opponent's recovery, until the behaviour is set again, as by the draw in updateDifficulty().
    if (_behaviour != OFFENSIVE && (!opponent->controlsEnabled() || opponent->farting)) {
        setBehaviour(OFFENSIVE);
    }
    movementDecision = 0;
    const double px = player->x();
    const double py = player->y();
    const double bx = ball->x();
    const double by = ball->y();
    // dy grows as the puck rises: with the character at y 300 and the puck at 240 it is 100. dx is
    // positive when the puck is to the right.
    const int dy = static_cast<int>(std::trunc(py + 40 - by));
    const int dx = static_cast<int>(std::trunc(bx - px));
    // The choice between defending and normal play is renewed once every advanceUpdateRate + 1
    // updates and held in between; a rate of 5 renews it on the sixth.
    if (++advanceUpdateCounter > advanceUpdateRate) {
        advanceUpdateCounter = 0;
        ballVelocityX = ball->velocity().x;
        // Measured from x = 0, not from the range's start.
        const bool defend = ballVelocityX < 0 && by < py && bx < 0.7 * (player->maxX - player->minX);
        activeAction = defend ? DEFEND_ACTION : NO_ACTION;
    }
    const auto& setup = *player->playerSetup;
    const int behind = _current->offsetFromTheBall + quickSpeedOffset;
    // Aims for the character's own side of the puck. On the left, with an offset of 40, a
    // quickSpeedOffset of 20 and the puck at 500, the target is 440.
    const double behindTarget = side == LEFT_SIDE ? bx - behind : bx + behind;
    if (activeAction == DEFEND_ACTION) {
        if (dx < setup.kickXReach()) {
            if (dy > playerHeight && dy < playerHeight + 2 * setup.jumpHeight) {
                if (rnd() < 0.55 + jumpChanceModifier) {
                    tap(JUMP_ACTION);
                }
            } else if (dx > 0 && std::abs(by - setup.kickOrigin.y) < setup.kickYReach &&
                       rnd() < _current->kickRandomness) {
                // The puck's own y, not measured from the character: this almost never fires.
                tap(KICK_ACTION);
            }
        }
        // A puck closer than the offset, or already past the character, is followed from behind; a
        // farther one sends the character back to 80% of its range, which is x = 160 for a
        // left-side character ranging over 0..800.
        if (dx < behind) {
            movementDecision = behindTarget;
        } else {
            const double w = (player->maxX - player->minX) * 0.8;
            movementDecision = side == LEFT_SIDE ? player->maxX - w : player->minX + w;
        }
        kickTest(dx, by, py);
    } else {
        if (bx > maxX || bx < minX || (by < 0 && _behaviour == MIXED)) {
            const double w = (player->maxX - player->minX) * _current->idleDistFromNet;
            movementDecision = side == LEFT_SIDE ? player->maxX - w : player->minX + w;
        } else {
            if (std::abs(dx) < _current->jumpAtBallDistance) {
                if (_current->jumpRandomness != 0) {
                    if (dy < _current->maxJumpAtBallHeight + randomness &&
                        dy > _current->minJumpAtBallHeight) {
                        tap(JUMP_ACTION);
                        // A new random margin is drawn after each such jump, so the height limit
                        // varies from one jump to the next: a jumpRandomness of 40 shifts it by up
                        // to 20 either way.
                        randomness = (rnd() - 0.5) * _current->jumpRandomness;
                    }
                } else if (dy < _current->maxJumpAtBallHeight && dy > _current->minJumpAtBallHeight) {
                    tap(JUMP_ACTION);
                }
            }
            movementDecision = behindTarget;
        }
        kickTest(dx, by, py);
    }
    gotoX(std::trunc(movementDecision));
}

// Call it after movementDecision is chosen and before gotoX(), since a defensive kick overwrites
// the decision. The lock is not checked here: updateAI() holds the character alive during the
// call.
void PlayerAI::kickTest(int dx, double puckY, double playerY) {
    auto player = _player.lock();
    const auto& setup = *player->playerSetup;
    if (dx > 0 && dx < setup.kickXReach() && std::abs(puckY - playerY) < setup.kickYReach &&
        rnd() < _current->kickRandomness) {
        if (_behaviour == DEFENSIVE) {
            // Next to the level's left edge: held to the range, it runs to the range's left end.
            movementDecision =
                side == LEFT_SIDE ? _current->horizontalPrecision : -_current->horizontalPrecision;
        }
        tap(KICK_ACTION);
    }
}

void PlayerAI::gotoX(double target) {
    auto player = _player.lock();
    if (!player) {
        return;
    }
    target = std::clamp(target, static_cast<double>(player->minX), static_cast<double>(player->maxX));
    switch (steeringFor(target, player->x(), _current->horizontalPrecision)) {
    case -1:
        // A change of direction takes two updates: the first releases the opposite action, the
        // next presses the new one, so the two are not held together.
        if (_rightHeld) {
            release(RIGHT_ACTION);
            _rightHeld = false;
        } else {
            press(LEFT_ACTION);
            _leftHeld = true;
        }
        state = GO_LEFT;
        break;
    case 1:
        if (_leftHeld) {
            release(LEFT_ACTION);
            _leftHeld = false;
        } else {
            press(RIGHT_ACTION);
            _rightHeld = true;
        }
        state = GO_RIGHT;
        break;
    default:
        if (state != STOP) {
            release(RIGHT_ACTION);
            release(LEFT_ACTION);
            _leftHeld = _rightHeld = false;
            state = STOP;
        }
        break;
    }
}

void PlayerAI::destroy() {
    // Releases both directions so that neither stays held on the channel once this controller is
    // gone. Clearing _level then makes updateAI() return early if it is still called.
    if (auto* engine = platform::Engine::instance()) {
        engine->input().release(LEFT_ACTION, defaultChannel);
        engine->input().release(RIGHT_ACTION, defaultChannel);
    }
    _level = nullptr;
    platform::GameObject::destroy();
}

} // namespace rinkmash
