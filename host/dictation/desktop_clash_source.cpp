/*
 * Finds what competes with dictation for its key or shortcut and tells both the app and the user.
 * refreshClashes is the centre: the poll timer, the first look, clashMaps and the dictation
 * controller lead to it, and it replaces m_clashes, the list the other methods read. From that
 * list candidates picks what deserves a notice, and a one-second timer carries a single notice
 * until the user is idle or the wait runs out. Two id lists loaded from the settings, m_kept and
 * m_shown, hold clashes back from notices and are written back when they change.
 */
#include "host/dictation/desktop_clash_source.h"

#include "host/dictation/dictation.h"
#include "host/dictation/dictation_texts.h"
#include "host/dictation/key_clash_check.h"
#include "host/platform/global_hot_keys.h"
#include "host/platform/program_runner.h"
#include "host/platform/settings_pages.h"
#include "logging/log.h"

#include <QStandardPaths>

#include <algorithm>

namespace corvella {

namespace {

const QString clashTag = QStringLiteral("Dictation");

// The placeholders {app}, {key} and {shortcut} stay in the returned text; clashTitle fills them
// in.
QString titleTemplate(const DictationShell &shell, const KeyClash &clash)
{
    switch (clash.kind) {
    case KeyClash::Kind::app:
        return shell.text(QStringLiteral("dictClashAppTitle"), QStringLiteral("{app} also uses {key}"));
    case KeyClash::Kind::maybeApp:
        return shell.text(QStringLiteral("dictClashAppMaybeTitle"), QStringLiteral("{app} is open"));
    case KeyClash::Kind::remapper:
        return shell.text(QStringLiteral("dictClashRemapTitle"), QStringLiteral("{app} can change what keys do"));
    case KeyClash::Kind::globeKey:
        return shell.text(QStringLiteral("dictClashGlobeTitle"), QStringLiteral("macOS also uses the fn (🌐) key"));
    case KeyClash::Kind::macDictation:
        return shell.text(QStringLiteral("dictClashMacDictationTitle"), QStringLiteral("macOS Dictation is on"));
    case KeyClash::Kind::macShortcut:
        // For desktop shortcuts the detail "input" selects the sentence about switching keyboard
        // language, and any other detail gets the general one.
        return clash.detail == QLatin1String("input")
                   ? shell.text(QStringLiteral("dictClashSystemInputTitle"),
                                QStringLiteral("The desktop uses {shortcut} to switch keyboard language"))
                   : shell.text(QStringLiteral("dictClashSystemTitle"),
                                QStringLiteral("The desktop uses {shortcut} for one of its shortcuts"));
    case KeyClash::Kind::taken:
        // A taken shortcut may have no known owner, and then the title without {app} is used, so
        // no empty name shows up in it.
        return clash.app ? shell.text(QStringLiteral("dictClashTakenTitle"), QStringLiteral("{app} is using {shortcut}"))
                         : shell.text(QStringLiteral("dictClashTakenUnknownTitle"),
                                      QStringLiteral("Another app is using {shortcut}"));
    }
    // Reached only by a value outside the listed kinds. With no default in the switch, a compiler
    // that warns about unhandled enumerators can point out a new kind missing here.
    return QString();
}

} // namespace

// m_kept and m_shown are read through m_settings, so m_settings has to stay declared before them
// in the class. The timers only get their intervals here; watchForClashes starts the poll and
// offerNotice starts the notice wait.
DesktopClashSource::DesktopClashSource(Dictation &dictation, DictationShell &shell, Desktop desktop, QObject *parent)
    : QObject(parent)
    , m_dictation(dictation)
    , m_shell(shell)
    , m_desktop(desktop)
    , m_settings(desktop.preferences)
    , m_kept(m_settings.keptClashes())
    , m_shown(m_settings.clashNotices())
{
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &DesktopClashSource::pollTick);
    m_noticeTimer.setInterval(kNoticeTickMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, &DesktopClashSource::noticeTick);
}

std::optional<QString> DesktopClashSource::systemShortcut(const DictationShortcut &shortcut) const
{
    return KeyClashCheck::systemShortcut(shortcut, m_desktop.facts);
}

