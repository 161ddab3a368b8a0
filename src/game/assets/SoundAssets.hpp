#pragma once

#include "veske/assets/ASoundAssets.hpp"

namespace rinkmash {

// The game's sounds: every id of the asset lists in its group, in the lists' order. The files lie
// under "sounds/" in the package: WAV, and Ogg Vorbis for the long loops. "Button_RollOver" has no
// file and is never registered.
class SoundAssets : public veske::ASoundAssets {
public:
    SoundAssets();

    // The ids, in the lists' order: effects, then the interface sounds, then the music.
    static constexpr const char* Achievement_Acquired = "Achievement_Acquired";
    static constexpr const char* Locked_Character = "Locked_Character";
    static constexpr const char* Unlock_Character = "Unlock_Character";
    static constexpr const char* Power_Up = "Power_Up";
    static constexpr const char* Fart = "Fart";
    static constexpr const char* Hockey_slide = "Hockey_slide";
    static constexpr const char* Power_Down = "Power_Down";
    static constexpr const char* Effect_Large_Ball = "Effect_Large_Ball";
    static constexpr const char* Effect_Small_Ball = "Effect_Small_Ball";
    static constexpr const char* Effect_Ice = "Effect_Ice";
    static constexpr const char* Effect_Bubblegum = "Effect_Bubblegum";
    static constexpr const char* Effect_Slime = "Effect_Slime";
    static constexpr const char* Effect_Grow = "Effect_Grow";
    static constexpr const char* Effect_Shrink = "Effect_Shrink";
    static constexpr const char* Effect_Gypsum = "Effect_Gypsum";
    static constexpr const char* Effect_Helm = "Effect_Helm";
    static constexpr const char* Effect_Jump = "Effect_Jump";
    static constexpr const char* Effect_Reverse = "Effect_Reverse";
    static constexpr const char* Effect_Speed = "Effect_Speed";
    static constexpr const char* Effect_Strength = "Effect_Strength";
    static constexpr const char* Effect_Invisible = "Effect_Invisible";
    static constexpr const char* Effect_Weakness = "Effect_Weakness";
    static constexpr const char* Effect_Cash = "Effect_Cash";
    static constexpr const char* Ball_Hit = "Ball_Hit";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Goal = "Goal";
    static constexpr const char* Kick = "Kick";
    static constexpr const char* Cross_Bar_Hit = "Cross_Bar_Hit";
    static constexpr const char* Ball_Kick = "Ball_Kick";
    static constexpr const char* Cross_Bar = "Cross_Bar";
    static constexpr const char* Referee = "Referee";
    static constexpr const char* Cheer = "Cheer";
    static constexpr const char* Match_Won = "Match_Won";
    static constexpr const char* Match_Lost = "Match_Lost";
    static constexpr const char* Tournament_Won = "Tournament_Won";
    static constexpr const char* Upgrade_Bought = "Upgrade_Bought";
    static constexpr const char* Insufficient_Funds = "Insufficient_Funds";
    static constexpr const char* Button_Click = "Button_Click";
    static constexpr const char* Button_RollOver = "Button_RollOver";
    static constexpr const char* Music = "Music";
};

} // namespace rinkmash
