/*
 * Carries dictated text into another application's text box by way of the clipboard. A paste first
 * checks that pasting is possible, looks up the box, reads its contents, saves the clipboard,
 * writes the text and posts the paste key. If the contents could be read, the box is then polled
 * for a change; otherwise the paste is reported as done at once. Each path ends in a signal,
 * inserted or copyCard, except when the take moves on or this object goes.
 */
#include "host/dictation/dictation_insertion.h"

#include "host/platform/synthetic_paste.h"
#include "logging/log.h"

#include <QPointer>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>

namespace corvella {

DictationInsertion::DictationInsertion(TextTarget &target, SyntheticPaste &paste, DictationClipboard &clipboard,
                                       std::function<qint64()> currentTake, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_paste(paste)
    , m_clipboard(clipboard)
    , m_currentTake(std::move(currentTake))
{
}

void DictationInsertion::paste(const QString &text)
{
    QCoro::connect(pasteTask(text), this, [] {});
}

// The text is taken by value because the coroutine goes on after paste() has returned, when the
// caller's reference may be gone.
QCoro::Task<> DictationInsertion::pasteTask(QString text)
{
    // This object can be destroyed during a wait, so the pointer is tested after each co_await
    // before a member is touched.
    QPointer<DictationInsertion> self(this);
    if (!m_paste.available()) {
        m_paste.requestAccess();
        m_clipboard.writePlain(text);
        Q_EMIT copyCard(text, needsAccessibility, true);
        co_return;
    }
    const TextTarget::Lookup found = co_await m_target.lookup();
    if (!self)
        co_return;
    // A lookup that ends in neither of these ways still goes on to the paste, but unconfirmed,
    // since there is no box to read.
    if (found.kind == TextTarget::Lookup::Kind::noTextBox || (found.kind == TextTarget::Lookup::Kind::found && found.secure)) {
        m_clipboard.writePlain(text);
        Q_EMIT copyCard(text, found.secure ? secureInput : noTextBox, false);
        co_return;
    }
    const std::optional<QRect> anchor = co_await m_target.anchor();
    if (!self)
        co_return;
    if (anchor)
        Q_EMIT anchorFound(*anchor);
    std::optional<QString> before;
    if (found.kind == TextTarget::Lookup::Kind::found)
        before = co_await m_target.contents(found.object);
    if (!self)
        co_return;
    // Saved before the write below replaces what the user had there.
    const DictationClipboard::Saved saved = m_clipboard.save();
    if (!m_clipboard.writeDictated(text)) {
        // Never lost: the card shows it for the user to copy by hand.
        logLine(QStringLiteral("Dictation"), QStringLiteral("the clipboard did not take the dictated text"));
        Q_EMIT copyCard(text, clipboardRefused, false);
        co_return;
    }
    // Read after the write, so the count handed to the restore belongs to the dictated text and
    // not to the user's content.
    const qint64 count = m_clipboard.changeCount();
    m_paste.post();
    if (found.kind == TextTarget::Lookup::Kind::found && before) {
        const qint64 take = m_currentTake();
        co_await confirm(found.object, *before, text, take, saved, count);
        co_return;
    }
    Q_EMIT inserted();
    restoreLater(saved, count, kRestoreAfterUnconfirmedMs);
}

QCoro::Task<> DictationInsertion::confirm(AccessibleObject box, QString before, QString text, qint64 take,
                                          DictationClipboard::Saved saved, qint64 count)
{
    QPointer<DictationInsertion> self(this);
    // Twelve polls 75 ms apart give the application at least 900 ms, plus the time the reads take.
    for (int poll = 1; poll <= kPolls; ++poll) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(kPollMs));
        if (!self)
            co_return;
        if (m_currentTake() != take) {
            // A new take began: no outcome, but the user's clipboard is not given up for it.
            restoreLater(saved, count, kRestoreAfterUnconfirmedMs);
            co_return;
        }
        const std::optional<QString> now = co_await m_target.contents(box);
        if (!self)
            co_return;
        // Any difference from the earlier contents counts as inserted. A read that gives nothing
        // only uses up one poll.
        if (now && *now != before) {
            Q_EMIT inserted();
            restoreLater(saved, count, kRestoreAfterConfirmedMs);
            co_return;
        }
    }
    // The dictated text stays on the clipboard for the user's own paste.
    Q_EMIT copyCard(text, appRefused, false);
}

void DictationInsertion::restoreLater(DictationClipboard::Saved saved, qint64 count, int delayMs)
{
    // The timer hangs on the clipboard object and the lambda captures no this, so the restore
    // still happens if this object goes first.
    QTimer::singleShot(delayMs, &m_clipboard, [clipboard = &m_clipboard, saved, count] { clipboard->restore(saved, count); });
}

QString DictationInsertion::englishReason(const QString &why)
{
    if (why == needsAccessibility)
        return QStringLiteral("Copied · allow Corvella to type into other apps to paste");
    if (why == secureInput)
        return QStringLiteral("Copied · password boxes are not typed into — press Ctrl+V");
    if (why == noTextBox)
        return QStringLiteral("No text box was selected · click where it goes, then Ctrl+V");
    if (why == appRefused)
        return QStringLiteral("The app did not take it · click in the box, then Ctrl+V");
    return QStringLiteral("The clipboard did not take the text · copy it from here");
}

} // namespace corvella
