/*
 * Reads the loosely typed map from the host into a DictationClip. fromHost checks the type of each
 * value before converting it and keeps the field's default when the type does not fit, so a
 * malformed map still gives a clip.
 */
#include "domain/dictation/handoff/dictation_clip.h"

#include "domain/mac/host_protocol.h"

#include <cmath>

namespace corvella {

namespace key = host_protocol::key;

std::optional<qint64> dictationTakeOf(const QVariantMap &map)
{
    const QVariant take = map.value(key::take);
    // The integer 7 gives 7; the text "7" and the double 7.0 give none, though toLongLong would
    // convert both.
    switch (take.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return take.toLongLong();
    default:
        return std::nullopt;
    }
}

DictationClip DictationClip::fromHost(const QVariant &argument)
{
    const QVariantMap map = argument.toMap();
    DictationClip clip;
    const QVariant audio = map.value(key::audio);
    // toByteArray would also turn a string into bytes, so the type is checked first.
    if (audio.typeId() == QMetaType::QByteArray)
        clip.audio = audio.toByteArray();
    const QVariant mime = map.value(key::mime);
    if (mime.typeId() == QMetaType::QString)
        clip.mime = mime.toString();
    const QVariant seconds = map.value(key::seconds);
    if (seconds.typeId() == QMetaType::Double || seconds.typeId() == QMetaType::LongLong || seconds.typeId() == QMetaType::Int) {
        const double value = seconds.toDouble();
        clip.seconds = std::isfinite(value) ? value : 0;
    }
    const QVariant app = map.value(key::app);
    if (app.typeId() == QMetaType::QString)
        clip.app = app.toString();
    const QVariant voice = map.value(key::voice);
    if (voice.typeId() == QMetaType::QString)
        clip.voice = voice.toString();
    clip.take = dictationTakeOf(map);
    return clip;
}

} // namespace corvella
