// Writes the seed corpus of fuzz_cup_record: the cup store file as the game model saves it at the
// moments of a cup that matter (no cup yet, the group stage, the knock-out rounds, a finished cup).
// Usage: fuzz_cup_record_seeds FOLDER (then copy what it wrote into fuzz/corpus/cup_record/).
#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using rinkmash::Cup;

// Each moment is played from an empty save folder: start a model, choose a player, record the
// results, flush, then copy the cup store out under the moment's name. Returns 2 for a wrong
// argument count and 1 as soon as a character is unknown.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    const fs::path saves = out / "saves";
    // A null player means that no cup is begun; each pair holds the user's goals, then the
    // opponent's.
    struct Moment {
        const char* name;
        const char* player;
        std::vector<std::pair<int, int>> matches;
    };
    // The first seven results are the group stage, so seven wins leave the quarter-final to play.
    // In "ended-fourth" the eighth result, 3:0, wins that, and the two 0:2 losses after it cost
    // the semi-final and the match for third place.
    const std::vector<Moment> moments = {
        {"no-cup", nullptr, {}},
        {"group-start", "CZECH1", {}},
        {"group-three-played", "CANADA", {{3, 1}, {0, 2}, {4, 4}}},
        {"quarter-final", "USA2", {{8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}}},
        {"semi-final", "CANADA", {{5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {2, 1}}},
        {"ended-fourth",
         "USA2",
         {{8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {3, 0}, {0, 2}, {0, 2}}},
        {"out-in-groups", "CZECH1", {{0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}}},
    };
    rinkmash::ModelReport::setSink([](const std::string& where, const std::string& m) {
        std::fprintf(stderr, "%s: %s\n", where.c_str(), m.c_str());
    });
    for (const auto& m : moments) {
        fs::remove_all(saves);
        fs::create_directories(saves);
        platform::Storage::setRoot(saves);
        // The run registry and the player cache outlive a model, so both are cleared before the
        // next start, or one moment could see what the previous one left.
        platform::Storage::resetRunRegistry();
        rinkmash::PlayerSetup::clearCache();
        // Declared before the model, which is given its address, so that it outlives the model on
        // the early return too.
        platform::TimerQueue timers;
        rinkmash::GameModel::Options options;
        options.timers = &timers;
        auto model = rinkmash::GameModel::start(options);
        if (m.player != nullptr) {
            if (!Cup::choosePlayer(m.player)) {
                std::fprintf(stderr, "no character %s\n", m.player);
                return 1;
            }
            Cup::reset();
            for (const auto& [mine, theirs] : m.matches) {
                Cup::recordUserMatch(mine, theirs);
            }
        }
        // The flush needs the living model; the copy waits until the model is gone, so it takes
        // the file in its final state.
        model->userData->flushData();
        model.reset();
        const std::string id = options.gameID + "." + options.userID + ".cup";
        fs::copy_file(platform::Storage::pathFor(id), out / (std::string(m.name) + ".json"),
                      fs::copy_options::overwrite_existing);
    }
    fs::remove_all(saves);
    return 0;
}
