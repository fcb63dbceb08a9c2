/*
 * Describes the prompts for a recording that could not start, as plain values with localized text,
 * and converts them into the option map of the shared confirm prompt. The builder functions fill a
 * RecordFlowDialog; RecordFlow then sends out its confirmOptions together with its kind, and the
 * kind returns with the answer to tell which prompt was closed. Texts are looked up while a prompt
 * is built, so one that exists already keeps its language.
 */
#include "features/recording/record_flow/record_flow_dialogs.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

namespace {

// The order of the shared prompt's tones and button kinds.
constexpr int kToneTeal = 0;
constexpr int kToneRed = 1;
constexpr int kKindPrimary = 0;
constexpr int kKindSecondary = 1;

// The name becomes a file name in the resources, so each name used here needs its own SVG, and a
// red prompt needs the "-red" one as well: "microphone-slash" in red asks for
// microphone-slash-red.svg.
QString iconUrl(const QString &name)
{
    return QStringLiteral("qrc:/qt/qml/Corvella/RecordFlow/icons/%1.svg").arg(name);
}

} // namespace

// An empty cancelLabel is what makes a prompt with one button: showCancel turns false and the
// cancelLabel key is left out of the map altogether.
QVariantMap RecordFlowDialog::confirmOptions() const
{
    QVariantMap options{
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("confirmLabel"), confirmLabel},
        {QStringLiteral("iconText"), QString()},
        {QStringLiteral("iconSource"), iconUrl(red ? icon + QStringLiteral("-red") : icon)},
        {QStringLiteral("tone"), red ? kToneRed : kToneTeal},
        {QStringLiteral("confirmKind"), confirmIsPrimary ? kKindPrimary : kKindSecondary},
        {QStringLiteral("showCancel"), !cancelLabel.isEmpty()},
    };
    if (!cancelLabel.isEmpty())
        options.insert(QStringLiteral("cancelLabel"), cancelLabel);
    return options;
}

RecordFlowDialog micAccessDialog(bool permanentlyDenied)
{
    RecordFlowDialog dialog;
    dialog.title = l10nText(QStringLiteral("Microphone Access Required"),
                            QStringLiteral("မိုက်ခရိုဖုန်း အသုံးပြုခွင့် လိုအပ်သည်"));
    dialog.icon = QStringLiteral("microphone");
    const QString cancel = l10nText(QStringLiteral("Cancel"), QStringLiteral("မလုပ်တော့ပါ"));
    // Only this branch offers two buttons, since only here does confirming lead somewhere:
    // dialogAnswered opens the settings for this kind.
    if (permanentlyDenied) {
        dialog.kind = RecordFlowDialog::Kind::micAccessDeniedForGood;
        dialog.message = l10nText(
            QStringLiteral("Microphone access has been denied. Please enable it in your device settings to record."),
            QStringLiteral("မိုက်ခရိုဖုန်း အသုံးပြုခွင့်ကို ငြင်းပယ်ထားသည်။ အသံဖမ်းရန် သင့်စက်၏ ဆက်တင်များတွင် "
                           "ဖွင့်ပေးပါ။"));
        dialog.confirmLabel = l10nText(QStringLiteral("Open Settings"), QStringLiteral("ဆက်တင်များ ဖွင့်ရန်"), "record flow");
        dialog.confirmIsPrimary = true;
        dialog.cancelLabel = cancel;
        return dialog;
    }
    dialog.kind = RecordFlowDialog::Kind::micAccess;
    dialog.message = l10nText(
        QStringLiteral("Corvella needs microphone access to record voice notes. Please grant permission and try again."),
        QStringLiteral("အသံမှတ်စုများ ဖမ်းယူရန် Corvella သည် မိုက်ခရိုဖုန်း အသုံးပြုခွင့် လိုအပ်သည်။ ခွင့်ပြုပြီး "
                       "ထပ်မံကြိုးစားပါ။"));
    // The single button is the confirm button wearing the Cancel text, in the secondary look.
    // Pressing it reports confirmed as true, but with the kind micAccess, for which dialogAnswered
    // does nothing.
    dialog.confirmLabel = cancel;
    return dialog;
}

RecordFlowDialog unableToStartDialog()
{
    RecordFlowDialog dialog;
    dialog.kind = RecordFlowDialog::Kind::unableToStart;
    dialog.title = l10nText(QStringLiteral("Unable to Start Recording"),
                            QStringLiteral("အသံဖမ်းခြင်း စတင်၍ မရပါ"));
    dialog.message = l10nText(
        QStringLiteral("The microphone may be in use by another app such as a phone call or video chat. Please close "
                       "other apps using the microphone and try again."),
        QStringLiteral("ဖုန်းခေါ်ဆိုမှု သို့မဟုတ် ဗီဒီယိုချတ်ကဲ့သို့ အခြားအက်ပ်တစ်ခုက မိုက်ခရိုဖုန်းကို "
                       "သုံးနေနိုင်သည်။ မိုက်ခရိုဖုန်းသုံးနေသော အခြားအက်ပ်များကို ပိတ်ပြီး ထပ်မံကြိုးစားပါ။"));
    dialog.confirmLabel = l10nText(QStringLiteral("OK"), QStringLiteral("အိုကေ"));
    dialog.confirmIsPrimary = true;
    dialog.red = true;
    dialog.icon = QStringLiteral("microphone-slash");
    return dialog;
}

// Starts from unableToStartDialog and replaces the kind and the texts, so the OK button, the red
// tone and the crossed-out icon are shared. A change to those there changes this prompt too.
RecordFlowDialog noMicrophoneDialog()
{
    RecordFlowDialog dialog = unableToStartDialog();
    dialog.kind = RecordFlowDialog::Kind::noMicrophone;
    dialog.title = l10nText(QStringLiteral("No microphone found"), QStringLiteral("မိုက်ခရိုဖုန်း မတွေ့ပါ"));
    dialog.message = l10nText(QStringLiteral("Connect a microphone and try again."),
                              QStringLiteral("မိုက်ခရိုဖုန်း တစ်ခု ချိတ်ဆက်ပြီး ထပ်မံကြိုးစားပါ။"));
    return dialog;
}

} // namespace corvella
