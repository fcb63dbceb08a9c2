#pragma once

#include "host/dictation/dictation_clipboard.h"
#include "host/dictation/text_target.h"

#include <QObject>
#include <QRect>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class SyntheticPaste;

// Puts dictated text into the focused text box of another application: on the clipboard, then the paste key,
// then the box watched until what it holds changes, then the user's own clipboard back. Where pasting cannot
// work the text stays on the clipboard and the card says why. A watch belongs to its take: once the take
// counter moves on it ends without an outcome, though the user's clipboard still comes back.
class DictationInsertion : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 75;
    static constexpr int kPolls = 12;
    static constexpr int kRestoreAfterConfirmedMs = 150;
    static constexpr int kRestoreAfterUnconfirmedMs = 350;

    // Label keys of the card's reasons.
    static inline const QString needsAccessibility = QStringLiteral("dictNeedsAccessibility");
    static inline const QString secureInput = QStringLiteral("dictSecureInput");
    static inline const QString noTextBox = QStringLiteral("dictNoTextBox");
    static inline const QString appRefused = QStringLiteral("dictAppRefused");
    static inline const QString clipboardRefused = QStringLiteral("dictClipboardRefused");
    // The card's reason in this desktop's words, where the app has sent no label of its own.
    static QString englishReason(const QString &why);

    // None is owned; the function gives the take now.
    DictationInsertion(TextTarget &target, SyntheticPaste &paste, DictationClipboard &clipboard,
                       std::function<qint64()> currentTake, QObject *parent = nullptr);

    // Without waiting; the outcome follows as one of the signals.
    void paste(const QString &text);

Q_SIGNALS:
    void inserted();
    // The text is on the clipboard; why (a label key) it could not be pasted, and whether settings would help.
    void copyCard(const QString &text, const QString &why, bool settings);
    // Where the caret is just before the paste.
    void anchorFound(const QRect &anchor);

private:
    QCoro::Task<> pasteTask(QString text);
    QCoro::Task<> confirm(AccessibleObject box, QString before, QString text, qint64 take,
                          DictationClipboard::Saved saved, qint64 count);
    void restoreLater(DictationClipboard::Saved saved, qint64 count, int delayMs);

    TextTarget &m_target;
    SyntheticPaste &m_paste;
    DictationClipboard &m_clipboard;
    std::function<qint64()> m_currentTake;
};

} // namespace corvella
