#pragma once

namespace corvella {

enum class InputRouteKind { unknown, bluetoothHeadset };

// Where the microphone's sound comes from. Two infos are equal when their kinds are. The recorder reports it and
// the recording state carries it, so it lives where both can read it.
struct InputRouteInfo
{
    InputRouteKind kind = InputRouteKind::unknown;
    bool operator==(const InputRouteInfo &) const = default;
};

} // namespace corvella
