/*
 * Tests SoundManager over NullSoundBackend, which makes no sound but keeps a record of its voices:
 * their gain, pause state and play request. Rig joins the manager, the back end and a clock, so
 * playing time passes only when a test sets now. The tests act through the manager and then read
 * the outcome from the last voice of a sound, or ask whether it is still playing.
 */
#include "Wav.hpp"

#include "platform/sound/NullSoundBackend.hpp"
#include "platform/sound/SoundManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using soundtest::makeWav;

namespace {

// A manager over the silent back end with a clock the test turns.
struct Rig {
    double now = 0.0;
    // Not owned: the manager holds the back end, so this is valid for as long as sound is.
    NullSoundBackend* silent = nullptr;
    std::vector<std::string> reports;
    // Declared last, so it is destroyed first, while the clock and the reports that its callbacks
    // use still exist.
    std::unique_ptr<SoundManager> sound;

    // The plain pointer has to be taken before the move, which empties backend. Both callbacks
    // hold this, so a Rig must stay where it was built.
    Rig() {
        auto backend = std::make_unique<NullSoundBackend>([this] { return now; });
        silent = backend.get();
        sound =
            std::make_unique<SoundManager>(std::move(backend), [this](const std::string& r) { reports.push_back(r); });
    }
    // A failed assertion leaves only this helper; the test that called it goes on.
    void add(const std::string& id, const std::string& group, double seconds = 0.5, bool permanent = false) {
        ASSERT_TRUE(sound->addSound(id, SoundSource::memory(makeWav(seconds)), group, permanent));
    }
    // The gain the last play of id runs at now (0 is silent).
    float gain(const std::string& id) const {
        const auto* v = silent->lastVoice(id);
        // -1 stands for a sound that has had no voice, to tell it from one that runs muted at 0.
        return v ? v->gain : -1.0f;
    }
};

// The engine's sound states: "music off" mutes "BGM" and the "Music" sound, "all off" every group.
// Mutes reach sounds added afterwards and plays started afterwards, and a running loop follows them.
TEST(SoundManager, GroupMuteReachesLaterSoundsAndPlays) {
    struct Case {
        const char* name;
        std::vector<std::string> muted;
        bool kickHeard, clickHeard, musicHeard;
    };
    for (const Case& c : {Case{"all on", {}, true, true, true}, Case{"music off", {"BGM"}, true, true, false},
                          Case{"all off", {"SFX", "UI", "BGM"}, false, false, false}}) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.add("Cheer", "SFX");
        // Endless, so Cheer is still running when the groups are muted and shows whether a mute
        // reaches a voice already started.
        rig.sound->getSound("Cheer")->setLoops(-1);
        ASSERT_TRUE(rig.sound->play("Cheer"));
        for (const auto& g : c.muted) {
            rig.sound->getGroup(g)->setMute(true);
        }
        rig.add("Kick", "SFX");
        rig.add("Button_Click", "UI");
        rig.sound->addSound("Music", SoundSource::memory(makeWav(2.0), true), "BGM", true);
        rig.sound->play("Kick");
        rig.sound->play("Button_Click");
        rig.sound->getSound("Music")->play(PlayOptions{.loops = -1});

        EXPECT_EQ(rig.gain("Kick") > 0, c.kickHeard);
        EXPECT_EQ(rig.gain("Cheer") > 0, c.kickHeard);
        EXPECT_EQ(rig.gain("Button_Click") > 0, c.clickHeard);
        EXPECT_EQ(rig.gain("Music") > 0, c.musicHeard);
        // Muted sounds still run, so unmuting is heard at once.
        EXPECT_TRUE(rig.sound->isPlaying("Music"));
        for (const auto& g : c.muted) {
            rig.sound->getGroup(g)->setMute(false);
        }
        // Nothing is played again in between, so the voices already running must have got their
        // gain back.
        EXPECT_GT(rig.gain("Music"), 0.0f);
        EXPECT_GT(rig.gain("Cheer"), 0.0f);
    }
    Rig rig;
    rig.add("Goal", "SFX");
    rig.sound->getSound("Goal")->setMute(true);
    rig.sound->play("Goal");
    // A mute on the sound alone works without its group. Exactly 0, not -1, shows that the muted
    // play still made a voice.
    EXPECT_EQ(rig.gain("Goal"), 0.0f);
}

// Loop counts are extra plays: the final whistle with loop count 1 sounds twice.
TEST(SoundManager, LoopsCountExtraPlaysAndEndlessOnesKeepPlaying) {
    struct Case {
        int loops;
        double at;
        bool playing;
    };
    // The sound lasts 0.5 s. With no extra loop it is over at 0.5, so it plays at 0.4 but not at
    // 0.6; with one it is over at 1.0, between 0.9 and 1.1; -1 has no end.
    for (const Case& c :
         {Case{0, 0.4, true}, Case{0, 0.6, false}, Case{1, 0.9, true}, Case{1, 1.1, false}, Case{-1, 1000.0, true}}) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " at " << c.at);
        Rig rig;
        rig.add("Referee", "SFX", 0.5);
        rig.sound->getSound("Referee")->setLoops(c.loops);
        rig.sound->play("Referee");
        rig.now = c.at;
        EXPECT_EQ(rig.sound->isPlaying("Referee"), c.playing);
        EXPECT_EQ(rig.sound->getSound("Referee")->isPlaying(), c.playing);
    }
}

