/*
 * Checks the sound id lists a SoundAssets object exposes. The three lists must hold 37, 2 and 1
 * ids, which makes the forty, and a few positions are pinned, so inserting or reordering an id
 * near them fails here, as does changing either spelled-out id string.
 */
#include "game/assets/SoundAssets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rinkmash::SoundAssets;

TEST(SoundAssets, ListsTheFortyIdsInTheirGroupsAndOrder) {
    SoundAssets lists;
    ASSERT_EQ(lists.soundNames.size(), 37u);
    EXPECT_EQ(lists.soundNames.front(), SoundAssets::Achievement_Acquired);
    EXPECT_EQ(lists.soundNames[5], std::string(SoundAssets::Hockey_slide));
    EXPECT_EQ(lists.soundNames.back(), SoundAssets::Insufficient_Funds);
    EXPECT_EQ(lists.uiSoundNames,
              (std::vector<std::string>{SoundAssets::Button_Click, SoundAssets::Button_RollOver}));
    EXPECT_EQ(lists.musicNames, (std::vector<std::string>{SoundAssets::Music}));
    // Each id is its own name: what a play site names is what the package holds.
    EXPECT_EQ(std::string(SoundAssets::Button_Click), "Button_Click");
    EXPECT_EQ(std::string(SoundAssets::Cross_Bar_Hit), "Cross_Bar_Hit");
}
