/*
 * Every preset name gives a fresh AISetup with its default values.
 */
#include "game/objects/AISetup.hpp"

namespace rinkmash {

std::shared_ptr<AISetup> AISetup::getPreset(const std::string&) {
    return std::make_shared<AISetup>();
}

} // namespace rinkmash
