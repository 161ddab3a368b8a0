#include "baseutils/utils/Utils.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace rinkmash;

namespace {

// A whole cup for one country: seven group matches and the knock-out stage, every other match simulated.
void BM_WholeCup(benchmark::State& state) {
    Cup::initCup();
    baseutils::Utils::fastrandomseed = 12345;
    std::uint32_t n = 0;
    for (auto _ : state) {
        Cup::choosePlayer("CANADA");
        Cup::reset();
        while (Cup::cupState() == Cup::GROUP_STATE || Cup::cupState() == Cup::KO_STATE) {
            int goals = static_cast<int>(++n % 5);
            Cup::recordUserMatch(goals + 1, goals % 3);
        }
        benchmark::DoNotOptimize(Cup::getPlayerCupPosition());
    }
}
BENCHMARK(BM_WholeCup)->Unit(benchmark::kMicrosecond);

// The save at the end of a cup match: cup record, statistics and user map in one commit, on the disk
// of the temporary folder.
void BM_SaveAfterAMatch(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/rinkmash-bench-XXXXXX";
    std::string root = ::mkdtemp(pattern.data());
    platform::Storage::setRoot(root);
    platform::TimerQueue timers;
    GameModel::Options options;
    options.timers = &timers;
    auto model = GameModel::start(options);
    Cup::choosePlayer("SWEDEN");
    Cup::reset();
    int i = 0;
    for (auto _ : state) {
        model->stats->setCurrency_Coin(model->stats->currency_Coin() + 10);
        model->stats->cupStats()->data()->goalsScored = ++i;
        model->userData->flushData();
    }
    model.reset();
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SaveAfterAMatch)->Unit(benchmark::kMillisecond);

} // namespace
