#pragma once

#include "host/dictation/dictation_clash_source.h"

#include <QObject>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>

namespace corvella {

class DictationShell;
class GlobalHotKeys;

// Records a new dictation shortcut from the next combination pressed in this program: every key typed
// meanwhile is swallowed, so that none reaches a window. The shortcut's hot key is let go while recording (so
// that the present one can be chosen again) and taken again afterwards where dictation goes by it.
class DictationShortcutRecorder : public QObject
{
    Q_OBJECT

public:
    // None is owned; registersAfter says whether to take the shortcut again afterwards, which reregister does.
    DictationShortcutRecorder(GlobalHotKeys &hotKeys, DictationShell &shell, std::function<bool()> registersAfter,
                              std::function<void()> reregister, QObject *parent = nullptr);

    void setClashSource(DictationClashSource &clashes) { m_clashes = &clashes; }
    // The answer: the stored form and name, an "error" ("modifier", "system", "taken") with the name, or
    // nothing when the recording was cancelled or replaced by a newer one.
    QCoro::Task<QVariant> record();
    void cancel();
    bool recording() const { return m_recording; }
    // One key pressed while recording, as its keysym and the modifiers held.
    void recordedKey(quint32 keysym, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    // A recording ended: its number and its answer.
    void ended(const QVariantList &numberAndAnswer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop(const QVariant &answer);

    GlobalHotKeys &m_hotKeys;
    DictationShell &m_shell;
    std::function<bool()> m_registersAfter;
    std::function<void()> m_reregister;
    DictationClashSource m_noClashes;
    DictationClashSource *m_clashes = &m_noClashes;
    bool m_recording = false;
    quint64 m_number = 0;
};

} // namespace corvella