TEST(SoundManager, PerPlayVolumeScalesUpToTwoAndDoesNotStick) {
    Rig rig;
    rig.add("Ball_Kick", "SFX");
    auto kick = rig.sound->getSound("Ball_Kick");
    struct Step {
        float soundVolume, playVolume, gain;
    };
    // Gain is the share of the mixer's full scale; volume 2 is all of it.
    for (const Step& s : {Step{1.0f, 2.0f, 1.0f}, Step{1.0f, 1.0f, 0.5f}, Step{0.8f, 2.0f, 0.8f},
                          Step{0.8f, 1.0f, 0.4f}, Step{2.0f, 3.0f, 1.0f}, Step{1.0f, 0.0f, 0.0f}}) {
        kick->setVolume(s.soundVolume);
        rig.sound->play("Ball_Kick", PlayOptions{.volume = s.playVolume});
        EXPECT_FLOAT_EQ(rig.gain("Ball_Kick"), s.gain) << s.soundVolume << " x " << s.playVolume;
        // The volume given to one play must leave the sound's own setting alone, or the next play
        // would inherit it.
        EXPECT_FLOAT_EQ(kick->volume(), s.soundVolume);
    }
}

TEST(SoundManager, PauseIsIdempotentAndHoldsTimeAndNewPlays) {
    Rig rig;
    rig.add("Goal", "SFX", 0.5);
    rig.sound->play("Goal");
    rig.now = 0.2;
    rig.sound->pauseAll();
    rig.sound->pauseAll(); // deactivation pauses twice, activation resumes once
    rig.add("Jump", "SFX", 0.5);
    rig.sound->play("Jump");
    // A play during the pause is accepted but starts paused, and resumeAll sets it going with the
    // others.
    EXPECT_TRUE(rig.silent->lastVoice("Jump")->paused);
    rig.now = 10.0;
    EXPECT_TRUE(rig.sound->isPlaying("Goal"));
    rig.sound->resumeAll();
    EXPECT_FALSE(rig.sound->paused());
    EXPECT_FALSE(rig.silent->lastVoice("Jump")->paused);
    // Goal had played 0.2 of its 0.5 s before the pause. The remaining 0.3 s run from the resume
    // at 10.0, so it ends at 10.3: still playing at 10.25, over at 10.35.
    rig.now = 10.25;
    EXPECT_TRUE(rig.sound->isPlaying("Goal"));
    rig.now = 10.35;
    EXPECT_FALSE(rig.sound->isPlaying("Goal"));

    // A paused group also holds plays started later, though the manager as a whole is running
    // again.
    rig.sound->getGroup("SFX")->setPaused(true);
    rig.sound->play("Jump");
    EXPECT_TRUE(rig.silent->lastVoice("Jump")->paused);
}

TEST(SoundManager, UnknownIdsBadDataPositionAndStartOffset) {
    Rig rig;
    EXPECT_FALSE(rig.sound->play("Button_RollOver"));
    EXPECT_EQ(rig.sound->getSound("Button_RollOver"), nullptr);
    EXPECT_FALSE(rig.sound->isPlaying("Button_RollOver"));
    EXPECT_FALSE(rig.sound->addSound("Broken", SoundSource::file("/nonexistent/Broken.ogg"), "SFX"));
    // One report for all the calls so far: asking for an unknown id just returns false or null,
    // and a load that fails must not go unnoticed.
    EXPECT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.sound->getSound("Broken"), nullptr);
    EXPECT_TRUE(rig.silent->voices().empty());

    rig.add("Ball_Hit", "SFX");
    rig.sound->setListener(427, 854);
    // Pan is the distance from the listener at 427 divided by half of the width 854, held to -1 to
    // 1: 640.5 is 213.5 to the right, which gives 0.5, and 2000 is far beyond the edge and gives
    // 1.
    for (auto [x, pan] : {std::pair{427.0f, 0.0f}, {0.0f, -1.0f}, {640.5f, 0.5f}, {2000.0f, 1.0f}}) {
        rig.sound->play("Ball_Hit", PlayOptions{.x = x});
        EXPECT_FLOAT_EQ(rig.silent->lastVoice("Ball_Hit")->request.pan, pan) << x;
    }
    rig.sound->setStartOffset(30);
    rig.sound->play("Ball_Hit");
    EXPECT_EQ(rig.silent->lastVoice("Ball_Hit")->request.startOffsetMs, 30);

    // Temporary sounds go with the level; permanent ones (the music) stay.
    rig.add("Music", "BGM", 1.0, true);
    // Taken before the removal, to show that a handle still held afterwards can be used but
    // refuses to play.
    auto hit = rig.sound->getSound("Ball_Hit");
    rig.sound->removeTemporarySounds();
    EXPECT_EQ(rig.sound->getSound("Ball_Hit"), nullptr);
    EXPECT_NE(rig.sound->getSound("Music"), nullptr);
    EXPECT_FALSE(hit->play());
}

} // namespace
