#include "host/platform/sound_effect_ready_sound.h"

#include "logging/log.h"

namespace corvella {

void SoundEffectReadySound::prepare()
{
    if (m_effect)
        return;
    m_effect = std::make_unique<QSoundEffect>();
    QSoundEffect &effect = *m_effect;
    // The sample is read on the sound effect's own thread; a play asked for before it is read waits for it.
    effect.setSource(QUrl(QStringLiteral("qrc:/corvella/host/sounds/ready.wav")));
    effect.setVolume(kVolume);
    // Without a sound output the take still runs; it is only quieter.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &effect, [&effect] {
        if (effect.status() == QSoundEffect::Error)
            logLine(QStringLiteral("Dictation"), QStringLiteral("the ready sound cannot be played"));
    });
}

void SoundEffectReadySound::play()
{
    prepare();
    m_effect->stop();
    m_effect->play();
}

} // namespace corvella
