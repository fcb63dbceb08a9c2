#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include "domain/chat/actions/chat_note_saving.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvella {

class ProviderScope;

// The "Save as note" sheet of an answer: the proposed title and the preview, then one save at a time, plain
// or refined. A failure brings the form back with its error and the title as typed; success asks the sheet
// to close and confirms on the caller's screen (which keeps showing the bar after the sheet went), with
// "Open" when the new note may be opened.
class SaveNoteSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The answer's Markdown; setting it proposes the title again.
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QString proposedTitle READ proposedTitle NOTIFY contentChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY contentChanged)
    // The screen that opened the sheet: its scope saves, its window shows the confirmation.
    Q_PROPERTY(QQuickItem *caller MEMBER m_caller NOTIFY setupChanged)
    // The sheet itself: its online check's toast.
    Q_PROPERTY(QQuickItem *sheet MEMBER m_sheet NOTIFY setupChanged)
    // "form", "saving" or "refining".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY phaseChanged)
public:
    explicit SaveNoteSheetState(QObject *parent = nullptr);

    QString content() const { return m_content; }
    void setContent(const QString &content);
    QString proposedTitle() const;
    QString preview() const;
    QString phase() const;
    QString errorText() const { return m_error; }

    Q_INVOKABLE void save(const QString &title, bool refine);

    // For tests: the save that runs instead of the real one.
    using Saver = std::function<QCoro::Task<SavedChatNote>(QPointer<ProviderScope>, QString, QString, bool)>;
    void setSaverForTesting(Saver saver) { m_saver = std::move(saver); }

signals:
    void contentChanged();
    void setupChanged();
    void phaseChanged();
    void closeRequested();

private:
    enum class Phase { form, saving, refining };
    QCoro::Task<> run(QString title, bool refine);
    void setPhase(Phase phase, QString error);
    void confirm(const SavedChatNote &saved);

    QString m_content;
    QPointer<QQuickItem> m_caller;
    QPointer<QQuickItem> m_sheet;
    Phase m_phase = Phase::form;
    QString m_error;
    Saver m_saver;
};

// The bar on the caller's screen after a save: "Saved as note" or "Refined & saved as note", with "Open" (which
// pushes the note's page) only when the id is known; without it the bar goes by itself.
void confirmSavedChatNote(QQuickItem *caller, const SavedChatNote &saved);

} // namespace corvella
