/*
 * Carries the panel's switches over to the shell. Dictation, its key, hands-free and the login
 * switch go out as named calls with a map of arguments through one helper, while the meeting
 * switches and the recording bar use the shell's own methods. The shell is held by a weak pointer,
 * so once it is destroyed the actions do nothing and the hint is empty. The dictation pointer is a
 * plain one: it may be null, but when set it must outlive this object.
 */
#include "host/tray/mac_shell_popover_shell.h"

#include "host/dictation/dictation.h"
#include "host/shell/mac_shell.h"
#include "preferences/preferences.h"

namespace corvella {

MacShellPopoverShell::MacShellPopoverShell(MacShell &shell, const Dictation *dictation)
    : m_shell(&shell)
    , m_dictation(dictation)
{
}

QString MacShellPopoverShell::dictationHint() const
{
    if (!m_shell)
        return QString();
    if (dictationCopies())
        return m_shell->text(QStringLiteral("dictPress"), QStringLiteral("press {key}"))
            .replace(QStringLiteral("{key}"), shortcutSymbol());
    // A key other than the two Option words falls through to fn, so an unknown stored value still
    // gives a hint. With rightOption, hands-free off and the English texts the result is "hold
    // Right Alt".
    const QString key = m_shell->dictationKey();
    QString name = QStringLiteral("fn");
    if (key == QLatin1String("rightOption"))
        name = m_shell->text(QStringLiteral("dictKeyRightOption"), QStringLiteral("Right Alt"));
    else if (key == QLatin1String("leftOption"))
        name = m_shell->text(QStringLiteral("dictKeyLeftOption"), QStringLiteral("Left Alt"));
    const QString hint = m_shell->dictationHandsFree()
        ? m_shell->text(QStringLiteral("dictPress"), QStringLiteral("press {key}"))
        : m_shell->text(QStringLiteral("dictHold"), QStringLiteral("hold {key}"));
    // QString::replace changes the string it is called on, so the const hint is copied first.
    return QString(hint).replace(QStringLiteral("{key}"), name);
}

bool MacShellPopoverShell::dictationCopies() const
{
    return m_dictation && m_dictation->copies();
}

QString MacShellPopoverShell::shortcutSymbol() const
{
    return m_dictation ? m_dictation->shortcut().symbol() : DictationShortcut::standard().symbol();
}

void MacShellPopoverShell::call(const QString &method, const QVariantMap &arguments)
{
    // The handler's result is dropped, and the caller does not wait for it. The shell is the
    // context object, so the callback is not run after the shell is gone.
    if (m_shell)
        QCoro::connect(m_shell->handle(method, arguments), m_shell.data(), [](const QVariant &) {});
}

void MacShellPopoverShell::turnOnDictation()
{
    call(QStringLiteral("setDictation"), {{QStringLiteral("on"), true}});
}

void MacShellPopoverShell::turnOffDictation()
{
    call(QStringLiteral("setDictation"), {{QStringLiteral("on"), false}});
}

void MacShellPopoverShell::setDictationKey(const QString &key)
{
    call(QStringLiteral("setMacSetting"), {{QStringLiteral("key"), QStringLiteral("dictationKey")},
                                           {QStringLiteral("value"), key}});
}

void MacShellPopoverShell::setDictationHandsFree(bool on)
{
    call(QStringLiteral("setMacSetting"), {{QStringLiteral("key"), QStringLiteral("dictationHandsFree")},
                                           {QStringLiteral("on"), on}});
}

void MacShellPopoverShell::toggleMeetingPrompts()
{
    if (m_shell)
        m_shell->toggleMeetingPrompts();
}

void MacShellPopoverShell::toggleMeetingAutoStop()
{
    if (m_shell)
        m_shell->toggleMeetingAutoStop();
}

void MacShellPopoverShell::toggleOpenAtLogin()
{
    // The new value is the opposite of the shell's present one, so the shell is checked here,
    // before call() makes the same check.
    if (m_shell)
        call(QStringLiteral("setOpenAtLogin"), {{QStringLiteral("on"), !m_shell->opensAtLogin()}});
}

void MacShellPopoverShell::flipPillHidden()
{
    if (m_shell && m_shell->isRecording())
        m_shell->flipPillHidden();
}

void MacShellPopoverShell::dictationSecondChance()
{
    // Goes on only when the app allows dictation, it is off now and the preference says on; a
    // preference with no value counts as off.
    if (!m_shell || !m_shell->dictationAllowed() || m_shell->dictationOn()
        || !m_shell->preferences().getBool(QStringLiteral("dictationOn")).value_or(false))
        return;
    // A watch that still cannot start leaves dictation off; the panel opens all the same.
    m_shell->parts().dictation->startWatching();
    m_shell->setDictationOn(m_shell->parts().dictation->isWatching());
}

} // namespace corvella
