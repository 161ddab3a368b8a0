/*
 * Holds the game's asset catalogue as tables fixed at compile time: image scales, textures,
 * animations, sounds, fonts, text keys and languages. The tables are private to this source, and
 * callers reach them through the static functions at the end, which return views of whole tables,
 * or through the two searches, which pick one scale or one font. Nothing is loaded or checked
 * here; the entries are only names and settings. Since the tables are constants with static
 * storage, the views and pointers stay valid for the whole run, need no set-up call and must not
 * be freed.
 */
#include "game/assets/AssetList.hpp"

#include "game/assets/SoundAssets.hpp"

#include <array>
#include <cstdio>

namespace rinkmash {

namespace {

using namespace std::string_view_literals;

// The false on the first two entries is the shipped flag that shippedScaleFor tests; the other two
// leave it at its default. A scale marked false must stay in the table, because scales() still
// reports it as one the game can use. The array takes its length and element type from the
// entries, here and in the tables below, so adding a line is enough and no count has to be kept in
// step.
constexpr std::array kScales{
    // Drawn from 1.0x on loading: they look the same and save the package 1.4 MB.
    AssetList::Scale{"0.44x", 0.44, false},
    AssetList::Scale{"0.66x", 0.66, false},
    AssetList::Scale{"1.0x", 1.0},
    AssetList::Scale{"1.5x", 1.5},
};

// Names of the textures that do not belong to the roster, which has a table of its own below. The
// names are used exactly as spelled, so effect_ico_strenght or ico_diference must not be tidied up
// here alone: that would list a different texture. The two digit styles are not equal either: the
// plain one has only minus and colon beside its digits, while the one ending in b also has plusb
// and slashb. Every entry needs its sv suffix, because one bare literal among string views would
// stop the array type from being deduced.
constexpr std::array kTextures{
    // Button backgrounds.
    "btn_round_bg"sv,
    "btn_maly_bg1"sv,
    "btn_maly_bg"sv,
    "btn_normal_bg"sv,
    "btn_velky_bg"sv,
    "btn_stredni_bg1"sv,
    "btn_flag_bg1"sv,
    "btn_flag_bg2"sv,
    "btn_ico_buy"sv,
    "store_buy"sv,
    "store_podklad"sv,
    // Button icons.
    "btn_ico_achievements"sv,
    "btn_ico_arrow"sv,
    "btn_ico_back"sv,
    "btn_ico_cancel"sv,
    "btn_ico_controls"sv,
    "btn_ico_controls1"sv,
    "btn_ico_controls2"sv,
    "btn_ico_credits"sv,
    "btn_ico_endtournament"sv,
    "btn_ico_free"sv,
    "btn_ico_groups"sv,
    "btn_ico_groupstats"sv,
    "btn_ico_help"sv,
    "btn_ico_kick"sv,
    "btn_ico_kostage"sv,
    "btn_ico_mainmenu"sv,
    "btn_ico_multiplayer"sv,
    "btn_ico_okay"sv,
    "btn_ico_options"sv,
    "btn_ico_play"sv,
    "btn_ico_play2"sv,
    "btn_ico_player"sv,
    "btn_ico_plus"sv,
    "btn_ico_restart"sv,
    "btn_ico_sound1"sv,
    "btn_ico_sound2"sv,
    "btn_ico_sound3"sv,
    "btn_ico_stats"sv,
    "btn_ico_surrender"sv,
    "btn_ico_winscreen"sv,
    "google_play"sv,
    "instagram"sv,
    "rate_btn_rate"sv,
    "rate_btn_later"sv,
    // Digits and signs of both styles.
    "0"sv,
    "1"sv,
    "2"sv,
    "3"sv,
    "4"sv,
    "5"sv,
    "6"sv,
    "7"sv,
    "8"sv,
    "9"sv,
    "minus"sv,
    "colon"sv,
    "0b"sv,
    "1b"sv,
    "2b"sv,
    "3b"sv,
    "4b"sv,
    "5b"sv,
    "6b"sv,
    "7b"sv,
    "8b"sv,
    "9b"sv,
    "minusb"sv,
    "plusb"sv,
    "slashb"sv,
    "colonb"sv,
    // Rink, scenery and match objects.
    "bg_sky"sv,
    "bg_sky2"sv,
    "bg_sky3"sv,
    "bg_sky4"sv,
    "bg_tribuna_mid_empty"sv,
    "bg_tribuna_people1"sv,
    "bg_tribuna_people2"sv,
    "bg_tribuna_people3"sv,
    "bg_tribuna_people4"sv,
    "bg_tribuna_people5"sv,
    "bg_tribuna_people6"sv,
    "bg_tribuna_people7"sv,
    "bg_tribuna_people8"sv,
    "bg_tribuna_people9"sv,
    "bg_tribuna_people10"sv,
    "bg_tribuna_people11"sv,
    "bg_tribuna_people12"sv,
    "bg_tribuna_people13"sv,
    "bg_tribuna_people14"sv,
    "bg_tribuna_people15"sv,
    "bg_tribuna_people16"sv,
    "bg_tribuna_people17"sv,
    "bg_tribuna_people18"sv,
    "bg_tribuna_people19"sv,
    "bg_tribuna_people20"sv,
    "texture512_ground"sv,
    "texture512x128_ice"sv,
    "title"sv,
    "goal"sv,
    "puck"sv,
    "shadow"sv,
    "shadow_selected"sv,
    "arrow"sv,
    "ball_aim"sv,
    "dot"sv,
    "dot_fart"sv,
    "obstacle_circle1"sv,
    "obstacle_circle2"sv,
    "obstacle_rectangle1"sv,
    "obstacle_rectangle_wide1"sv,
    "obstacle_rectangle2"sv,
    "obstacle_rectangle_wide2"sv,
    "stick"sv,
    "stick2"sv,
    "winner_pedestal"sv,
    // Power-ups, bonus items and player effect overlays.
    "effect_podklad_green"sv,
    "effect_podklad_red"sv,
    "effect_ico_ice"sv,
    "effect_ico_sliz"sv,
    "effect_ico_jump"sv,
    "effect_ico_bubblegum"sv,
    "effect_ico_speed"sv,
    "effect_ico_strenght"sv,
    "effect_ico_gypsum"sv,
    "effect_ico_ball_shrink"sv,
    "effect_ico_ball_grow"sv,
    "effect_ico_reverse"sv,
    "effect_ico_helm"sv,
    "effect_ico_goal_shrink"sv,
    "effect_ico_goal_grow"sv,
    "effect_ico_cash"sv,
    "effect_ico_fart"sv,
    "effect_sliz"sv,
    "effect_ice"sv,
    "effect_bubblegum"sv,
    "effect_sadra"sv,
    "effect_jump"sv,
    "store_ico_antiall"sv,
    "store_ico_antibubblegum"sv,
    "store_ico_antifreeze"sv,
    "store_ico_antigypsum"sv,
    "store_ico_antisliz"sv,
    // Counters, scoreboard, results, trophy room and pickers.
    "podklad_coins"sv,
    "podklad_coins2"sv,
    "ico_coin"sv,
    "ico_diamant"sv,
    "podklad_ko_group1"sv,
    "podklad_ko_group2"sv,
    "podklad_ko_stage1"sv,
    "podklad_ko_stage2"sv,
    "podklad_ko_stage3"sv,
    "medal_gold"sv,
    "medal_silver"sv,
    "medal_bronze"sv,
    "medal_green"sv,
    "pohar_gold"sv,
    "pohar_silver"sv,
    "pohar_bronze"sv,
    "star"sv,
    "star2"sv,
    "achiev_bg1"sv,
    "achiev_bg2"sv,
    "player_silhouette"sv,
    "ico_lock"sv,
    "ico_lock2"sv,
    "ico_matches"sv,
    "ico_victories"sv,
    "ico_draws"sv,
    "ico_defeats"sv,
    "ico_score1"sv,
    "ico_score2"sv,
    "ico_diference"sv,
    "ico_points"sv,
    "ico_strenght"sv,
    "ico_speed"sv,
    "ico_jump"sv,
    "stats_bg"sv,
    "stats_progress"sv,
    "stats_progress2"sv,
    "stats_progress3"sv,
    "A"sv,
    "B"sv,
    "offer_title1"sv,
    // Shop, cross-promotion, rate prompt, logos, offline notice and tutorials.
    "store_ico_coin"sv,
    "store_ico_diamond"sv,
    "qzl_thumb256x256"sv,
    "cbf_thumb256x256"sv,
    "amf_thumb256x256"sv,
    "pearltap_thumb256x256"sv,
    "onx_thumb256x256"sv,
    "jadecourt_thumb256x256"sv,
    "rbt_thumb256x256"sv,
    "opaltower_thumb256x256"sv,
    "offer_title4"sv,
    "rate_ico"sv,
    "ico_offline"sv,
    "vesk_logo600x600"sv,
    "vesk_social_veskplayHD"sv,
    "vesk_social_googleHD"sv,
    "vesk_social_youtubeHD"sv,
    "vesk_social_twitterHD"sv,
    "vesk_social_facebookHD"sv,
    "vesk_social_knobbet"sv,
    "tutorial1"sv,
    "tutorial2"sv,
    "tutorial3"sv,
    "tutorial4"sv,
    "tutorial5"sv,
    "tutorial6"sv,
    // Sources of the nine-slice skins.
    "scale9_2"sv,
    "scale9_3"sv,
    "scale9_4"sv,
    "scale9_5"sv,
};

// Heads come first, then bodies, hands and flags. The part after the prefix is not a reliable
// country key: there is body_finlandia beside hand_finland and flag_finland, and flag_normay
// beside body_norway, so a name put together from a country would miss some entries. The sets
// differ in size as well. Bodies and hands cover the default and the same 16 countries, while the
// flags add Greece, Italy, Poland, Brazil and Turkey, which have no head, body or hand here.
constexpr std::array kRosterTextures{
    "head_default"sv,       "head_canada01"sv,      "head_canada02"sv,      "head_canada03"sv,
    "head_canada04"sv,      "head_gold05"sv,        "head_panda"sv,         "head_sweden01"sv,
    "head_sweden02"sv,      "head_sweden03"sv,      "head_sweden04"sv,      "head_gold01"sv,
    "head_giraffe"sv,       "head_czech01"sv,       "head_czech02"sv,       "head_czech03"sv,
    "head_czech04"sv,       "head_gold06"sv,        "head_czech05"sv,       "head_france01"sv,
    "head_france02"sv,      "head_france03"sv,      "head_france04"sv,      "head_gold02"sv,
    "head_france05"sv,      "head_slovakia01"sv,    "head_slovakia02"sv,    "head_slovakia03"sv,
    "head_slovakia04"sv,    "head_gold07"sv,        "head_fox"sv,           "head_norway01"sv,
    "head_norway02"sv,      "head_norway03"sv,      "head_norway04"sv,      "head_gold03"sv,
    "head_norway05"sv,      "head_squirrel"sv,      "head_denmark01"sv,     "head_denmark02"sv,
    "head_denmark03"sv,     "head_denmark04"sv,     "head_gold08"sv,        "head_panther"sv,
    "head_austria01"sv,     "head_austria02"sv,     "head_austria03"sv,     "head_austria04"sv,
    "head_gold04"sv,        "head_crocodile"sv,     "head_russia01"sv,      "head_russia02"sv,
    "head_russia03"sv,      "head_russia04"sv,      "head_russia05"sv,      "head_usa01"sv,
    "head_usa02"sv,         "head_usa03"sv,         "head_usa04"sv,         "head_usa05"sv,
    "head_usa06"sv,         "head_belarus01"sv,     "head_belarus02"sv,     "head_belarus03"sv,
    "head_belarus04"sv,     "head_zebra"sv,         "head_finland01"sv,     "head_finland02"sv,
    "head_finland03"sv,     "head_finland04"sv,     "head_chameleon"sv,     "head_switzerland01"sv,
    "head_switzerland02"sv, "head_switzerland03"sv, "head_switzerland04"sv, "head_rabbit"sv,
    "head_latvia01"sv,      "head_latvia02"sv,      "head_latvia03"sv,      "head_latvia04"sv,
    "head_beaver"sv,        "head_germany01"sv,     "head_germany02"sv,     "head_germany03"sv,
    "head_germany04"sv,     "head_tiger"sv,         "head_slovenia01"sv,    "head_slovenia02"sv,
    "head_slovenia03"sv,    "head_slovenia04"sv,    "head_skunk"sv,         "body_default"sv,
    "body_canada"sv,        "body_sweden"sv,        "body_czech"sv,         "body_france"sv,
    "body_slovakia"sv,      "body_norway"sv,        "body_denmark"sv,       "body_austria"sv,
    "body_russia"sv,        "body_usa"sv,           "body_belarus"sv,       "body_finlandia"sv,
    "body_switzerland"sv,   "body_latvia"sv,        "body_germany"sv,       "body_slovenia"sv,
    "hand_default"sv,       "hand_canada"sv,        "hand_sweden"sv,        "hand_czech"sv,
    "hand_france"sv,        "hand_slovakia"sv,      "hand_norway"sv,        "hand_denmark"sv,
    "hand_austria"sv,       "hand_russia"sv,        "hand_usa"sv,           "hand_belarus"sv,
    "hand_finland"sv,       "hand_switzerland"sv,   "hand_latvia"sv,        "hand_germany"sv,
    "hand_slovenia"sv,      "flag_default"sv,       "flag_canada"sv,        "flag_sweden"sv,
    "flag_czech"sv,         "flag_france"sv,        "flag_slovakia"sv,      "flag_normay"sv,
    "flag_denmark"sv,       "flag_austria"sv,       "flag_russia"sv,        "flag_usa"sv,
    "flag_belarus"sv,       "flag_finland"sv,       "flag_switzerland"sv,   "flag_latvia"sv,
    "flag_germany"sv,       "flag_slovenia"sv,      "flag_greece"sv,        "flag_italy"sv,
    "flag_poland"sv,        "flag_brazil"sv,        "flag_turkey"sv,
};

// The one-shot effects play at 60 fps and remove themselves after frames / 60 s.
constexpr std::array kAnimations{
    AssetList::Animation{"Ball_Bounce", 12, 60, false}, AssetList::Animation{"Player_Kick", 12, 60, false},
    AssetList::Animation{"Player_Hit", 10, 60, false},  AssetList::Animation{"Smoke_Jump", 16, 60, false},
    AssetList::Animation{"Player_Cry", 12, 30, true},
};

using G = AssetList::SoundGroup;
// The values are matched to the fields of Sound by position, so a new entry must keep their order;
// a trailing field that is left out takes its default. Most entries share the same settings, and
// the exceptions are easy to lose when copying a line. The float differs from 1.0 for
// Hockey_slide, Kick and Ball_Kick, and the flag after it is set for Ball_Hit and Cross_Bar_Hit.
// Cheer and Music alone have a loop count of -1 and the extra last flag. Button_RollOver is the
// only one whose flag after the loop count is false.
constexpr std::array kSounds{
    AssetList::Sound{SoundAssets::Achievement_Acquired, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Locked_Character, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Unlock_Character, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Power_Up, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Fart, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Hockey_slide, G::SFX, 0.8f, false, 0, true},
    AssetList::Sound{SoundAssets::Power_Down, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Large_Ball, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Small_Ball, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Ice, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Bubblegum, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Slime, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Grow, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Shrink, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Gypsum, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Helm, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Jump, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Reverse, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Speed, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Strength, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Invisible, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Weakness, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Effect_Cash, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Ball_Hit, G::SFX, 1.0f, true, 0, true},
    AssetList::Sound{SoundAssets::Jump, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Goal, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Kick, G::SFX, 1.3f, false, 0, true},
    AssetList::Sound{SoundAssets::Cross_Bar_Hit, G::SFX, 1.0f, true, 0, true},
    AssetList::Sound{SoundAssets::Ball_Kick, G::SFX, 2.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Cross_Bar, G::SFX, 1.0f, false, 0, true},
    // Loop count 1 (two whistles) for the final whistle, 0 otherwise.
    AssetList::Sound{SoundAssets::Referee, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Cheer, G::SFX, 1.0f, false, -1, true, true},
    AssetList::Sound{SoundAssets::Match_Won, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Match_Lost, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Tournament_Won, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Upgrade_Bought, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Insufficient_Funds, G::SFX, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Button_Click, G::UI, 1.0f, false, 0, true},
    AssetList::Sound{SoundAssets::Button_RollOver, G::UI, 1.0f, false, 0, false},
    AssetList::Sound{SoundAssets::Music, G::BGM, 1.0f, false, -1, true, true},
};

using K = AssetList::FontKind;
// Faces from Debian's font packages: a condensed titling face (fonts-bebas-neue), a rounded face
// that covers Latin, Greek and Cyrillic for every text style (fonts-comfortaa) and DejaVu
// (fonts-dejavu-core) as the plain sans and the fallback.
constexpr std::array kFonts{
    AssetList::Font{"big_noodle_titling", K::TrueType, "BebasNeue-Bold.otf"},
    AssetList::Font{"walibi-holland", K::TrueType, "Comfortaa-Bold.ttf"},
    AssetList::Font{"poetsen_one", K::TrueType, "Comfortaa-Bold.ttf"},
    AssetList::Font{"audimat_bold", K::TrueType, "DejaVuSans-Bold.ttf"},
    AssetList::Font{"Poetsen", K::Bitmap, "Comfortaa-Bold.ttf"},
    AssetList::Font{"Verdana", K::Bitmap, "DejaVuSans.ttf"},
    // Default face of a run-time text field made without one; nothing registers or asks for it.
    AssetList::Font{"orbitron_medium", K::TrueType, "DejaVuSans.ttf"},
};

// Text keys, which are separate from the texture names above even where they look alike. From
// ROOKIE onwards they come in pairs, one ending in _T and one in _D, so a new entry of that kind
// needs both. The numbered S groups are not continuous: S2 is followed by S4, so code must not
// count through them. DEFAULT to SLOVENIA run in the same order as the body textures, but with
// regular spellings: FINLAND here, body_finlandia there.
constexpr std::array kLocaleKeys{
    "__LANG_TEXTURE"sv,
    "__LANG_NAME"sv,
    "CHOOSE_LANGUAGE"sv,
    "CHOOSE_CONTROLS"sv,
    "ACHIEVEMENTS"sv,
    "OFFLINE_UC"sv,
    "NO_INTERNET"sv,
    "OK_UC"sv,
    "CONTINUE"sv,
    "RESTART_MATCH"sv,
    "RESET_CUP"sv,
    "SURRENDER"sv,
    "FREE"sv,
    "DIAMONDS"sv,
    "S1_TEXT"sv,
    "S1_BTN"sv,
    "S2_TEXT"sv,
    "S2_BTN"sv,
    "S4_TEXT"sv,
    "S4_BTN"sv,
    "S5_TEXT"sv,
    "S5_BTN"sv,
    "S6_TEXT"sv,
    "S6_BTN"sv,
    "DEFAULT"sv,
    "CANADA"sv,
    "SWEDEN"sv,
    "CZECH"sv,
    "FRANCE"sv,
    "SLOVAKIA"sv,
    "NORWAY"sv,
    "DENMARK"sv,
    "AUSTRIA"sv,
    "RUSSIA"sv,
    "USA"sv,
    "BELARUS"sv,
    "FINLAND"sv,
    "SWITZERLAND"sv,
    "LATVIA"sv,
    "GERMANY"sv,
    "SLOVENIA"sv,
    "ROOKIE_T"sv,
    "ROOKIE_D"sv,
    "GOLDCUP_T"sv,
    "GOLDCUP_D"sv,
    "SILVERCUP_T"sv,
    "SILVERCUP_D"sv,
    "BRONZECUP_T"sv,
    "BRONZECUP_D"sv,
    "POTATOCUP_T"sv,
    "POTATOCUP_D"sv,
    "SHOOTER_T"sv,
    "SHOOTER_D"sv,
    "DOMINATION_T"sv,
    "DOMINATION_D"sv,
    "BULLETPROOF_T"sv,
    "BULLETPROOF_D"sv,
    "SHOOTING_STAR_T"sv,
    "SHOOTING_STAR_D"sv,
    "BUBBLEGUM_T"sv,
    "BUBBLEGUM_D"sv,
    "ICEICEBABY_T"sv,
    "ICEICEBABY_D"sv,
    "CLEAN_SHEET_T"sv,
    "CLEAN_SHEET_D"sv,
    "FROSTY_T"sv,
    "FROSTY_D"sv,
    "SLIME_WARS_T"sv,
    "SLIME_WARS_D"sv,
    "STICKY_SITUATION_T"sv,
    "STICKY_SITUATION_D"sv,
    "BIG_BALLS_T"sv,
    "BIG_BALLS_D"sv,
    "SMALL_BALLS_T"sv,
    "SMALL_BALLS_D"sv,
    "COIN_COLLECTOR_T"sv,
    "COIN_COLLECTOR_D"sv,
    "PAYCHECK_T"sv,
    "PAYCHECK_D"sv,
    "SHOPPING_FEVER_T"sv,
    "SHOPPING_FEVER_D"sv,
    "MULTIPLAYER_MASTER_T"sv,
    "MULTIPLAYER_MASTER_D"sv,
    "CUP_COLLECTOR_T"sv,
    "CUP_COLLECTOR_D"sv,
    "FACEBOOK_FAN_T"sv,
    "FACEBOOK_FAN_D"sv,
    "VESKGAMES_T"sv,
    "VESKGAMES_D"sv,
    "SHARED_VICTORY_T"sv,
    "SHARED_VICTORY_D"sv,
};

// Kept apart from kLocaleKeys, and no key stands in both, so a key that changes its role should be
// moved rather than copied. The pairing does not hold here: WIN_GOLD_MEDAL_D has no partner ending
// in _T.
constexpr std::array kUnreadLocaleKeys{
    "BTN_PLAY"sv,     "HARD2WIN"sv,    "DEFAULT_COUNTRY"sv, "WIN_GOLD_MEDAL_D"sv, "DEFAULT_PLAYER"sv,
    "TABLE_T"sv,      "TABLE_D"sv,     "FOUR_TABLES_T"sv,   "FOUR_TABLES_D"sv,    "ALL_TABLES_T"sv,
    "ALL_TABLES_D"sv, "SPONSORED_T"sv, "SPONSORED_D"sv,
};

// Each tag is a lower-case language, a hyphen and an upper-case region, and code comparing tags
// must use that exact form. The order is alphabetical and says nothing about preference: the first
// entry is cs-CZ, so it should not be taken for a default.
constexpr std::array kLanguages{
    "cs-CZ"sv, "el-GR"sv, "en-US"sv, "fr-FR"sv, "it-IT"sv,
    "pl-PL"sv, "pt-PT"sv, "ru-RU"sv, "sk-SK"sv, "tr-TR"sv,
};

} // namespace

// Returns a view of the table without copying it, as the other list functions below do. It
// includes the scales that are not shipped, so a caller looking for packaged images must test the
// flag or use shippedScaleFor.
std::span<const AssetList::Scale> AssetList::scales() {
    return kScales;
}

// Finds the smallest shipped scale that is at least factor, so that images are shrunk rather than
// enlarged. The result is null when factor is above every shipped scale, for instance 2.0, and the
// caller has to handle that.
const AssetList::Scale* AssetList::shippedScaleFor(double factor) {
    const Scale* best = nullptr;
    for (const auto& scale : kScales) {
        // For 0.5, 0.44x is too small and 0.66x is not shipped, so 1.0x is taken; 1.5x is large
        // enough too but does not beat it. For 1.2 only 1.5x remains. Comparing with the best so
        // far makes the result independent of the table's order.
        if (scale.shipped && scale.factor >= factor && (best == nullptr || scale.factor < best->factor)) {
            best = &scale;
        }
    }
    return best;
}
// Covers only part of the images: a caller that needs them all must also go through
// rosterTextures().
std::span<const std::string_view> AssetList::textures() {
    return kTextures;
}
std::span<const std::string_view> AssetList::rosterTextures() {
    return kRosterTextures;
}
// Frame counts and rates differ between entries, so durations must be worked out for each:
// Ball_Bounce has 12 frames at 60 fps and lasts 0.2 s, while one pass of Player_Cry, 12 frames at
// 30 fps, takes 0.4 s.
std::span<const AssetList::Animation> AssetList::animations() {
    return kAnimations;
}
std::span<const AssetList::Sound> AssetList::sounds() {
    return kSounds;
}
std::span<const AssetList::Font> AssetList::fonts() {
    return kFonts;
}
std::span<const std::string_view> AssetList::localeKeys() {
    return kLocaleKeys;
}
// These keys are not part of localeKeys(), so a check of a complete language file has to accept
// both lists.
std::span<const std::string_view> AssetList::unreadLocaleKeys() {
    return kUnreadLocaleKeys;
}
std::span<const std::string_view> AssetList::languages() {
    return kLanguages;
}

// Takes an index counted from 0 and builds a name counted from 1, padded to four digits. The 12
// frames of Ball_Bounce are indexes 0 to 11 and give Ball_Bounce0001 to Ball_Bounce0012.
std::string AssetList::frameName(std::string_view prefix, int index) {
    char digits[16];
    // Four is a minimum width, so numbers above 9999 grow longer instead of being cut, and 16
    // characters hold any 32-bit int with its sign and the closing zero.
    std::snprintf(digits, sizeof digits, "%04d", index + 1);
    return std::string(prefix) + digits;
}

// Looks a font up by the name the game uses, not by its file, since several names share one file.
// The match is exact and respects case: "Poetsen" is a bitmap entry and "poetsen_one" a TrueType
// one, though both use Comfortaa-Bold.ttf. An unknown name, such as "verdana" in lower case, gives
// null, so the caller must choose the fallback itself.
const AssetList::Font* AssetList::findFont(std::string_view gameName) {
    for (const auto& f : kFonts) {
        if (f.gameName == gameName) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace rinkmash
