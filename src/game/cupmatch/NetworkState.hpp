#pragma once

#include "platform/state/RunState.hpp"

namespace rinkmash {

// Whether the device has a network connection, as the network-state extension reports it. The
// desktop has no such extension (supported is false): it reports no connection unless told
// otherwise, so the online bonus is shown as available and not paid. Tests set the answer.
class NetworkState {
public:
    static constexpr bool supported = false;

    static bool connected() { return state(); }
    static void setConnected(bool value) { state() = value; }

private:
    static bool& state() {
        struct Block {
            bool connected = false;
        };
        return platform::RunState::current().get<Block>().connected;
    }
};

} // namespace rinkmash
