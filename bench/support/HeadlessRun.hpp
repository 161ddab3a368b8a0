#pragma once

#include "baseutils/utils/Utils.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace benchsupport {

// What a benchmark that starts the whole game sets before its app: English, saves in `data`, the
// built package.
inline void prepareRun(const std::filesystem::path& data, const std::filesystem::path& package) {
    setenv("RINKMASH_LANGUAGES", "en-US", 1);
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot(data);
    platform::PackageFiles::setRoot(package);
}

// Ends such a run in the order it was built and puts back what `prepareRun` and the seeding set.
template <class Game> void endRun(Game& game, std::unique_ptr<platform::App>& app) {
    game.reset();
    app.reset();
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
    platform::PackageFiles::setRoot({});
    baseutils::Utils::setSystemRandomSource({});
    unsetenv("RINKMASH_LANGUAGES");
}

} // namespace benchsupport
