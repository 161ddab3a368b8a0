// Synthesises every sound id of the game into WAV files (the long loops into Ogg Vorbis):
// sfxgen <out dir>.

#include "Synth.hpp"
#include "game/assets/AssetList.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

using namespace sfxgen;
namespace fs = std::filesystem;

namespace {

// Equal temperament around note 69 at 440 Hz, so 81 gives 880. Fractions are allowed; Match_Lost
// slides down to 51.5.
double hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

// A plucked or blown note with a little body: fundamental plus an octave.
void note(Track& t, double at, double dur, double midi, Wave w, double amp, double decay = 5) {
    // The octave is quieter and dies away 1.5 times as fast, so a note starts bright and mellows.
    t.tone(at, dur, hz(midi), hz(midi), w, amp, 0.004, decay);
    t.tone(at, dur, hz(midi + 12), hz(midi + 12), Wave::Sine, amp * 0.3, 0.004, decay * 1.5);
}

// Starts a note every step seconds and lets each last dur, so with a step shorter than dur the
// notes ring into each other: five notes at 0.07 with dur 0.45 end at 0.73. They use the default
// decay of note.
void arpeggio(Track& t, double at, std::initializer_list<double> midis, double step, double dur, Wave w,
              double amp) {
    double x = at;
    for (double m : midis) {
        note(t, x, dur, m, w, amp);
        x += step;
    }
}

void fanfare(Track& t, bool big) {
    arpeggio(t, 0, {60, 64, 67}, 0.11, 0.3, Wave::Square, 0.35);
    // Three notes 0.11 apart lead up to this time, so the chord falls on the next step. A change
    // to the step above has to be made here too.
    double chordAt = 0.33;
    for (double m : {72.0, 76.0, 79.0, big ? 84.0 : 72.0}) {
        t.tone(chordAt, big ? 1.08 : 0.95, hz(m), hz(m), Wave::Saw, 0.16, 0.02, 2.2, 5.5, 0.004);
        t.tone(chordAt, big ? 1.08 : 0.95, hz(m), hz(m), Wave::Square, 0.1, 0.02, 2.5);
    }
    t.noise(chordAt, 0.5, 0.25, 9000, 3000, 0.001, 6, 9);
    if (big) {
        t.noise(0.0, 0.35, 0.35, 1200, 60, 0.001, 10, 10);
        t.noise(chordAt, 0.35, 0.35, 1200, 60, 0.001, 10, 11);
    }
}

using Recipe = std::function<void(Track&)>;

// seconds is the length of the track that main makes for the recipe. That track does not wrap, so
// whatever runs past this length is cut off.
struct Sfx {
    double seconds;
    Recipe make;
};

// Maps sound ids to recipes; main looks the ids of the asset list up here, while Music and Cheer
// have functions of their own. Each recipe fills a fresh track from time 0. finish scales the mix
// to a common peak afterwards, so amplitudes set the balance between the parts of one recipe and
// not how loud it is against the others. Noise seeds are fixed numbers; two parts of one sound
// with equal seeds would draw the same noise.
std::map<std::string, Sfx> effects() {
    std::map<std::string, Sfx> m;
    m["Achievement_Acquired"] = {1.0, [](Track& t) {
                                     arpeggio(t, 0, {72, 76, 79, 84, 88}, 0.07, 0.45, Wave::Triangle, 0.4);
                                     // i % 3 gives the notes 96, 98 and 100 and starts over. The
                                     // last begins at 0.65 and ends at 0.95, just inside the
                                     // track.
                                     for (int i = 0; i < 6; ++i) {
                                         t.tone(0.3 + i * 0.07, 0.3, hz(96 + (i % 3) * 2),
                                                hz(96 + (i % 3) * 2), Wave::Sine, 0.12, 0.002, 9);
                                     }
                                 }};
    m["Locked_Character"] = {0.45, [](Track& t) {
                                 note(t, 0, 0.16, 52, Wave::Square, 0.4, 8);
                                 note(t, 0.18, 0.25, 47, Wave::Square, 0.4, 6);
                             }};
    m["Unlock_Character"] = {0.9, [](Track& t) {
                                 arpeggio(t, 0, {67, 71, 74, 79}, 0.08, 0.3, Wave::Square, 0.3);
                                 for (double n : {79.0, 83.0, 86.0}) {
                                     t.tone(0.34, 0.55, hz(n), hz(n), Wave::Triangle, 0.25, 0.01, 3.5);
                                 }
                             }};
    m["Power_Up"] = {0.55,
                     [](Track& t) { t.tone(0, 0.55, 300, 1300, Wave::Square, 0.35, 0.005, 2.5, 18, 0.05); }};
    m["Power_Down"] = {
        0.55, [](Track& t) { t.tone(0, 0.55, 1000, 200, Wave::Square, 0.35, 0.005, 2.5, 14, 0.05); }};
    m["Fart"] = {0.8, [](Track& t) {
                     // The vibrato is deep and fast enough to be heard as a flutter: 18% takes the
                     // starting 95 Hz from about 78 to 112. The octave above flutters at another
                     // rate, so the two do not move together.
                     t.tone(0, 0.8, 95, 60, Wave::Saw, 0.5, 0.02, 2.2, 23, 0.18);
                     t.tone(0, 0.8, 190, 120, Wave::Square, 0.15, 0.02, 2.5, 17, 0.2);
                     t.noise(0, 0.8, 0.3, 500, 40, 0.02, 2.5, 3);
                 }};
    m["Hockey_slide"] = {0.6, [](Track& t) {
                             t.sweepNoise(0, 0.6, 2500, 4200, 0.6, 0.08, 3.5, 21);
                             t.noise(0, 0.6, 0.15, 9000, 5000, 0.05, 4, 22);
                         }};
    m["Effect_Large_Ball"] = {
        0.5, [](Track& t) { t.tone(0, 0.5, 180, 520, Wave::Sine, 0.6, 0.005, 4, 12, 0.08); }};
    m["Effect_Small_Ball"] = {
        0.45, [](Track& t) { t.tone(0, 0.45, 700, 240, Wave::Sine, 0.6, 0.005, 4, 14, 0.08); }};
    m["Effect_Ice"] = {0.9, [](Track& t) {
                           Noise r(31);
                           for (int i = 0; i < 9; ++i) {
                               // The pitches are drawn between 1800 and 4400 Hz from a fixed seed,
                               // so the scattered run is the same in every build.
                               double f = 1800 + r.uniform() * 2600;
                               t.tone(i * 0.06, 0.5, f, f * 1.01, Wave::Sine, 0.2, 0.001, 7);
                           }
                           t.noise(0, 0.9, 0.18, 12000, 4000, 0.01, 3, 32);
                       }};
    m["Effect_Bubblegum"] = {0.35, [](Track& t) {
                                 t.tone(0, 0.22, 200, 700, Wave::Sine, 0.5, 0.01, 3);
                                 t.noise(0.2, 0.05, 0.6, 5000, 300, 0.0005, 60, 41);
                                 t.tone(0.2, 0.12, 900, 300, Wave::Sine, 0.4, 0.001, 30);
                             }};
    m["Effect_Slime"] = {0.55, [](Track& t) {
                             t.tone(0, 0.55, 160, 70, Wave::Sine, 0.55, 0.01, 4, 9, 0.25);
                             t.noise(0, 0.5, 0.35, 700, 60, 0.01, 5, 51);
                         }};
    m["Effect_Grow"] = {0.6, [](Track& t) {
                            // The factors 1, 1.25 and 1.5 form a major triad, and since all three
                            // sweep by the same ratio it stays in tune. Effect_Shrink runs the
                            // same sweep backwards.
                            for (double k : {1.0, 1.25, 1.5}) {
                                t.tone(0, 0.6, 200 * k, 600 * k, Wave::Triangle, 0.25, 0.01, 3);
                            }
                        }};
    m["Effect_Shrink"] = {0.6, [](Track& t) {
                              for (double k : {1.0, 1.25, 1.5}) {
                                  t.tone(0, 0.6, 600 * k, 200 * k, Wave::Triangle, 0.25, 0.01, 3);
                              }
                          }};
    m["Effect_Gypsum"] = {0.45, [](Track& t) {
                              t.tone(0, 0.3, 120, 60, Wave::Sine, 0.7, 0.002, 12);
                              t.noise(0, 0.4, 0.45, 2500, 200, 0.002, 9, 61);
                          }};
    m["Effect_Helm"] = {0.7, [](Track& t) {
                            t.tone(0, 0.7, 380, 300, Wave::Sine, 0.45, 0.002, 5, 11, 0.06);
                            t.tone(0, 0.6, 1013, 980, Wave::Sine, 0.2, 0.002, 7);
                        }};
    m["Effect_Jump"] = {0.5,
                        [](Track& t) { t.tone(0, 0.5, 250, 900, Wave::Sine, 0.55, 0.004, 3.5, 16, 0.1); }};
    m["Effect_Reverse"] = {0.65, [](Track& t) {
                               t.tone(0, 0.32, 300, 900, Wave::Triangle, 0.45, 0.005, 2);
                               t.tone(0.3, 0.35, 900, 300, Wave::Triangle, 0.45, 0.005, 2);
                           }};
    m["Effect_Speed"] = {0.5, [](Track& t) {
                             t.sweepNoise(0, 0.5, 400, 5000, 0.7, 0.02, 4, 71);
                             t.tone(0, 0.4, 400, 1600, Wave::Square, 0.15, 0.005, 4);
                         }};
    m["Effect_Strength"] = {0.65, [](Track& t) {
                                for (double n : {40.0, 47.0, 52.0}) {
                                    t.tone(0, 0.65, hz(n), hz(n), Wave::Saw, 0.3, 0.01, 2.8);
                                }
                                t.noise(0, 0.2, 0.4, 600, 40, 0.001, 14, 81);
                            }};
    m["Effect_Invisible"] = {0.75, [](Track& t) {
                                 for (int i = 0; i < 5; ++i) {
                                     double f = hz(84 - i * 3);
                                     t.tone(i * 0.1, 0.4, f, f, Wave::Sine, 0.25, 0.05, 4);
                                 }
                             }};
    m["Effect_Weakness"] = {0.55, [](Track& t) {
                                note(t, 0, 0.25, 64, Wave::Triangle, 0.45, 5);
                                note(t, 0.22, 0.32, 58, Wave::Triangle, 0.45, 4);
                            }};
    m["Effect_Cash"] = {0.55, [](Track& t) {
                            t.tone(0, 0.12, hz(83), hz(83), Wave::Square, 0.3, 0.002, 10);
                            t.tone(0.08, 0.45, hz(88), hz(88), Wave::Square, 0.3, 0.002, 5);
                            t.tone(0.08, 0.45, hz(100), hz(100), Wave::Sine, 0.12, 0.002, 6);
                        }};
    m["Ball_Hit"] = {0.14, [](Track& t) {
                         t.tone(0, 0.12, 180, 110, Wave::Sine, 0.6, 0.001, 30);
                         t.noise(0, 0.06, 0.6, 3500, 300, 0.0005, 60, 91);
                     }};
    m["Jump"] = {0.22, [](Track& t) { t.tone(0, 0.22, 260, 640, Wave::Triangle, 0.55, 0.003, 8); }};
    m["Goal"] = {1.45, [](Track& t) {
                     // Arena horn over a burst of crowd.
                     for (double n : {45.0, 52.0, 57.0}) {
                         // Root, fifth and octave; with no third the horn sounds neither major nor
                         // minor.
                         t.tone(0, 1.3, hz(n), hz(n), Wave::Saw, 0.22, 0.04, 1.2, 5, 0.003);
                     }
                     t.sweepNoise(0.05, 1.35, 900, 1500, 0.45, 0.15, 1.6, 92);
                 }};
    m["Kick"] = {0.22, [](Track& t) { t.sweepNoise(0, 0.22, 600, 3500, 0.8, 0.01, 9, 93); }};
    m["Cross_Bar_Hit"] = {
        0.7, [](Track& t) {
            // The first pair names its type and the bare braces after it follow. The frequencies
            // are not whole multiples of the lowest, as in struck metal, and each sinks by half a
            // percent.
            for (auto [f, a] : {std::pair{523.0, 0.4}, {1307.0, 0.25}, {2211.0, 0.15}, {3160.0, 0.08}}) {
                t.tone(0, 0.7, f, f * 0.995, Wave::Sine, a, 0.0008, 6);
            }
            t.noise(0, 0.03, 0.5, 6000, 800, 0.0005, 80, 94);
        }};
    m["Ball_Kick"] = {0.16, [](Track& t) {
                          t.noise(0, 0.08, 0.8, 7000, 500, 0.0003, 50, 95);
                          t.tone(0, 0.14, 150, 70, Wave::Sine, 0.7, 0.001, 25);
                      }};
    m["Cross_Bar"] = {0.85, [](Track& t) {
                          for (auto [f, a] : {std::pair{660.0, 0.4}, {1650.0, 0.22}, {2790.0, 0.12}}) {
                              t.tone(0, 0.85, f, f, Wave::Sine, a, 0.0008, 4.5);
                          }
                      }};
    m["Referee"] = {0.6, [](Track& t) {
                        t.tone(0, 0.55, 2900, 2900, Wave::Sine, 0.5, 0.01, 0.8, 28, 0.03);
                        t.tone(0, 0.55, 2900 * 2, 2900 * 2, Wave::Sine, 0.08, 0.01, 0.8, 28, 0.03);
                        t.noise(0, 0.55, 0.12, 8000, 2000, 0.01, 1.5, 96);
                    }};
    m["Match_Won"] = {1.4, [](Track& t) { fanfare(t, false); }};
    m["Tournament_Won"] = {1.45, [](Track& t) { fanfare(t, true); }};
    m["Match_Lost"] = {1.45, [](Track& t) {
                           double at = 0;
                           for (double n : {55.0, 54.0, 53.0}) {
                               t.tone(at, 0.32, hz(n), hz(n), Wave::Saw, 0.35, 0.02, 2);
                               // Each note lasts 0.32 against steps of 0.3, so they overlap
                               // slightly. at ends at 0.9, and the last note fills the remaining
                               // 0.55 s.
                               at += 0.3;
                           }
                           t.tone(at, 0.55, hz(52), hz(51.5), Wave::Saw, 0.35, 0.02, 1.5, 6, 0.012);
                       }};
    m["Upgrade_Bought"] = {0.65, [](Track& t) {
                               t.noise(0, 0.05, 0.5, 5000, 800, 0.0005, 50, 97);
                               t.tone(0.05, 0.55, hz(88), hz(88), Wave::Square, 0.25, 0.002, 5);
                               t.tone(0.12, 0.5, hz(93), hz(93), Wave::Square, 0.25, 0.002, 5);
                           }};
    m["Insufficient_Funds"] = {0.4, [](Track& t) {
                                   // The fundamentals of the two tones stay about 6 Hz apart from
                                   // start to end, which makes a rough beating.
                                   t.tone(0, 0.38, 110, 105, Wave::Square, 0.4, 0.005, 3);
                                   t.tone(0, 0.38, 116, 111, Wave::Saw, 0.3, 0.005, 3);
                               }};
    m["Button_Click"] = {0.07, [](Track& t) {
                             t.tone(0, 0.06, 1400, 700, Wave::Sine, 0.6, 0.0005, 50);
                             t.noise(0, 0.02, 0.3, 6000, 1000, 0.0002, 150, 98);
                         }};
    return m;
}

// Crowd noise that loops: murmur, swells and shouts spread over the whole loop with wrap-around.
void cheer(Track& t) {
    // Needed before the first sound, since add drops what passes the end until this is set.
    t.setWrap(true);
    const double len = t.size() / double(kRate);
    // At 8 s the swells start at 0, 2, 4 and 6 and last 4 s each, so two sound at any moment and
    // the last runs on into the first 2 s of the loop.
    for (int i = 0; i < 4; ++i) {
        t.sweepNoise(i * len / 4, len / 2, 700, 900, 0.3, len / 8, 0.2, 200 + i);
    }
    t.noise(0, len, 0.12, 3000, 300, 0.001, 0, 210);
    Noise r(211);
    for (int i = 0; i < 26; ++i) {
        double at = r.uniform() * len, f = 250 + r.uniform() * 350;
        t.tone(at, 0.5 + r.uniform() * 0.4, f, f * (1.05 + r.uniform() * 0.2), Wave::Saw, 0.05, 0.08, 2.5, 6,
               0.02);
    }
}

// The menu and match music: 32 bars at 120 beats a minute, 64 s, written so the last bar runs into
// the first (notes that ring past the end wrap around), so the loop has no seam and no click.
void music(Track& t) {
    t.setWrap(true);
    // A bar is 2 s, so 32 bars fill exactly the 64 s that main gives the track; change one only
    // with the other.
    const double beat = 0.5, bar = 4 * beat;
    // C - G - Am - F, then F - G - Em - Am in the middle part.
    const int rootsA[4] = {48, 43, 45, 41};
    const int rootsB[4] = {41, 43, 40, 45};
    const int triad[2][3] = {{0, 4, 7}, {0, 3, 7}};
    // Notes 45 and 40 are A and E, the minor chords of the two progressions. A new minor root has
    // to be added here, or it gets a major third.
    auto minor = [](int root) { return root == 45 || root == 40; };
    Noise r(777);
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int b = 0; b < 32; ++b) {
        bool partB = (b / 8) == 2;
        int root = partB ? rootsB[b % 4] : rootsA[b % 4];
        double t0 = b * bar;
        const int* tri = triad[minor(root) ? 1 : 0];
        // Pad chord.
        for (int k = 0; k < 3; ++k) {
            double f = hz(root + 12 + tri[k]);
            // The extra 0.1 s carries each chord over the bar line; in the last bar it wraps into
            // the first.
            t.tone(t0, bar + 0.1, f, f, Wave::Saw, 0.035, 0.15, 0.6);
            // Detuned by about 7 cents, which makes the pad shimmer: 262 Hz against 263 beats
            // about once a second.
            t.tone(t0, bar + 0.1, f * 1.004, f * 1.004, Wave::Triangle, 0.05, 0.15, 0.6);
        }
        // Bass on the eighths.
        for (int e = 0; e < 8; ++e) {
            // An octave below the root, with the seventh eighth moved up to the fifth: for root 48
            // the notes are 36 and, once a bar, 43.
            int n = root + (e == 6 ? 7 : 0) - 12;
            t.tone(t0 + e * beat / 2, beat / 2, hz(n), hz(n), Wave::Square, 0.12, 0.003, 7);
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
        for (int q = 0; q < 4; ++q) {
            double at = t0 + q * beat;
            if (q % 2 == 0) {
                t.tone(at, 0.25, 130, 45, Wave::Sine, 0.5, 0.001, 14);
            } else {
                // b * 4 + q numbers the beats of the piece, so each snare gets its own noise.
                t.noise(at, 0.18, 0.3, 7000, 900, 0.001, 18, 300 + b * 4 + q);
                t.tone(at, 0.1, 220, 160, Wave::Triangle, 0.15, 0.001, 30);
            }
            t.noise(at + beat / 2, 0.05, 0.1, 12000, 6000, 0.0005, 60, 400 + b * 4 + q);
        }
        // Lead: a tune picked from the chord's pentatonic, answered every other bar.
        if (b >= 4) {
            // The lead rests for the first four bars. Even bars then have six notes a third of a
            // second apart, odd ones four notes half a second apart.
            int steps = (b % 2 == 0) ? 6 : 4;
            for (int s = 0; s < steps; ++s) {
                double at = t0 + s * bar / steps;
                // One random draw per note chooses between two walks through the scale: in bar 4
                // at s = 1 they give index 5 (12 semitones) or 7 (16). The modulo keeps both
                // within the eight entries.
                int deg = scale[r.next() > 0 ? (s + b) % 8 : (s * 3 + b) % 8];
                int n = root + 24 + deg;
                t.tone(at, bar / steps * 0.9, hz(n), hz(n), Wave::Square, 0.05, 0.005, 3, 5, 0.004);
                t.tone(at, bar / steps * 0.9, hz(n), hz(n), Wave::Triangle, 0.08, 0.005, 3);
            }
        }
    }
}

} // namespace

