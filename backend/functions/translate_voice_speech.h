#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvella::backend {

// The espeak-ng voice for a translate language code (a short code such as "th", or a table code such as
// "FRENCH"); English where espeak-ng has none.
QString espeakVoiceFor(const QString &code);

// Speaks the text with espeak-ng into WAV bytes, in a female or male variant of the voice; none when the
// program is missing or fails. Blocks: run it on a worker. The text goes in on standard input, never as an
// argument, and the program runs without a shell.
std::optional<QByteArray> speakToWav(const QString &text, const QString &voice, bool male, const QString &workDir);

} // namespace corvella::backend