// Learns whether another program holds the shortcut by trying to register it under a separate
// probe id. A failed registration is the answer "taken"; a successful one is undone at once.
bool DesktopClashSource::probeTaken()
{
    // When dictation already holds the shortcut, a probe would collide with the host's own
    // registration, so nothing is probed and the answer is no.
    if (!m_dictation.copies() || m_desktop.hotKeys.has(GlobalHotKeys::dictationShortcut))
        return false;
    const DictationShortcut shortcut = m_dictation.shortcut();
    const std::optional<quint32> keysym = shortcut.keysym();
    if (!keysym)
        return false;
    // Held for no longer than it takes to learn whether another program has it.
    if (!m_desktop.hotKeys.add(GlobalHotKeys::shortcutProbe, *keysym, shortcut.desktopModifiers()))
        return true;
    m_desktop.hotKeys.remove(GlobalHotKeys::shortcutProbe);
    return false;
}

// The notify flag governs only the message to the app, which also needs the list to have changed.
// A new clash can start a notice either way.
void DesktopClashSource::refreshClashes(bool notify)
{
    const KeyClashCheck::Situation situation{m_dictation.copies(), m_shell.dictationKey(), m_dictation.shortcut(),
                                             probeTaken(), m_desktop.ownId};
    QList<KeyClash> found = KeyClashCheck::run(situation, m_desktop.facts);
    const bool changed = found != m_clashes;
    m_clashes = std::move(found);
    if (notify && changed)
        tellApp();
    const QList<KeyClash> open = candidates();
    // Takes the first open clash whose notice was not shown yet. With A shown and B and C new, B
    // is offered now and C is left for a later refresh.
    const auto fresh = std::find_if(open.cbegin(), open.cend(), [this](const KeyClash &c) { return !m_shown.contains(c.id()); });
    if (fresh != open.cend())
        offerNotice(*fresh);
}

void DesktopClashSource::watchForClashes()
{
    // A second call must not queue another first look. The flag is not cleared in this file, so
    // the poll timer keeps running once started and pollTick decides whether a round does
    // anything.
    if (m_watching)
        return;
    m_watching = true;
    // This desktop announces no program starting or ending, so the list is read again now and then.
    m_pollTimer.start();
    // The first look (every running program and the desktop's shortcuts, a few milliseconds) waits for the
    // event loop: at a start it then runs while the app's views compile on their own thread, not before.
    QTimer::singleShot(0, this, [this] { refreshClashes(true); });
}

void DesktopClashSource::pollTick()
{
    if (m_dictation.isWatching())
        refreshClashes(true);
}

// Refreshes without notifying, because the caller gets the fresh list as its answer. Each map is
// told whether the user kept that clash.
QVariantList DesktopClashSource::clashMaps()
{
    refreshClashes(false);
    QVariantList maps;
    for (const KeyClash &clash : std::as_const(m_clashes))
        maps.append(clash.map(m_kept.contains(clash.id())));
    return maps;
}

// Only keep and undo use the id, and only openApp uses the bundle id and app name. An action
// outside these four is ignored.
void DesktopClashSource::clash(const QString &action, const QString &id, const std::optional<QString> &bundleId,
                               const std::optional<QString> &app)
{
    if (action == QLatin1String("keep"))
        keepClash(id);
    else if (action == QLatin1String("undo"))
        undoKeepClash(id);
    else if (action == QLatin1String("openApp"))
        openApp(bundleId, app);
    else if (action == QLatin1String("openKeyboard"))
        openKeyboardSettings();
}

// A kept clash leaves candidates, so a notice still waiting for it ends at the next tick. Keeping
// the same id twice stores it once.
void DesktopClashSource::keepClash(const QString &id)
{
    if (!m_kept.contains(id))
        m_kept.append(id);
    m_settings.setKeptClashes(m_kept);
    tellApp();
}

// The id stays in m_shown if its notice was already given, so undoing does not bring that notice
// back.
void DesktopClashSource::undoKeepClash(const QString &id)
{
    m_kept.removeAll(id);
    m_settings.setKeptClashes(m_kept);
    tellApp();
}