// Near 64 kbit/s for mono: the music stays clean and takes a tenth of its WAV size.
constexpr float kOggQuality = 0.2f;
// The music is a minute of soft synthesised loops: at this quality it sounds the same and takes a
// third less of the package.
constexpr float kMusicOggQuality = 0.0f;

// Walks through the asset list, fills and finishes a track for each shipped sound and writes it in
// the format the list asks for. Returns 2 for a wrong command line and 1 as soon as a recipe is
// missing or a file cannot be written; the files written before that stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen <out dir>\n";
        return 2;
    }
    fs::path out = argv[1];
    fs::create_directories(out);
    auto recipes = effects();
    int written = 0;
    for (const auto& s : rinkmash::AssetList::sounds()) {
        if (!s.shipped) {
            continue;
        }
        std::string id(s.id);
        bool loops = s.loops < 0;
        // The 1.0 is only a placeholder; an effect's track is replaced below by one of its
        // recipe's length.
        Track track(id == "Music" ? 64.0 : id == "Cheer" ? 8.0 : 1.0);
        if (id == "Music") {
            music(track);
        } else if (id == "Cheer") {
            cheer(track);
        } else {
            auto it = recipes.find(id);
            if (it == recipes.end()) {
                std::cerr << "sfxgen: no recipe for " << id << "\n";
                return 1;
            }
            track = Track(it->second.seconds);
            it->second.make(track);
        }
        // A looping sound skips the end fade, which would be heard as a dip at every repeat. The
        // music gets a lower peak than the rest.
        track.finish(id == "Music" ? 0.7 : 0.85, loops);
        fs::path file = out / (id + std::string(rinkmash::AssetList::extensionOf(s)));
        // A fixed serial number per sound (FNV-1a of the id) keeps the Ogg bytes the same from
        // build to build.
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : id) {
            // Unsigned arithmetic wraps modulo 2^32, which FNV-1a relies on.
            hash = (hash ^ c) * 16777619u;
        }
        // Clearing the top bit keeps the value non-negative as an int.
        const int serial = static_cast<int>(hash & 0x7FFFFFFF);
        // A file left from a build that wrote this sound in the other format would ship as well.
        fs::remove(out / (id + std::string(s.compressed ? rinkmash::AssetList::soundExtension
                                                        : rinkmash::AssetList::compressedSoundExtension)));
        const bool ok = s.compressed ? track.writeOgg(file.string(),
                                                      id == "Music" ? kMusicOggQuality : kOggQuality, serial)
                                     : track.writeWav(file.string());
        if (!ok) {
            std::cerr << "sfxgen: cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }
    std::cout << "sfxgen: " << written << " sounds in " << out.string() << "\n";
    return 0;
}
