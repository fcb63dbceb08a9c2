#include "core/recording_strip/recording_strip_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"

namespace corvella {

QString formatRecordingElapsed(std::chrono::seconds elapsed)
{
    const qint64 total = std::max<qint64>(0, elapsed.count());
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

bool recordingStripShows(RecordingStatus status, bool onShell, double windowWidth, bool noteOnTop, bool sidePageOpen)
{
    if (status == RecordingStatus::idle || onShell)
        return false;
    const bool inViewElsewhere = windowWidth >= kRecorderBesideMinWidth && (noteOnTop || sidePageOpen);
    return !inViewElsewhere;
}

RecordingStripController::RecordingStripController(RecordingStateNotifier &recording, SidePagesNotifier &sidePages,
    RecorderNavigation &navigation, RequestCounter &returnRequests, RequestCounter &expandRequests, QObject *parent)
    : QObject(parent)
    , m_recording(&recording)
    , m_sidePages(&sidePages)
    , m_navigation(&navigation)
    , m_expandRequests(&expandRequests)
    , m_onShell(navigation.onShell())
{
    connect(&recording, &RecordingStateNotifier::stateChanged, this, &RecordingStripController::changed);
    connect(&sidePages, &SidePagesNotifier::openChanged, this, &RecordingStripController::changed);
    connect(&navigation, &RecorderNavigation::changed, this, &RecordingStripController::navigationChanged);
    connect(&returnRequests, &RequestCounter::valueChanged, this, &RecordingStripController::returnToRecorder);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &RecordingStripController::changed);
}

void RecordingStripController::navigationChanged()
{
    const bool onShell = m_navigation ? m_navigation->onShell() : true;
    // A note page coming on top matters too on wide windows, so every change is passed on.
    m_onShell = onShell;
    emit changed();
}

void RecordingStripController::setWindowWidth(double width)
{
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    emit changed();
}

void RecordingStripController::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

bool RecordingStripController::showing() const
{
    if (!m_recording)
        return false;
    return recordingStripShows(m_recording->state().status, m_onShell, m_windowWidth,
        m_navigation && m_navigation->noteOnTop(), m_sidePages && m_sidePages->open());
}

QString RecordingStripController::mark() const
{
    const RecordingState state = m_recording ? m_recording->state() : RecordingState{};
    if (state.captureStalled)
        return QStringLiteral("stalled");
    if (state.status != RecordingStatus::paused)
        return QStringLiteral("dot");
    return state.callPaused ? QStringLiteral("call") : QStringLiteral("pause");
}

QString RecordingStripController::label() const
{
    const QString which = mark();
    if (which == QLatin1String("stalled"))
        return l10nText(QStringLiteral("Microphone stopped"), QStringLiteral("မိုက် ရပ်သွားပါပြီ"));
    if (which == QLatin1String("dot"))
        return l10nText(QStringLiteral("Recording"), QStringLiteral("အသံသွင်းနေပါတယ်"), "recording strip");
    if (which == QLatin1String("call"))
        return l10nText(QStringLiteral("Paused for a call"), QStringLiteral("ဖုန်းဝင်လို့ ခဏရပ်ထားပါတယ်"), "recording strip");
    return l10nText(QStringLiteral("Paused"), QStringLiteral("ခဏရပ်ထားပါတယ်"), "recording strip");
}

QString RecordingStripController::elapsedText() const
{
    return formatRecordingElapsed(m_recording ? m_recording->state().elapsed : std::chrono::seconds(0));
}

QString RecordingStripController::returnText() const
{
    return l10nText(QStringLiteral("Return"), QStringLiteral("ပြန်သွားမယ်"));
}

QString RecordingStripController::accessibleLabel() const
{
    return label() + QLatin1Char(' ') + elapsedText() + QStringLiteral(". ") + returnText();
}

QColor RecordingStripController::stateColor() const
{
    const QString which = mark();
    if (which == QLatin1String("stalled"))
        return QColor::fromRgba(m_dark ? 0xFFFCA5A5 : 0xFFB42318);
    if (which == QLatin1String("dot"))
        return QColor::fromRgba(m_dark ? 0xFFF87171 : 0xFFDC2626);
    return QColor::fromRgba(m_dark ? 0xFFFBBF24 : 0xFFB45309);
}

QColor RecordingStripController::timeColor() const
{
    return QColor::fromRgba(m_dark ? 0xFFA6B8C9 : 0xFF3C5872);
}

QColor RecordingStripController::returnColor() const
{
    return QColor::fromRgba(m_dark ? 0xFF5FD4DA : 0xFF1A7278);
}

QColor RecordingStripController::background() const
{
    return m_dark ? QColor::fromRgba(0xFF13212F) : QColor(Qt::white);
}

QColor RecordingStripController::borderColor() const
{
    return m_dark ? QColor::fromRgba(0x14FFFFFF) : QColor::fromRgba(0xFFE3EAF0);
}

void RecordingStripController::returnToRecorder()
{
    // Desktop windows have no haptics, so the selection click is left out.
    corvella::returnToRecorder(m_navigation, this, m_expandRequests);
}

} // namespace corvella
