#pragma once

#include <QString>

namespace corvella {

class DictationShell;

// Dictation's texts that name the dictation key, in the app's words where it sent them.
class DictationTexts
{
public:
    // "Right Alt", "Left Alt" or "Fn", by the stored key.
    static QString keyName(const DictationShell &shell);
    // "hold Right Alt", "press Right Alt", or, where takes go by the shortcut, "press Ctrl+Alt+Space".
    static QString hint(const DictationShell &shell, bool copies, const QString &shortcutSymbol);
};

} // namespace corvella
