#pragma once

#include "platform/tween/IAnimatable.hpp"
#include "platform/tween/ITweenTarget.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tweentest {

struct Named {
    virtual ~Named() = default;
    std::string name;
};

// A display-object-like target. ITweenTarget is its second base, so that a handle made through it
// points elsewhere than one made through the box itself.
struct Box : Named, platform::ITweenTarget {
    double x = 0, y = 0, alpha = 1, scaleX = 1, scaleY = 1;

    double* field(std::string_view prop) {
        const std::pair<std::string_view, double*> fields[] = {
            {"x", &x}, {"y", &y}, {"alpha", &alpha}, {"scaleX", &scaleX}, {"scaleY", &scaleY}};
        for (auto& [key, f] : fields) {
            if (key == prop) {
                return f;
            }
        }
        return nullptr;
    }
    bool tweenGet(std::string_view prop, double& out) const override {
        auto* f = const_cast<Box*>(this)->field(prop);
        if (f) {
            out = *f;
        }
        return f != nullptr;
    }
    bool tweenSet(std::string_view prop, double v) override {
        auto* f = field(prop);
        if (f) {
            *f = v;
        }
        return f != nullptr;
    }
};

// Records its advances and may act on the juggler while advanced.
struct Probe : platform::IAnimatable {
    std::function<void()> onAdvance;
    double advanced = 0;
    void advanceTime(double seconds) override {
        advanced += seconds;
        if (onAdvance) {
            onAdvance();
        }
    }
};

} // namespace tweentest
