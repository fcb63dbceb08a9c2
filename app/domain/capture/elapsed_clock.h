#pragma once

#include <QString>

#include <chrono>

namespace corvella {

// Recording time as the recorder panel, the dock and the live recording button show it: minutes and seconds
// padded to two digits ("04:09"), and from one hour the whole hours unpadded in front ("1:02:03"). A negative
// time reads as zero.
QString formatElapsedClock(std::chrono::seconds elapsed);

} // namespace corvella
