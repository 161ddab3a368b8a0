// The cup's saved record from anywhere, as the game model loads it at start-up: loading must neither
// crash nor hang, the cup it gives must fit together (or be no cup at all), and what it gives must be
// what the next start finds again after one save.
#include "FuzzTempFolder.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

using rinkmash::Cup;
using rinkmash::GameModel;
namespace fs = std::filesystem;

namespace {

fuzz::TempFolder& saves() {
    static fuzz::TempFolder folder("cup");
    return folder;
}

std::unique_ptr<GameModel> start(platform::TimerQueue& timers) {
    platform::Storage::resetRunRegistry();
    rinkmash::PlayerSetup::clearCache();
    GameModel::Options options;
    options.timers = &timers;
    return GameModel::start(options);
}

// The store the model keeps the cup record in: the game's id, the user, "cup".
std::string cupStoreID() {
    GameModel::Options options;
    return options.gameID + "." + options.userID + ".cup";
}

// The other stores of a player who has started the game once, so that each input meets a second
// start (a first start saves everything once more).
std::map<fs::path, std::string>& savedGame() {
    static std::map<fs::path, std::string> files;
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Storage::setRoot(saves().path());
    platform::Storage::setReporter([](const std::string&, const std::string&) {});
    rinkmash::ModelReport::setSink([](const std::string&, const std::string&) {});
    platform::TimerQueue timers;
    start(timers).reset();
    for (const auto& entry : fs::directory_iterator(saves().path())) {
        if (entry.path() != platform::Storage::pathFor(cupStoreID())) {
            savedGame()[entry.path()] = bytesOf(entry.path());
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    saves().clear();
    platform::Storage::resetRunRegistry();
    for (const auto& [file, bytes] : savedGame()) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    {
        std::ofstream out(platform::Storage::pathFor(cupStoreID()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::TimerQueue timers;
    auto model = start(timers);
    fuzz::require(Cup::isConsistent());
    const std::string loaded = testsupport::cupSignature();

    // The next start finds the cup this one has, once it is saved.
    model->userData->flushData();
    model.reset();
    model = start(timers);
    fuzz::require(testsupport::cupSignature() == loaded);
    model.reset();
    return 0;
}
