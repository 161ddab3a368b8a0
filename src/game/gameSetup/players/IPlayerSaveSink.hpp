#pragma once

#include "platform/value/Value.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// What the roster and the stat model save through: the saved user data's per-player objects and its
// flush. The user data installs itself; without it nothing is saved.
class IPlayerSaveSink {
public:
    virtual ~IPlayerSaveSink() = default;

    // The player's saved map, created empty (and kept) when missing. Changes to it are saved by the
    // next flushData().
    virtual platform::Value getPlayerDataObject(const std::string& playerID) = 0;
    virtual void flushData() = 0;

    static void install(std::weak_ptr<IPlayerSaveSink> sink);
    // The installed sink, or null.
    static std::shared_ptr<IPlayerSaveSink> installed();
};

} // namespace rinkmash
