#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace benchsupport {

// Adds the fastest and the slowest repetition beside Google Benchmark's mean and median, so that
// every figure can be read as median [min-max].
inline benchmark::internal::Benchmark* withRange(benchmark::internal::Benchmark* b) {
    return b
        ->ComputeStatistics("min",
                            [](const std::vector<double>& v) {
                                return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
                            })
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
        });
}

} // namespace benchsupport
