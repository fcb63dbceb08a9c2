#pragma once

#include <QByteArray>

namespace corvella {

// The alert's sound as a whole WAV file: 16 kHz mono 16-bit PCM, a 660 Hz beep of 100 ms, 100 ms of
// silence and the beep again, at about half of full scale. 9,644 bytes, the same on every call.
QByteArray doubleBeepWav();

} // namespace corvella
