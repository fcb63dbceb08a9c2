/*
 * Turns the host's answer to a recording into one localized line, and names the default shortcut.
 * The answer is read as a map holding a symbol and an error; the error code picks the sentence and
 * the symbol is joined into it. A code that matches no branch falls through to an empty string.
 */
#include "features/mac/settings/mac_shortcut_message.h"

#include "core/l10n/app_localizations.h"
#include "domain/mac/host_protocol.h"

namespace corvella {

// The same spelling is written out inside the "modifier" message below, so a new default has to be
// changed there as well.
QString macDefaultShortcutName()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("⌃⌥Space");
#else
    return QStringLiteral("Ctrl+Alt+Space");
#endif
}

QString macShortcutMessage(const QVariant &answer, const AppLocalizations &l10n)
{
    // A null or non-map variant converts to an empty map, so a cancelled recording needs no branch
    // of its own.
    const QVariantMap map = answer.toMap();
    const QVariant symbolValue = map.value(host_protocol::key::symbol);
    // The type is tested first because toString would also turn a number into text, such as 5 into
    // "5".
    const QString symbol = symbolValue.typeId() == QMetaType::QString ? symbolValue.toString() : QString();
    const QVariant errorValue = map.value(host_protocol::key::error);
    const QString error = errorValue.typeId() == QMetaType::QString ? errorValue.toString() : QString();
    if (error == QLatin1String("modifier")) {
#ifdef Q_OS_MACOS
        return l10n.text("Use ⌃ or ⌥ with a key, like ⌃⌥Space.", "⌃⌥Space ကဲ့သို့ ⌃ သို့မဟုတ် ⌥ ကို ခလုတ်တစ်ခုနှင့် တွဲသုံးပါ။");
#else
        return l10n.text("Use Ctrl or Alt with a key, like Ctrl+Alt+Space.",
                         "Ctrl+Alt+Space ကဲ့သို့ Ctrl သို့မဟုတ် Alt ကို ခလုတ်တစ်ခုနှင့် တွဲသုံးပါ။");
#endif
    }
    // The symbol comes first and the text starts with a space: "⌃⌥Space" gives "⌃⌥Space is used by
    // another app. Try another one."
    if (error == QLatin1String("taken"))
        return symbol + l10n.text(" is used by another app. Try another one.", " ကို အခြား app တစ်ခုက သုံးနေသည်။ အခြားတစ်ခု စမ်းကြည့်ပါ။");
    if (error == QLatin1String("system")) {
#ifdef Q_OS_MACOS
        return l10n.text("macOS uses ", "macOS သည် ") + symbol
               + l10n.text(" for one of its shortcuts. Try another one.", " ကို ၎င်း၏ shortcut တစ်ခုအတွက် သုံးသည်။ အခြားတစ်ခု စမ်းကြည့်ပါ။");
#else
        // The translated pieces carry the spaces around the device word and the symbol; trimming
        // one would run the words together.
        return l10n.text("Your ", "သင့် ") + deviceWord(l10n) + l10n.text(" uses ", " သည် ") + symbol
               + l10n.text(" for one of its shortcuts. Try another one.", " ကို ၎င်း၏ shortcut တစ်ခုအတွက် သုံးသည်။ အခြားတစ်ခု စမ်းကြည့်ပါ။");
#endif
    }
    return QString();
}

} // namespace corvella
