/*
 * Words the pane texts that mention keys. The key names are fixed at compile time by Q_OS_MACOS,
 * while the language is looked up on each call from the given code, so the object holds no state.
 * The default shortcut's name comes from the same function that sits beside the refusal messages,
 * which keeps the two spellings in one place.
 */
#include "features/mac/settings/mac_settings_texts.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/dictation_clash.h"
#include "domain/mac/host_protocol.h"
#include "features/mac/settings/mac_shortcut_message.h"

#include <QVariantMap>

namespace corvella {

// Takes no language code because the name consists of key names that stay the same in both
// languages.
QString MacSettingsTexts::defaultShortcut() const
{
    return macDefaultShortcutName();
}

QString MacSettingsTexts::recordingHint(const QString &languageCode) const
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode);
#ifdef Q_OS_MACOS
    // Both languages keep the key symbols and Esc untranslated, so a changed rule has to be edited
    // in both strings and in the other platform's branch.
    return l10n.text("Press ⌃ or ⌥ with a key. Esc cancels.", "⌃ သို့မဟုတ် ⌥ ကို ခလုတ်တစ်ခုနှင့် တွဲနှိပ်ပါ။ Esc က ပယ်ဖျက်သည်။");
#else
    return l10n.text("Press Ctrl or Alt with a key. Esc cancels.", "Ctrl သို့မဟုတ် Alt ကို ခလုတ်တစ်ခုနှင့် တွဲနှိပ်ပါ။ Esc က ပယ်ဖျက်သည်။");
#endif
}

QString MacSettingsTexts::copyTrailing(const QString &languageCode) const
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode);
#ifdef Q_OS_MACOS
    return l10n.text("Copy · press ⌘V to paste", "ကူးယူ · ကူးထည့်ရန် ⌘V ကို နှိပ်ပါ");
#else
    return l10n.text("Copy · press Ctrl+V to paste", "ကူးယူ · ကူးထည့်ရန် Ctrl+V ကို နှိပ်ပါ");
#endif
}

QString MacSettingsTexts::copyNote(const QString &languageCode) const
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode);
#ifdef Q_OS_MACOS
    // The paste key named here has to agree with copyTrailing: ⌘V on macOS, Ctrl+V elsewhere.
    return l10n.text("In this version Corvella can’t type into other apps for you. Your text is copied — press ⌘V where you want it.",
                     "ဤဗားရှင်းတွင် Corvella သည် အခြား app များထဲသို့ သင့်ကိုယ်စား စာမရိုက်နိုင်ပါ။ သင့်စာကို ကူးယူထားသည် — လိုချင်သည့်နေရာတွင် ⌘V ကို နှိပ်ပါ။");
#else
    return l10n.text("In this version Corvella can’t type into other apps for you. Your text is copied — press Ctrl+V where you want it.",
                     "ဤဗားရှင်းတွင် Corvella သည် အခြား app များထဲသို့ သင့်ကိုယ်စား စာမရိုက်နိုင်ပါ။ သင့်စာကို ကူးယူထားသည် — လိုချင်သည့်နေရာတွင် Ctrl+V ကို နှိပ်ပါ။");
#endif
}

// The combination is the plain paste key plus one modifier: ⌃ added to ⌘V, or Alt added to Ctrl+V.
QString MacSettingsTexts::pasteAgainKeys() const
{
#ifdef Q_OS_MACOS
    return QStringLiteral("⌃⌘V");
#else
    return QStringLiteral("Ctrl+Alt+V");
#endif
}

QVariantList MacSettingsTexts::keyOptions(const QString &languageCode) const
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode);
    // One string serves as the option's value and as the input for its label, so the two cannot
    // drift apart.
    const QString rightOption = host_protocol::value::keyRightOption;
    // The fn label is the same literal in every language; the right-hand key's label goes through
    // dictationKeyName with the looked-up localizations.
    return QVariantList{
        QVariantMap{{QStringLiteral("value"), host_protocol::value::keyFn}, {QStringLiteral("text"), QStringLiteral("fn (Globe)")}},
        QVariantMap{{QStringLiteral("value"), rightOption}, {QStringLiteral("text"), dictationKeyName(rightOption, l10n)}}};
}

} // namespace corvella
