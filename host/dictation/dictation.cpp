#include "host/dictation/dictation.h"

#include "host/dictation/dictation_error.h"
#include "host/dictation/dictation_shell.h"
#include "host/platform/settings_pages.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

// The card's reasons in this desktop's words, where the app has sent no label of its own.
QString englishReason(const QString &why)
{
    if (why == DictationInsertion::needsAccessibility)
        return QStringLiteral("Copied · allow Corvella to type into other apps to paste");
    if (why == DictationInsertion::secureInput)
        return QStringLiteral("Copied · password boxes are not typed into — press Ctrl+V");
    if (why == DictationInsertion::noTextBox)
        return QStringLiteral("No text box was selected · click where it goes, then Ctrl+V");
    if (why == DictationInsertion::appRefused)
        return QStringLiteral("The app did not take it · click in the box, then Ctrl+V");
    return QStringLiteral("The clipboard did not take the text · copy it from here");
}

} // namespace

Dictation::Dictation(DictationShell &shell, DictationDesktop desktop, AudioCaptureFactory makeMicrophone,
                     std::function<qint64()> clockMs, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_desktop(desktop)
    , m_clockMs(std::move(clockMs))
    , m_target(desktop.tree)
    , m_clipboard(desktop.clipboard)
    , m_insertion(m_target, desktop.paste, m_clipboard, [this] { return m_take; })
    , m_microphone(std::move(makeMicrophone))
{
    connect(&m_insertion, &DictationInsertion::inserted, this, &Dictation::inserted);
    connect(&m_insertion, &DictationInsertion::anchorFound, this, [this](const QRect &anchor) { m_anchor = anchor; });
    connect(&m_insertion, &DictationInsertion::copyCard, this, [this](const QString &text, const QString &why, bool settings) {
        showCopyCard(text, m_shell.text(why, englishReason(why)), settings);
    });
}

Dictation::~Dictation()
{
    // The microphone is closed on the thread that opened it, before it goes.
    m_audioQueue.postAndWait([this] { m_microphone.stop(); });
}

void Dictation::paste(const QString &text)
{
    m_insertion.paste(text);
}

void Dictation::copy(const QString &text)
{
    m_clipboard.writePlain(text);
    setPhase(DictationPhase::of(DictationPhase::Kind::copied));
}

void Dictation::showCopyCard(const QString &text, const QString &why, bool settings)
{
    m_clipboard.writePlain(text);
    setPhase(DictationPhase{DictationPhase::Kind::copyCard, text, {}, why, settings});
}

void Dictation::inserted()
{
    setPhase(DictationPhase::of(DictationPhase::Kind::inserted));
}

void Dictation::openAccessibilitySettings()
{
    m_desktop.settingsPages.open(SettingsPage::accessibility);
    setPhase(DictationPhase::idle());
}

void Dictation::openInputMonitoring()
{
    m_desktop.settingsPages.open(SettingsPage::inputMonitoring);
}

QVariantMap Dictation::phaseMap() const
{
    static const char *const kinds[] = {"idle",      "listening", "writing", "inserted", "copied",
                                        "cancelled", "refused",   "unheard", "copyCard"};
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[int(m_phase.kind)])},
            {QStringLiteral("message"), m_phase.message},
            {QStringLiteral("icon"), m_phase.icon},
            {QStringLiteral("why"), m_phase.why},
            {QStringLiteral("flag"), m_phase.flag}};
}

void Dictation::setPhase(DictationPhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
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
