#include "game/mobile/Tracker.hpp"

#include "baseutils/utils/Utils.hpp"

namespace rinkmash {

std::string Tracker::propertyID;

namespace {
Tracker::Sink gSink;
std::function<double()> gRandom;
bool gCreated = false;

double draw() {
    if (gRandom) {
        return gRandom();
    }
    // The game's system source, so that a seeded run samples the same events.
    return baseutils::Utils::systemRandom();
}

void send(Tracker::Event e) {
    // The client is made with the property id on the first send.
    gCreated = true;
    if (gSink) {
        gSink(e);
    }
}
} // namespace

void Tracker::trackEvent(const std::string& category, const std::string& action,
                         std::optional<std::string> label, std::optional<double> value) {
    if (category == "match_end" || !(draw() < 0.1)) {
        return;
    }
    send({category, action, std::move(label), value});
}

void Tracker::trackEventUnsampled(const std::string& category, const std::string& action,
                                  std::optional<std::string> label, std::optional<double> value) {
    send({category, action, std::move(label), value});
}

void Tracker::setSink(Sink sink) {
    gSink = std::move(sink);
}
void Tracker::setRandom(std::function<double()> random) {
    gRandom = std::move(random);
}
bool Tracker::created() {
    return gCreated;
}

void Tracker::reset() {
    gSink = {};
    gRandom = {};
    gCreated = false;
    propertyID.clear();
}

} // namespace rinkmash
