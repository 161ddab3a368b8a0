#pragma once

#include "platform/state/RunState.hpp"
#include "veske/display/achievement/DefaultAchmntRollOver.hpp"

#include <functional>
#include <string>

namespace rinkmash {

// The game's tooltip: the "Poetsen" font three sizes up on the skin "cash"; the title and
// description are the achievement's locale texts <ID>_T and <ID>_D, the description ending in the
// progress in whole per cent (rounded up, and 100 % for an unlocked achievement whatever the
// statistics of the moment say).
class CustomAchRollOver : public veske::DefaultAchmntRollOver {
public:
    // The "cash" bubble's rim is thicker than the default margin: the texts keep this far in.
    static constexpr int TEXT_MARGIN_X = 10;

    explicit CustomAchRollOver(Key key);

    void setAchievement(std::shared_ptr<veske::IAchievement> achievement) override;
    // The per-cent text of an achievement's progress.
    static int percentOf(const veske::IAchievement& achievement);

    // Where the texts come from: the game's language manager unless replaced (tests).
    using StringSource = std::function<std::string(const std::string& key)>;
    struct DefaultStringSource {
        static StringSource initial();
    };
    static constexpr platform::RunValue<StringSource, DefaultStringSource> getString{};

protected:
    void initialize() override;
    int textMarginX() const override { return TEXT_MARGIN_X; }
};

} // namespace rinkmash
