#include "host/dictation/dictation.h"

#include "host/dictation/dictation_error.h"
#include "host/dictation/dictation_shell.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

Dictation::Dictation(DictationShell &shell, AudioCaptureFactory makeMicrophone, std::function<qint64()> clockMs,
                     QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_clockMs(std::move(clockMs))
    , m_microphone(std::move(makeMicrophone))
{
}

Dictation::~Dictation()
{
    // The microphone is closed on the thread that opened it, before it goes.
    m_audioQueue.postAndWait([this] { m_microphone.stop(); });
}

void Dictation::startMicTest()
{
    if (!m_phase.is(DictationPhase::Kind::idle) || m_micTestTimer)
        return;
    const qint64 take = advanceTake();
    m_audioQueue.post([this] {
        try {
            m_microphone.start();
        } catch (const DictationError &failure) {
            // The settings screen then shows a flat level, which says as much.
            logLine(QStringLiteral("Dictation"), QStringLiteral("mic test: ") + failure.description());
        }
    });
    m_micTestStartedMs = m_clockMs();
    m_micTestTimer = std::make_unique<QTimer>();
    m_micTestTimer->setTimerType(Qt::PreciseTimer);
    m_micTestTimer->setInterval(kLevelTickMs);
    connect(m_micTestTimer.get(), &QTimer::timeout, this, [this, take] { micTestTick(take); });
    m_micTestTimer->start();
}

void Dictation::stopMicTest()
{
    if (!m_micTestTimer)
        return;
    m_micTestTimer.reset();
    m_audioQueue.post([this] { m_microphone.stop(); });
    m_shell.send(QStringLiteral("micLevel"), QVariantMap{{QStringLiteral("level"), -1.0}});
}

void Dictation::micTestTick(qint64 take)
{
    if (take != m_take)
        return;
    if (m_clockMs() - m_micTestStartedMs >= kMicTestMs) {
        stopMicTest();
        return;
    }
    m_shell.send(QStringLiteral("micLevel"), QVariantMap{{QStringLiteral("level"), double(m_microphone.level())}});
}

} // namespace corvella
