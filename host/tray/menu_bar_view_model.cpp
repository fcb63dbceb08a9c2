/*
 * Works out what the tray panel shows from the shell at each read, and turns the panel's controls
 * into shell messages or calls on the actions object. No value is cached: one changed signal
 * covers every property but the palette, and whatever is read after it is fresh. The dictation,
 * meeting and login switches go through the actions object and then announce a change themselves,
 * while recording, pausing and notes are sent to the shell by name. The shell is held weakly, so
 * the public reads cope with its absence; the actions object is a plain reference and must outlive
 * the model.
 */
#include "host/tray/menu_bar_view_model.h"

#include "host/shell/mac_shell.h"
#include "host/tray/popover_shell.h"

namespace corvella {

namespace {

// The panel binds no keys: these only name the main window's.
const QString openHint = QStringLiteral("Ctrl+O");
const QString quitHint = QStringLiteral("Ctrl+Q");

} // namespace

MenuBarViewModel::MenuBarViewModel(MacShell &shell, PopoverShell &actions, QObject *parent)
    : QObject(parent)
    , m_shell(&shell)
    , m_actions(actions)
{
    // The list can hold these signals together only because their pointers have one type; a signal
    // with other parameters needs a connect of its own.
    for (auto signal : {&MacShell::stateChanged, &MacShell::recentChanged, &MacShell::labelsChanged,
                        &MacShell::settingsChanged, &MacShell::pillHiddenChanged})
        connect(&shell, signal, this, &MenuBarViewModel::changed);
    // The colours have their own signal, so a change of theme does not make the texts and switches
    // be read again.
    connect(&shell, &MacShell::darkChanged, this, &MenuBarViewModel::paletteChanged);
}

QString MenuBarViewModel::state() const
{
    // Signed out is decided first, so it wins over a recording, and a missing shell reads the same
    // way.
    if (!m_shell || !m_shell->signedIn())
        return QStringLiteral("signedOut");
    return m_shell->isRecording() ? QStringLiteral("recording") : QStringLiteral("idle");
}

bool MenuBarViewModel::paused() const
{
    return m_shell && m_shell->status() == QLatin1String("paused");
}

QString MenuBarViewModel::keyName() const
{
    // The shell is not checked here: texts() calls this only after its own check, and another
    // caller has to do the same.
    const QString key = m_shell->dictationKey();
    if (key == QLatin1String("rightOption"))
        return m_shell->text(QStringLiteral("dictKeyRightOption"), QStringLiteral("Right Alt"));
    // A stored Left Alt is named as such, never as fn.
    if (key == QLatin1String("leftOption"))
        return m_shell->text(QStringLiteral("dictKeyLeftOption"), QStringLiteral("Left Alt"));
    return QStringLiteral("fn");
}

QVariantMap MenuBarViewModel::texts() const
{
    if (!m_shell)
        return {};
    const MacShell &shell = *m_shell;
    // The keys are ASCII, but the English texts hold characters such as the ellipsis in "Change…",
    // so they are read as UTF-8.
    const auto text = [&shell](const char *key, const char *english) {
        return shell.text(QString::fromLatin1(key), QString::fromUtf8(english));
    };
    // Every status but paused gives the word Recording, idle included, so the caption has a
    // meaning only while a recording exists.
    const QString phase = paused() ? text("paused", "Paused") : text("recording", "Recording");
    return {
        {QStringLiteral("ready"), text("ready", "Ready")},
        {QStringLiteral("record"), text("record", "Record")},
        {QStringLiteral("dictate"), text("dictate", "Dictate")},
        {QStringLiteral("dictateTrailing"), dictationOn() ? m_actions.dictationHint() : text("dictTurnOn", "Turn on")},
        {QStringLiteral("keyTitle"), text("dictKey", "Key") + QStringLiteral(": ") + keyName()},
        {QStringLiteral("handsFree"), text("dictHandsFree", "Hands-free")},
        {QStringLiteral("shortcutLine"), text("dictShortcut", "Shortcut") + QStringLiteral(": ") + m_actions.shortcutSymbol()},
        {QStringLiteral("change"), text("dictChange", "Change…")},
        {QStringLiteral("quickNote"), text("quickNote", "Quick note")},
        {QStringLiteral("meetingAsk"), text("meetingAsk", "Ask when a meeting starts")},
        {QStringLiteral("meetingAutoStop"), text("meetingAutoStop", "Stop when the meeting ends")},
        {QStringLiteral("openAtLogin"), text("openAtLogin", "Open at login")},
        {QStringLiteral("open"), text("open", "Open Corvella")},
        {QStringLiteral("openHint"), openHint},
        {QStringLiteral("quit"), text("quit", "Quit Corvella")},
        {QStringLiteral("quitHint"), quitHint},
        {QStringLiteral("caption"), phase + QStringLiteral(" · ") + MacShell::clock(shell.elapsed())},
        {QStringLiteral("stop"), text("stop", "Stop")},
        {QStringLiteral("pauseOrResume"), paused() ? text("resume", "Resume") : text("pause", "Pause")},
        {QStringLiteral("showWindow"), text("showWindow", "Show window")},
        {QStringLiteral("bar"), shell.pillHidden() ? text("showBar", "Show recording bar")
                                                   : text("hideBar", "Hide recording bar")},
    };
}

bool MenuBarViewModel::showDictate() const
{
    return m_shell && m_shell->dictationAllowed();
}

bool MenuBarViewModel::dictationOn() const
{
    return m_shell && m_shell->dictationOn();
}

bool MenuBarViewModel::showDictationOptions() const
{
    // Both are needed: when the app stops allowing dictation the options go, even if it still
    // reads as on.
    return showDictate() && dictationOn();
}

bool MenuBarViewModel::copies() const
{
    return m_actions.dictationCopies();
}

bool MenuBarViewModel::handsFree() const
{
    return m_shell && m_shell->dictationHandsFree();
}

QVariantList MenuBarViewModel::keyChoices() const
{
    if (!m_shell)
        return {};
    // Left Alt is not offered, though keyName() still names it when it is the stored key.
    // chooseKey() accepts just the two keys listed here, so a new entry has to be added in both
    // places.
    return {QVariantMap{{QStringLiteral("text"), QStringLiteral("fn")}, {QStringLiteral("key"), QStringLiteral("fn")}},
            QVariantMap{{QStringLiteral("text"), m_shell->text(QStringLiteral("dictKeyRightOption"), QStringLiteral("Right Alt"))},
                        {QStringLiteral("key"), QStringLiteral("rightOption")}}};
}

QVariantList MenuBarViewModel::recent() const
{
    QVariantList notes;
    if (!m_shell)
        return notes;
    // Each note becomes a map so that its fields can be read by name; the id is what openNote()
    // takes.
    for (const RecentNote &note : m_shell->recent())
        notes.append(QVariantMap{{QStringLiteral("id"), note.id},
                                 {QStringLiteral("title"), note.title},
                                 {QStringLiteral("when"), note.when}});
    return notes;
}

bool MenuBarViewModel::meetingPromptsOn() const
{
    return m_shell && m_shell->meetingPromptsOn();
}

bool MenuBarViewModel::meetingAutoStopOn() const
{
    return m_shell && m_shell->meetingAutoStopOn();
}

bool MenuBarViewModel::opensAtLogin() const
{
    return m_shell && m_shell->opensAtLogin();
}

bool MenuBarViewModel::showBarSwitch() const
{
    // Only the mode "never" hides the switch; any other word shows it.
    return m_shell && m_shell->pillMode() != QLatin1String("never");
}

PopoverPalette MenuBarViewModel::palette() const
{
    // Without a shell the dark colours are used.
    return PopoverPalette::forScheme(!m_shell || m_shell->dark());
}

void MenuBarViewModel::afterSwitch()
{
    // Where the shell announces the change too, the signal comes twice, which costs no more than a
    // second read.
    emit changed();
}

void MenuBarViewModel::record()
{
    emit closeRequested();
    if (m_shell)
        m_shell->send(QStringLiteral("record"));
}

void MenuBarViewModel::toggleDictation()
{
    // The direction comes from the shell's state at the moment of the click; the caller passes
    // none.
    if (dictationOn())
        m_actions.turnOffDictation();
    else
        m_actions.turnOnDictation();
    afterSwitch();
}

void MenuBarViewModel::chooseKey(const QString &key)
{
    // The key arrives as free text, so a word outside keyChoices() is dropped before it reaches
    // the settings. That includes leftOption, although the actions object takes it.
    if (key != QLatin1String("fn") && key != QLatin1String("rightOption"))
        return;
    m_actions.setDictationKey(key);
    afterSwitch();
}

void MenuBarViewModel::setHandsFree(bool on)
{
    m_actions.setDictationHandsFree(on);
    afterSwitch();
}

void MenuBarViewModel::changeShortcut()
{
    // The panel is asked to close and the window is brought up first, so the message asking for
    // the dictation settings reaches the shell with its window already called for.
    showWindow();
    if (m_shell)
        m_shell->send(QStringLiteral("menu"), QStringLiteral("dictationSettings"));
}

void MenuBarViewModel::quickNote()
{
    showWindow();
    if (m_shell)
        m_shell->send(QStringLiteral("quickNote"));
}

void MenuBarViewModel::openNote(const QString &id)
{
    showWindow();
    if (m_shell)
        m_shell->send(QStringLiteral("openNote"), id);
}

void MenuBarViewModel::toggleMeetingPrompts()
{
    m_actions.toggleMeetingPrompts();
    afterSwitch();
}

void MenuBarViewModel::toggleMeetingAutoStop()
{
    m_actions.toggleMeetingAutoStop();
    afterSwitch();
}

void MenuBarViewModel::toggleOpenAtLogin()
{
    m_actions.toggleOpenAtLogin();
    afterSwitch();
}

void MenuBarViewModel::open()
{
    showWindow();
}

void MenuBarViewModel::stop()
{
    emit closeRequested();
    if (m_shell)
        m_shell->send(QStringLiteral("stop"));
}

void MenuBarViewModel::pauseOrResume()
{
    // Unlike stop(), this does not ask the panel to close, and it announces nothing itself: the
    // new caption and label wait for the shell's own signal.
    if (m_shell)
        m_shell->send(paused() ? QStringLiteral("resume") : QStringLiteral("pause"));
}

void MenuBarViewModel::showWindow()
{
    // The window comes forward with the panel closed.
    emit closeRequested();
    if (m_shell)
        m_shell->showWindow();
}

void MenuBarViewModel::toggleBar()
{
    // Does nothing unless a recording is running. There is no afterSwitch() here, since the
    // shell's pillHiddenChanged is already passed on as changed.
    if (m_shell && m_shell->isRecording())
        m_actions.flipPillHidden();
}

void MenuBarViewModel::quit()
{
    // The shell is asked to quit; the program is not ended from here.
    emit closeRequested();
    if (m_shell)
        m_shell->requestQuit();
}

} // namespace corvella
