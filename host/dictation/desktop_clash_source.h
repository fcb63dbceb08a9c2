#pragma once

#include "host/dictation/dictation_clash_source.h"
#include "host/dictation/key_clash.h"
#include "host/shell/host_settings.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace corvella {

class DesktopFacts;
class Dictation;
class DictationShell;
class GlobalHotKeys;
class Preferences;
class ProgramRunner;
class SettingsPages;

// The key clashes of this desktop for dictation's settings: the list of the latest check, the ids the user
// kept and those whose notice was shown (both kept in the host's settings), looked at again whenever the
// situation may have changed, and, once per clash, a short notice on the overlay when a serious one turns up
// while the user is idle.
class DesktopClashSource final : public QObject, public DictationClashSource
{
    Q_OBJECT

public:
    // The running programs are read again this often while dictation watches its key or shortcut.
    static constexpr int kPollMs = 10000;
    static constexpr int kNoticeTickMs = 1000;
    // A notice waits for two quiet seconds in a row, and for at most a minute.
    static constexpr int kQuietTicks = 2;
    static constexpr int kMostTicks = 60;
    static constexpr int kNoticeMs = 5000;

    // The desktop's services; none is owned.
    struct Desktop
    {
        const DesktopFacts &facts;
        GlobalHotKeys &hotKeys;
        SettingsPages &pages;
        ProgramRunner &runner;
        Preferences &preferences;
        // This program's own identifier among the running ones.
        std::optional<QString> ownId;
    };

    // Neither the controller nor its shell is owned; both outlive this object.
    DesktopClashSource(Dictation &dictation, DictationShell &shell, Desktop desktop, QObject *parent = nullptr);

    std::optional<QString> systemShortcut(const DictationShortcut &shortcut) const override;
    void refreshClashes(bool notify) override;
    void watchForClashes() override;
    QVariantList clashMaps() override;
    void clash(const QString &action, const QString &id, const std::optional<QString> &bundleId,
               const std::optional<QString> &app) override;

    void keepClash(const QString &id);
    void undoKeepClash(const QString &id);
    // Starts the program of a clash now listed, by its desktop entry; anything else is refused.
    void openApp(const std::optional<QString> &bundleId, const std::optional<QString> &app);
    void openKeyboardSettings();
    // The notice's title: what clashes, naming the dictation key or shortcut.
    QString clashTitle(const KeyClash &clash) const;

    QList<KeyClash> clashes() const { return m_clashes; }
    bool noticePending() const { return m_noticeTimer.isActive(); }
    // One second of a pending notice's wait; its timer calls it.
    void noticeTick();
    // One round of the watch: looks again while dictation watches.
    void pollTick();

private:
    bool probeTaken();
    QList<KeyClash> candidates() const;
    void offerNotice(const KeyClash &clash);
    void stopNotice();
    void tellApp();

    Dictation &m_dictation;
    DictationShell &m_shell;
    Desktop m_desktop;
    HostSettings m_settings;
    QList<KeyClash> m_clashes;
    QStringList m_kept;
    QStringList m_shown;
    bool m_watching = false;
    QTimer m_pollTimer;
    QTimer m_noticeTimer;
    std::optional<KeyClash> m_noticeClash;
    int m_ticks = 0;
    int m_quietTicks = 0;
};

} // namespace corvella
