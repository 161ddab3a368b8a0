#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace platform;

struct Counter {
    long long sum = 0;
    void onValue(int v) { sum += v; }
};

long long gFreeSum = 0;
void freeListener(int v) {
    gFreeSum += v;
}

// One million dispatches of a signal with four listeners: two lambdas, a member function and a
// plain function.
void BM_SignalDispatchMillion(benchmark::State& state) {
    Signal<int> sig;
    Counter counter;
    long long a = 0, b = 0;
    sig.add([&a](int v) { a += v; });
    sig.add([&b](int v) { b ^= v; });
    sig.add(&counter, &Counter::onValue);
    sig.add(&freeListener);
    for (auto _ : state) {
        for (int i = 0; i < 1'000'000; ++i) {
            sig.dispatch(i);
        }
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_SignalDispatchMillion)->Unit(benchmark::kMillisecond);

struct Sprite : ITweenTarget {
    double x = 0, y = 0, alpha = 1;
    bool tweenGet(std::string_view prop, double& out) const override {
        if (prop == "x")
            out = x;
        else if (prop == "y")
            out = y;
        else if (prop == "alpha")
            out = alpha;
        else
            return false;
        return true;
    }
    bool tweenSet(std::string_view prop, double v) override {
        if (prop == "x")
            x = v;
        else if (prop == "y")
            y = v;
        else if (prop == "alpha")
            alpha = v;
        else
            return false;
        return true;
    }
};

constexpr int kTweens = 10'000;
constexpr double kFrame = 1.0 / 60.0;

// One frame of 10 000 running tweens, each moving x and y of its own target by name.
void BM_TweensNamedPerFrame(benchmark::State& state) {
    Juggler juggler;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kTweens; ++i) {
        sprites.push_back(std::make_shared<Sprite>());
        // Long enough that none ends while measured.
        juggler.tween(sprites.back(), 1e6, "easeInOut")->moveTo(i, -i);
    }
    juggler.advanceTime(kFrame); // starts them all
    for (auto _ : state) {
        juggler.advanceTime(kFrame);
    }
    benchmark::DoNotOptimize(sprites.front()->x);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweensNamedPerFrame)->Unit(benchmark::kMicrosecond);

// The same through accessors on plain values.
void BM_TweensAccessorPerFrame(benchmark::State& state) {
    Juggler juggler;
    auto values = std::make_shared<std::vector<double>>(kTweens, 0.0);
    for (int i = 0; i < kTweens; ++i) {
        double* v = &(*values)[i];
        juggler.tween(values, 1e6, "easeOut")->animate([v] { return *v; }, [v](double x) { *v = x; }, i);
    }
    juggler.advanceTime(kFrame);
    for (auto _ : state) {
        juggler.advanceTime(kFrame);
    }
    benchmark::DoNotOptimize((*values)[1]);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweensAccessorPerFrame)->Unit(benchmark::kMicrosecond);

// Tweens that end all the time: each of 10 000 targets runs 0.1 s fades one after another, the
// next one made in the onComplete of the last, as widget code does.
struct Churn {
    Juggler& juggler;
    void start(const std::shared_ptr<Sprite>& s) {
        auto t = juggler.tween(s, 0.1, "easeOutBack");
        t->fadeTo(s->alpha > 0.5 ? 0 : 1);
        t->onComplete = [this, w = std::weak_ptr<Sprite>(s)] {
            if (auto sp = w.lock()) {
                start(sp);
            }
        };
    }
};

void BM_TweensChurnPerFrame(benchmark::State& state) {
    Juggler juggler;
    Churn churn{juggler};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kTweens; ++i) {
        sprites.push_back(std::make_shared<Sprite>());
        churn.start(sprites.back());
    }
    for (auto _ : state) {
        juggler.advanceTime(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweensChurnPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
