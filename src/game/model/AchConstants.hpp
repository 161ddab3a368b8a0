/*
 * Supplies two parallel sets of string ids, one for Android and one for iOS, which the achievement
 * table in RinkmashAchievements.cpp names row by row. initAchievements hands both ids of a row to
 * its achievement through setAndroidID and setIosID, whichever platform the game runs on. The
 * values are compile-time literals, so a changed id takes effect only after the sources that
 * include this header are rebuilt. Multiplayer Master has no pair here; its row holds null
 * pointers instead.
 */
#pragma once

namespace rinkmash {

// The games-service ids of the 24 achievements that the service mirrors (all but the two-player one).
// They are account data of the services: these are the ids of our own configuration, which a release
// build replaces with the ids the services assigned.
struct AchConstants {
    // The Android set, in the same order as the iOS set below. The order has no effect, since rows
    // refer to the constants by name. A newly mirrored achievement needs a constant in both sets,
    // and its row must name both.
    static constexpr const char* ACH_ANDROID_ROOKIE = "android.rinkmash.rookie";
    // An id can't be worked out from its constant's name: GOLD_CUP gives "goldcup" without a
    // separator, while CLEAN_SHEET gives "clean_sheet" with one.
    static constexpr const char* ACH_ANDROID_GOLD_CUP = "android.rinkmash.goldcup";
    static constexpr const char* ACH_ANDROID_SILVER_CUP = "android.rinkmash.silvercup";
    static constexpr const char* ACH_ANDROID_BRONZE_CUP = "android.rinkmash.bronzecup";
    static constexpr const char* ACH_ANDROID_POTATO_CUP = "android.rinkmash.potatocup";
    static constexpr const char* ACH_ANDROID_SHOOTER = "android.rinkmash.shooter";
    static constexpr const char* ACH_ANDROID_DOMINATION = "android.rinkmash.domination";
    static constexpr const char* ACH_ANDROID_BULLETPROOF = "android.rinkmash.bulletproof";
    static constexpr const char* ACH_ANDROID_SHOOTING_STAR = "android.rinkmash.shooting_star";
    static constexpr const char* ACH_ANDROID_BUBBLEGUM = "android.rinkmash.bubblegum";
    static constexpr const char* ACH_ANDROID_ICE_ICE_BABY = "android.rinkmash.iceicebaby";
    static constexpr const char* ACH_ANDROID_CLEAN_SHEET = "android.rinkmash.clean_sheet";
    static constexpr const char* ACH_ANDROID_FROSTY = "android.rinkmash.frosty";
    static constexpr const char* ACH_ANDROID_SLIME_WARS = "android.rinkmash.slime_wars";
    static constexpr const char* ACH_ANDROID_STICKY_SITUATION = "android.rinkmash.sticky_situation";
    static constexpr const char* ACH_ANDROID_BIG_BALLS = "android.rinkmash.big_balls";
    static constexpr const char* ACH_ANDROID_SMALL_BALLS = "android.rinkmash.small_balls";
    static constexpr const char* ACH_ANDROID_COIN_COLLECTOR = "android.rinkmash.coin_collector";
    static constexpr const char* ACH_ANDROID_PAYCHECK = "android.rinkmash.paycheck";
    // The value says "shopping_fever" although the constant says BUYING_FEVER; the game's own id
    // for this achievement, SHOPPING_FEVER, uses the value's wording.
    static constexpr const char* ACH_ANDROID_BUYING_FEVER = "android.rinkmash.shopping_fever";
    static constexpr const char* ACH_ANDROID_CUP_COLLECTOR = "android.rinkmash.cup_collector";
    static constexpr const char* ACH_ANDROID_FACEBOOK_FAN = "android.rinkmash.facebook_fan";
    static constexpr const char* ACH_ANDROID_VESKGAMES = "android.rinkmash.veskgames";
    static constexpr const char* ACH_ANDROID_SHARED_VICTORY = "android.rinkmash.shared_victory";

    // The iOS set. Each value differs from its Android counterpart only in the leading word. Both
    // sets are plain character pointers, so a row that names the wrong set still compiles and
    // gives the achievement the other platform's id.
    static constexpr const char* ACH_IOS_ROOKIE = "ios.rinkmash.rookie";
    static constexpr const char* ACH_IOS_GOLD_CUP = "ios.rinkmash.goldcup";
    static constexpr const char* ACH_IOS_SILVER_CUP = "ios.rinkmash.silvercup";
    static constexpr const char* ACH_IOS_BRONZE_CUP = "ios.rinkmash.bronzecup";
    static constexpr const char* ACH_IOS_POTATO_CUP = "ios.rinkmash.potatocup";
    static constexpr const char* ACH_IOS_SHOOTER = "ios.rinkmash.shooter";
    static constexpr const char* ACH_IOS_DOMINATION = "ios.rinkmash.domination";
    static constexpr const char* ACH_IOS_BULLETPROOF = "ios.rinkmash.bulletproof";
    static constexpr const char* ACH_IOS_SHOOTING_STAR = "ios.rinkmash.shooting_star";
    static constexpr const char* ACH_IOS_BUBBLEGUM = "ios.rinkmash.bubblegum";
    static constexpr const char* ACH_IOS_ICE_ICE_BABY = "ios.rinkmash.iceicebaby";
    static constexpr const char* ACH_IOS_CLEAN_SHEET = "ios.rinkmash.clean_sheet";
    static constexpr const char* ACH_IOS_FROSTY = "ios.rinkmash.frosty";
    static constexpr const char* ACH_IOS_SLIME_WARS = "ios.rinkmash.slime_wars";
    static constexpr const char* ACH_IOS_STICKY_SITUATION = "ios.rinkmash.sticky_situation";
    static constexpr const char* ACH_IOS_BIG_BALLS = "ios.rinkmash.big_balls";
    static constexpr const char* ACH_IOS_SMALL_BALLS = "ios.rinkmash.small_balls";
    static constexpr const char* ACH_IOS_COIN_COLLECTOR = "ios.rinkmash.coin_collector";
    static constexpr const char* ACH_IOS_PAYCHECK = "ios.rinkmash.paycheck";
    // Differs from its constant's name in the same way as the Android id.
    static constexpr const char* ACH_IOS_BUYING_FEVER = "ios.rinkmash.shopping_fever";
    static constexpr const char* ACH_IOS_CUP_COLLECTOR = "ios.rinkmash.cup_collector";
    static constexpr const char* ACH_IOS_FACEBOOK_FAN = "ios.rinkmash.facebook_fan";
    static constexpr const char* ACH_IOS_VESKGAMES = "ios.rinkmash.veskgames";
    static constexpr const char* ACH_IOS_SHARED_VICTORY = "ios.rinkmash.shared_victory";
};

} // namespace rinkmash
