/*
 * Builds the short texts that tell the user which key to hold or press, from the shell's stored
 * settings and labels.
 */
#include "host/dictation/dictation_texts.h"

#include "host/dictation/dictation_shell.h"

namespace corvella {

QString DictationTexts::keyName(const DictationShell &shell)
{
    const QString key = shell.dictationKey();
    if (key == QLatin1String("leftOption"))
        return shell.text(QStringLiteral("dictKeyLeftOption"), QStringLiteral("Left Alt"));
    if (key == QLatin1String("fn"))
        return QStringLiteral("Fn");
    // Any other stored value, not just "rightOption", ends up here.
    return shell.text(QStringLiteral("dictKeyRightOption"), QStringLiteral("Right Alt"));
}

QString DictationTexts::hint(const DictationShell &shell, bool copies, const QString &shortcutSymbol)
{
    QString hint = copies || shell.handsFree() ? shell.text(QStringLiteral("dictPress"), QStringLiteral("press {key}"))
                                               : shell.text(QStringLiteral("dictHold"), QStringLiteral("hold {key}"));
    // The key is filled in after the label is fetched, so the app's wording can place {key}
    // anywhere. Hands-free takes without copies read "press Right Alt".
    return hint.replace(QStringLiteral("{key}"), copies ? shortcutSymbol : keyName(shell));
}

} // namespace corvella
