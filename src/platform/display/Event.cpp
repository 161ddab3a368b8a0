/*
 * Builds an event; its targets stay null until EventDispatcher sets them.
 */
#include "platform/display/Event.hpp"

namespace platform {

Event::Event(std::string type, bool bubbles, Value data)
    : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}

} // namespace platform
