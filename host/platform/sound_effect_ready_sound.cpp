#include "host/platform/sound_effect_ready_sound.h"

#include "logging/log.h"

namespace corvella {

SoundEffectReadySound::SoundEffectReadySound()
{
    m_effect.setSource(QUrl(QStringLiteral("qrc:/corvella/host/sounds/ready.wav")));
    m_effect.setVolume(kVolume);
    // Without a sound output the take still runs; it is only quieter.
    QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect, [this] {
        if (m_effect.status() == QSoundEffect::Error)
            logLine(QStringLiteral("Dictation"), QStringLiteral("the ready sound cannot be played"));
    });
}

void SoundEffectReadySound::play()
{
    m_effect.stop();
    m_effect.play();
}

} // namespace corvella
