/*
 * Translates the shell's live status into the slot's own state and derives the form, texts and
 * colours from that state. slotStateOf() comes first, since the other methods expect its result
 * and not the raw status. Nothing is stored here: a view has to call again when the status, the
 * progress or the language changes.
 */
#include "features/mac/qml/mac_record_slot_look.h"

#include "core/l10n/app_localizations.h"

#include <cmath>

namespace corvella {

int MacRecordSlotLook::slotStateOf(bool live, int liveStatus)
{
    if (!live)
        return Idle;
    // LiveButtonLook.Status: recording, paused, processing, attention, done.
    switch (liveStatus) {
    // These numbers follow the order of LiveButtonLook.Status, which is not that of SlotState:
    // status 3 is attention, but 3 in SlotState is Processing. A raw status must therefore not be
    // used as a slot state.
    case 0:
        return Recording;
    case 1:
        return Paused;
    case 2:
        return Processing;
    case 3:
        return Attention;
    case 4:
        return Done;
    default:
        return Idle;
    }
}

int MacRecordSlotLook::form(bool rail, int slotState)
{
    if (rail)
        return RailButton;
    if (slotState == Idle)
        return RecordPill;
    if (slotState == Recording || slotState == Paused)
        return LivePill;
    return StatusCard;
}

QString MacRecordSlotLook::clock(int seconds)
{
    // A negative count shows as 00:00.
    const int total = std::max(0, seconds);
    const int hours = total / 3600;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05". Hours are neither
    // padded nor capped.
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg((total / 60) % 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

QString MacRecordSlotLook::recordText()
{
    return l10nText(QStringLiteral("Record"), QStringLiteral("အသံသွင်းရန်"), "shell");
}

QString MacRecordSlotLook::shortcut()
{
    // The desktop's own key for it; the host's menu shows the same.
    return QStringLiteral("Ctrl+R");
}

QString MacRecordSlotLook::recordAccessibleName()
{
    return l10nText(QStringLiteral("Start recording"), QStringLiteral("အသံသွင်းမယ်"), "home");
}

QString MacRecordSlotLook::recordTooltip()
{
    return recordAccessibleName() + QStringLiteral("  ") + shortcut();
}

QString MacRecordSlotLook::openTooltip()
{
    return l10nText(QStringLiteral("Open the recorder"), QStringLiteral("အသံဖမ်းကိရိယာကို ဖွင့်ရန်"));
}

QString MacRecordSlotLook::liveText(int slotState, bool silenceAutoPaused)
{
    // The silence flag counts only while paused; a flag left set during a running take changes
    // nothing.
    if (slotState != Paused)
        return l10nText(QStringLiteral("Recording"), QStringLiteral("အသံသွင်းနေတယ်"), "host labels");
    if (silenceAutoPaused)
        return l10nText(QStringLiteral("Auto-paused · silence"), QStringLiteral("အလိုအလျောက် ခဏရပ် · အသံမရှိ"));
    return l10nText(QStringLiteral("Paused"), QStringLiteral("ခဏရပ်ထားတယ်"), "host labels");
}

QString MacRecordSlotLook::liveAccessibleName(int slotState, bool silenceAutoPaused, int seconds)
{
    const QString separator = l10nText(QStringLiteral(", "), QStringLiteral("၊ "));
    return liveText(slotState, silenceAutoPaused) + separator + clock(seconds);
}

QString MacRecordSlotLook::cardTitle(int slotState, const QVariant &progress)
{
    switch (slotState) {
    case Done:
        return l10nText(QStringLiteral("Note created!"), QStringLiteral("မှတ်စု ဖန်တီးပြီးပါပြီ!"), "host labels");
    case Attention:
        return l10nText(QStringLiteral("Needs attention"), QStringLiteral("ဂရုပြုရန် လိုအပ်သည်"));
    default:
        break;
    }
    const QString title = l10nText(QStringLiteral("Processing..."), QStringLiteral("လုပ်ဆောင်နေသည်..."), "record flow");
    // barValue() gives -1 when there is no measure, which leaves the title bare. A share of 0.426
    // rounds to 43%, and 0.004 still counts as a measure and shows 0%.
    const double share = barValue(progress);
    if (share <= 0)
        return title;
    return title + QLatin1Char(' ') + QString::number(int(std::lround(share * 100))) + QLatin1Char('%');
}

QString MacRecordSlotLook::cardDetail(int slotState)
{
    if (slotState != Attention)
        return QString();
    return l10nText(QStringLiteral("Tap to see"), QStringLiteral("ကြည့်ရန် နှိပ်ပါ"));
}

double MacRecordSlotLook::barValue(const QVariant &progress)
{
    bool ok = false;
    const double value = progress.toDouble(&ok);
    // A missing value, text that is no number, NaN, infinity and 0 all mean "no measure".
    if (!progress.isValid() || progress.isNull() || !ok || !std::isfinite(value) || value <= 0)
        return -1;
    // The cap keeps a share of 1.2 at a full bar and the title at 100%.
    return std::min(value, 1.0);
}

QColor MacRecordSlotLook::stateColor(int slotState, bool dark)
{
    switch (slotState) {
    case Recording:
        return QColor::fromRgb(dark ? 0xFFF87171 : 0xFFDC2626);
    // Paused and Attention share a colour; form() tells them apart, as a live pill and a status
    // card.
    case Paused:
    case Attention:
        return QColor::fromRgb(dark ? 0xFFFBBF24 : 0xFFB45309);
    case Done:
        return QColor::fromRgb(dark ? 0xFF4ADE80 : 0xFF047857);
    case Processing:
        return QColor::fromRgb(0xFF36B7B9);
    default:
        return accent();
    }
}

QColor MacRecordSlotLook::tint(int slotState, bool dark)
{
    QColor color = stateColor(slotState, dark);
    // The same colour as the state's mark, at 16% opacity in the dark look and 10% in the light.
    color.setAlphaF(dark ? 0.16f : 0.10f);
    return color;
}

} // namespace corvella
