/*
 * Waits for one key combination, tests it and stores it as the new dictation shortcut. record
 * installs an application-wide event filter and suspends; the filter passes key presses to
 * recordedKey, which settles the outcome through stop. stop restores the normal state and emits
 * ended with the recording's number, by which the waiting coroutine knows its own answer.
 */
#include "host/dictation/dictation_shortcut_recorder.h"

#include "host/dictation/dictation_shell.h"
#include "host/dictation/dictation_shortcut.h"
#include "host/platform/global_hot_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include <QCoroSignal>

namespace corvella {

namespace {

constexpr quint32 kEscapeKeysym = 0xff1b;

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

} // namespace

DictationShortcutRecorder::DictationShortcutRecorder(GlobalHotKeys &hotKeys, DictationShell &shell,
                                                     std::function<bool()> registersAfter,
                                                     std::function<void()> reregister, QObject *parent)
    : QObject(parent)
    , m_hotKeys(hotKeys)
    , m_shell(shell)
    , m_registersAfter(std::move(registersAfter))
    , m_reregister(std::move(reregister))
{
}

QCoro::Task<QVariant> DictationShortcutRecorder::record()
{
    // Ends an earlier recording under its old number, so its waiting caller gets an empty answer.
    // This may also take the old hot key again, so the removal below has to follow it.
    stop(QVariant());
    const quint64 number = ++m_number;
    m_recording = true;
    // The present shortcut neither fires nor stands in the way of being chosen again.
    m_hotKeys.remove(GlobalHotKeys::dictationShortcut);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    QPointer<DictationShortcutRecorder> self(this);
    for (;;) {
        auto ending = qCoro(this, &DictationShortcutRecorder::ended);
        const QVariantList got = co_await ending;
        // The recorder may be destroyed during the wait, so this is tested before the loop touches
        // it again.
        if (!self)
            co_return QVariant();
        if (got.size() == 2 && got[0].toULongLong() == number)
            co_return got[1];
    }
}

void DictationShortcutRecorder::cancel()
{
    stop(QVariant());
}

void DictationShortcutRecorder::recordedKey(quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Escape cancels only without Control and Alt; with either of them it is a combination like
    // any other. Shift+Esc still cancels.
    if (keysym == kEscapeKeysym && !control && !alt) {
        stop(QVariant());
        return;
    }
    const std::optional<DictationShortcut> candidate =
        DictationShortcut::fromKeys(keysym, control, alt, modifiers & Qt::ShiftModifier, modifiers & Qt::MetaModifier);
    // There is no candidate when neither Control nor Alt is held, or when the key is not in the
    // shortcut table. Both give the same answer, without a symbol.
    if (!candidate) {
        stop(QVariantMap{{QStringLiteral("error"), QStringLiteral("modifier")}});
        return;
    }
    const QString symbol = candidate->symbol();
    if (m_clashes->systemShortcut(*candidate)) {
        stop(QVariantMap{{QStringLiteral("error"), QStringLiteral("system")}, {QStringLiteral("symbol"), symbol}});
        return;
    }
    // Tried as it will be used: a combination another program holds cannot be had.
    const bool free = m_hotKeys.add(GlobalHotKeys::dictationShortcut, keysym, candidate->desktopModifiers());
    m_hotKeys.remove(GlobalHotKeys::dictationShortcut);
    if (!free) {
        stop(QVariantMap{{QStringLiteral("error"), QStringLiteral("taken")}, {QStringLiteral("symbol"), symbol}});
        return;
    }
    // Stored before stop, which may call m_reregister: the new shortcut is then already in the
    // settings.
    m_shell.setDictationShortcut(candidate->stored());
    stop(QVariantMap{{QStringLiteral("shortcut"), candidate->stored()}, {QStringLiteral("symbol"), symbol}});
}

void DictationShortcutRecorder::stop(const QVariant &answer)
{
    if (!m_recording)
        return;
    // Cleared first, so that a nested call to stop returns at once and no second answer is sent.
    m_recording = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // m_reregister is called without a test of its own, so whoever passes m_registersAfter must
    // pass it too.
    if (m_registersAfter && m_registersAfter())
        m_reregister();
    // Sent last, when the filter is gone and the hot key is settled, so a listener may start a new
    // recording.
    Q_EMIT ended(QVariantList{m_number, answer});
}

bool DictationShortcutRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_recording || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    // Qt sends ShortcutOverride ahead of the KeyPress for the same key. It is swallowed but not
    // recorded, or one press would count twice.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers alone are not a combination yet. On this desktop the native key is the keysym.
        if (!isModifierKey(key->key()))
            recordedKey(key->nativeVirtualKey(), key->modifiers());
    }
    // This also holds for the key that has just ended the recording, so it does not reach a window
    // either.
    return true;
}

} // namespace corvella
