/*
 * Parses the host's settings map into a DictationStatus and picks from it the one line the status
 * strip shows. fromAnswer takes a text or a flag only when it has the expected type, so a missing
 * or odd entry falls back to a default. dictationStripLine then tests the conditions in a fixed
 * order and returns at the first that holds, with openClash and the key-name methods supplying its
 * text.
 */
#include "features/dictation/qml/dictation_status.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/host_protocol.h"

#include <QVariantMap>

namespace corvella {

namespace {

bool statusTrue(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    // toBool alone would also turn the number 1 or the text "yes" into true; the type check lets
    // only a real boolean through.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QString statusText(const QVariantMap &map, const QString &key, const QString &fallback)
{
    const QVariant value = map.value(key);
    // An empty string is still a string and is returned as it is; the fallback is for a missing
    // value or another type.
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

} // namespace

std::optional<DictationStatus> DictationStatus::fromAnswer(const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    namespace setting = host_protocol::setting;
    const QVariantMap map = answer.toMap();
    DictationStatus status;
    status.copyOnly = statusText(map, setting::dictationMode, QString()) == host_protocol::value::modeCopy;
    status.dictationOn = statusTrue(map, setting::dictationOn);
    const QVariant allowed = map.value(setting::dictationAllowed);
    // Unlike the other flags this one is true when missing: only an explicit false makes dictation
    // unavailable.
    status.dictationAllowed = !(allowed.typeId() == QMetaType::Bool && !allowed.toBool());
    // The struct's own initial value is the fallback, so a missing entry keeps the default.
    status.dictationKey = statusText(map, setting::dictationKey, status.dictationKey);
    status.dictationShortcut = statusText(map, setting::dictationShortcut, status.dictationShortcut);
    status.inputMonitoring = statusTrue(map, setting::inputMonitoring);
    status.postEvents = statusTrue(map, setting::postEvents);
    status.mic = statusText(map, setting::mic, status.mic);
    status.micName = statusText(map, setting::micName, QString());
    status.clashes = DictationClash::listFrom(map.value(setting::dictationClashes));
    return status;
}

QString DictationStatus::keyLabel(const AppLocalizations &l10n) const
{
    if (copyOnly)
        return dictationShortcut;
#ifdef Q_OS_MACOS
    // Only the right key has a symbol here; the left one goes on to the name below.
    if (dictationKey == host_protocol::value::keyRightOption)
        return QStringLiteral("Right ⌥");
#endif
    // Named as on this keyboard; a stored left key is the host's too and named as the host names it.
    if (dictationKey == host_protocol::value::keyRightOption || dictationKey == host_protocol::value::keyLeftOption)
        return dictationKeyName(dictationKey, l10n);
    // Any other stored value, an unknown one included, is shown as fn.
    return QStringLiteral("fn");
}

QString DictationStatus::clashKeyName(const AppLocalizations &l10n) const
{
    if (copyOnly)
        return dictationShortcut;
    // Unlike keyLabel, this has neither the macOS symbol nor the fn fallback: each stored key is
    // named by dictationKeyName.
    return dictationKeyName(dictationKey, l10n);
}

std::optional<DictationClash> DictationStatus::openClash() const
{
    // The first open finding in the host's order wins; findings that are not open do not hold back
    // the ready line.
    for (const DictationClash &clash : clashes) {
        if (clash.open())
            return clash;
    }
    return std::nullopt;
}

DictationStripLine dictationStripLine(const std::optional<DictationStatus> &status, const AppLocalizations &l10n)
{
    using Line = DictationStripLine;
    const QString openSettings = l10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane");
    if (!status)
        return Line{Line::grey, l10n.text("Checking…", "စစ်နေပါတယ်…"), {}, {}};
    if (!status->dictationAllowed)
        return Line{Line::grey, l10n.text("Dictation isn't available right now", "အသံဖြင့်စာရိုက်ခြင်းကို ယခု မရနိုင်ပါ"), {}, {}};
    namespace value = host_protocol::value;
    // Permissions are tested before the on/off state, so with dictation off and the microphone
    // denied the strip still shows the amber line and its button.
    if (status->mic == value::micDenied)
        return Line{Line::amber, l10n.text("The microphone is turned off for Corvella", "Corvella အတွက် မိုက်ခရိုဖုန်းကို ပိတ်ထားသည်"),
                    openSettings, value::paneMicrophone};
    // Copy-only mode is exempt from this test and the next: with both permissions missing it can
    // still reach the ready line.
    if (!status->copyOnly && !status->inputMonitoring)
        return Line{Line::amber,
                    l10n.text("Allow Input Monitoring so Corvella can see the dictation key",
                              "Corvella က အသံဖြင့်စာရိုက်ခလုတ်ကို မြင်နိုင်အောင် Input Monitoring ကို ခွင့်ပြုပါ"),
                    openSettings, value::paneInputMonitoring};
    if (!status->copyOnly && !status->postEvents)
        return Line{Line::amber,
                    l10n.text("Allow Accessibility so Corvella can paste where you type",
                              "Corvella က သင်ရိုက်နေတဲ့နေရာမှာ ထည့်ပေးနိုင်အောင် Accessibility ကို ခွင့်ပြုပါ"),
                    openSettings, value::paneAccessibility};
    const std::optional<DictationClash> clash = status->openClash();
    if (status->dictationOn && !clash) {
        const QString key = status->keyLabel(l10n);
        // The key sits between two text halves because the word order differs: English names the
        // app after the key, as in "Ready · hold fn in any app", Burmese before it. Both halves
        // must be changed together.
        const QString title = status->copyOnly
            ? l10n.text("Ready · press ", "အဆင်သင့် · မည်သည့် app တွင်မဆို ") + key + l10n.text(" in any app", " ကို နှိပ်ပါ", "ready to press")
            : l10n.text("Ready · hold ", "အဆင်သင့် · မည်သည့် app တွင်မဆို ") + key + l10n.text(" in any app", " ကို ဖိထားပါ", "ready to hold");
        return Line{Line::green, title, {}, {}};
    }
    // Dictation that is on without an open clash has returned above, so clash holds a value here.
    if (status->dictationOn)
        return Line{Line::amber, clash->title(l10n, status->clashKeyName(l10n)), {}, {}};
    return Line{Line::grey, l10n.text("Dictation is off", "အသံဖြင့်စာရိုက်ခြင်း ပိတ်ထားသည်"), {}, {}};
}

} // namespace corvella
