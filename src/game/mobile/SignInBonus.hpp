#pragma once

namespace rinkmash {

// The one-time bonus of the first successful games-service sign-in (or sync).
class SignInBonus {
public:
    static constexpr int COINS = 500;
    static constexpr const char* STATUS = "status";

    // Pays COINS unless the flag "status" of the user's "loggedInStat" store says it was paid. The
    // flag is set before the wallet's saving grant, whose save writes the balance and the flag in
    // one commit: a kill at any moment leaves either both or neither, so the bonus is never paid
    // twice and never lost. True when it paid now.
    static bool payOnce();
    static bool paid();
};

} // namespace rinkmash
