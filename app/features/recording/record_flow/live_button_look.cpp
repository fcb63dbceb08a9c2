#include "features/recording/record_flow/live_button_look.h"

#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "features/recording/panel/recorder_import_source.h"
#include "features/recording/record_flow/record_flow_dialogs.h"
#include "domain/capture/elapsed_clock.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "providers/provider_scope.h"

#include <QDateTime>

namespace corvella {

LiveButtonLook::LiveButtonLook(QObject *parent)
    : QObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &LiveButtonLook::changed);
}

QString LiveButtonLook::recordLabel()
{
    return recordButtonLabel();
}

QColor LiveButtonLook::color(int status)
{
    return liveStatusColor(LiveStatus(status));
}

// The record teal runs from the top left to the bottom right corner of the button's square (#239196 to
// #1A7278). The disc draws it as a gradient down the disc turned by 45 degrees, so it takes the colours that
// corner-to-corner gradient has where it meets the disc and where it leaves it.
QColor LiveButtonLook::idleDiscTop() { return QColor::fromRgba(0xFF228C92); }

QColor LiveButtonLook::idleDiscBottom() { return QColor::fromRgba(0xFF1B777C); }

QColor LiveButtonLook::idleShadow()
{
    QColor shadow = QColor::fromRgba(0xFF239196);
    shadow.setAlphaF(0.35f);
    return shadow;
}

QString LiveButtonLook::accessibleName(int status, int elapsedSeconds)
{
    return liveButtonLabel(LiveStatus(status), std::chrono::seconds(elapsedSeconds));
}

QString LiveButtonLook::elapsedText(int elapsedSeconds)
{
    return formatElapsedClock(std::chrono::seconds(elapsedSeconds));
}

QVariantMap LiveButtonLook::micAccessPrompt(bool permanentlyDenied)
{
    return micAccessDialog(permanentlyDenied).confirmOptions();
}

QVariantMap LiveButtonLook::unableToStartPrompt()
{
    return unableToStartDialog().confirmOptions();
}

} // namespace corvella