void DesktopClashSource::openApp(const std::optional<QString> &bundleId, const std::optional<QString> &app)
{
    // Only a program the list names now, started the way its row says: what the app sends only chooses.
    const auto listed = std::find_if(m_clashes.cbegin(), m_clashes.cend(), [&](const KeyClash &clash) {
        // The test on app comes first because two empty optionals compare equal. It also
        // guarantees that the matched clash has an app name, which the next statement
        // dereferences.
        return app && clash.app == app && clash.bundleId == bundleId;
    });
    const KeyClashCheck::KnownApp *row = listed == m_clashes.cend() ? nullptr : KeyClashCheck::knownApp(*listed->app);
    if (!row) {
        logLine(clashTag, QStringLiteral("not opened: no clash of that app is listed"));
        return;
    }
    // Entries are tried in the row's order and the first one installed decides. If its launch
    // fails, that is logged and later entries are not tried.
    for (const QString &entry : row->desktopEntries) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
        if (path.isEmpty())
            continue;
        const QString gio = m_desktop.runner.find(QStringLiteral("gio"));
        if (gio.isEmpty() || !m_desktop.runner.startDetached(gio, {QStringLiteral("launch"), path}))
            logLine(clashTag, QStringLiteral("%1 could not be started").arg(row->name));
        return;
    }
    logLine(clashTag, QStringLiteral("not opened: no desktop entry starts %1").arg(row->name));
}

void DesktopClashSource::openKeyboardSettings()
{
    m_desktop.pages.open(SettingsPage::keyboard);
}

QString DesktopClashSource::clashTitle(const KeyClash &clash) const
{
    // In copy mode the label is the shortcut's symbol, otherwise the dictation key's name; {key}
    // and {shortcut} both receive it.
    const QString keyLabel = m_dictation.copies() ? m_dictation.shortcut().symbol() : DictationTexts::keyName(m_shell);
    return titleTemplate(m_shell, clash)
        .replace(QStringLiteral("{app}"), clash.app.value_or(QString()))
        .replace(QStringLiteral("{key}"), keyLabel)
        .replace(QStringLiteral("{shortcut}"), keyLabel);
}

// Open clashes are those of full clash weight that the user has not kept; lighter ones stay in the
// list for the app but bring no notice.
QList<KeyClash> DesktopClashSource::candidates() const
{
    QList<KeyClash> open;
    for (const KeyClash &clash : m_clashes) {
        if (clash.weight == KeyClash::Weight::clash && !m_kept.contains(clash.id()))
            open.append(clash);
    }
    return open;
}

void DesktopClashSource::offerNotice(const KeyClash &clash)
{
    // One notice waits at a time. A clash turned away here is not marked as shown, so a later
    // refresh can offer it again.
    if (!m_dictation.isWatching() || !m_shell.signedIn() || m_noticeTimer.isActive())
        return;
    m_noticeClash = clash;
    m_ticks = 0;
    m_quietTicks = 0;
    m_noticeTimer.start();
}

void DesktopClashSource::noticeTick()
{
    if (!m_noticeClash) {
        stopNotice();
        return;
    }
    // Copied because stopNotice resets m_noticeClash while the title still has to be built from
    // it.
    const KeyClash clash = *m_noticeClash;
    ++m_ticks;
    // The wait ends without a notice when dictation stops watching, the clash is gone, changed or
    // kept, or the 61st tick comes. The id is not recorded then, so the clash may be offered
    // again.
    if (!m_dictation.isWatching() || !candidates().contains(clash) || m_shown.contains(clash.id()) || m_ticks > kMostTicks) {
        stopNotice();
        return;
    }
    // A take or a recording in progress: the notice waits for the user to be idle again.
    if (!m_dictation.phase().is(DictationPhase::Kind::idle) || m_shell.recordingStatus() != QLatin1String("idle")) {
        m_quietTicks = 0;
        return;
    }
    // The first quiet tick makes the count 1 and returns, the second makes it 2 and goes on. A
    // busy tick in between sets it back to 0.
    if (++m_quietTicks < kQuietTicks)
        return;
    stopNotice();
    // Recorded and stored when the notice is given, so the same clash does not bring it up again,
    // even after a restart.
    m_shown.append(clash.id());
    m_settings.setClashNotices(m_shown);
    QString notice = m_shell.text(QStringLiteral("dictClashNotice"), QStringLiteral("{title} — see Dictation in Corvella"));
    m_dictation.flash(notice.replace(QStringLiteral("{title}"), clashTitle(clash)), QStringLiteral("exclamationmark.triangle"),
                      kNoticeMs);
}

void DesktopClashSource::stopNotice()
{
    m_noticeTimer.stop();
    m_noticeClash.reset();
}

void DesktopClashSource::tellApp()
{
    m_shell.send(QStringLiteral("dictationClashes"), QVariant());
}

} // namespace corvella
