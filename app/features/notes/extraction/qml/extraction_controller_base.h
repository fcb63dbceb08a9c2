#pragma once

// What the extracted sections' controllers share: the note they show and its newest copy, the one line of the
// note open for editing, the regeneration flag, the window's messenger for toasts and undo offers, and what
// follows a corrected word (the vocabulary and the offer to fix it across the note). Dialogs and sheets are the
// view's: the controller asks for them through signals and waits for the answer.

#include "core/l10n/app_localizations.h"
#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "domain/notes/summary_edits/term_substitution.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class NoteInlineEditNotifier;
class SnackBarMessenger;

class ExtractionControllerBase : public ScopeAttachedObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY changed)
    // Changing it builds the texts again in the view's language.
    Q_PROPERTY(QString languageCode MEMBER m_languageCode WRITE setLanguageCode NOTIFY changed)
    // The item whose window shows the messages.
    Q_PROPERTY(QQuickItem *view MEMBER m_view NOTIFY changed)
    Q_PROPERTY(QString openKey READ openKey NOTIFY changed)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY changed)

public:
    explicit ExtractionControllerBase(QObject *parent = nullptr);
    ~ExtractionControllerBase() override;

    // For tests that build the controller outside a QML engine.
    void attach(ProviderScope *scope);

    QVariant note() const;
    void setNote(const QVariant &note);
    void setLanguageCode(const QString &code);
    QString openKey() const;
    bool regenerating() const;

    // Opens the line's editor, asking first when another line holds an unsaved change.
    Q_INVOKABLE void openEdit(const QString &key);
    Q_INVOKABLE void markDirty(const QString &key, bool dirty);
    Q_INVOKABLE void closeEdit(const QString &key);
    // The answer to confirmDiscardRequested: true to throw the change away.
    Q_INVOKABLE void answerDiscard(bool discard);
    // The sheet asked for has closed.
    Q_INVOKABLE void sheetClosed();

signals:
    void changed();
    void confirmDiscardRequested();
    void discardAnswered();
    // The answer to a line's "Done": saved closes its editor.
    void saveFinished(const QString &key, bool saved);
    void fixEverywhereRequested(const QString &noteId, const QString &from, const QString &to);
    void sheetDone();

protected:
    virtual void rebuild() { }
    QPointer<ProviderScope> scope() const { return m_scope; }
    QQuickItem *view() const { return m_view; }
    const std::optional<Note> &shownNote() const { return m_note; }
    // The note as the loaded list has it now; the note the view was given when the list lacks it.
    Note latestNote() const;
    const AppLocalizations &l10n() const;
    QPointer<SnackBarMessenger> messenger() const;
    void toast(const QPointer<SnackBarMessenger> &messenger, bool success, const QString &message) const;
    // Waits for the sheet the view opens on a signal emitted by ask.
    QCoro::Task<bool> waitForSheet(std::function<void()> ask);
    // Remembers the new spelling; the capture's id, none when nothing was captured.
    QCoro::Task<std::optional<QString>> captureTerm(TermPair substitution, QString noteId);
    // Offers to fix the word across the note when online and the old word is in its transcript; completes
    // when the offer is over.
    QCoro::Task<> offerPropagation(Note note, TermPair substitution);
    // The undo offer of a captured spelling.
    void showCaptureUndo(const QPointer<SnackBarMessenger> &messenger, const QString &term, const QString &subtitle,
                         const QString &captureId) const;
    void track(const QString &event, const QVariantMap &properties) const;

    // A per-note state the sections follow: watched for the shown note, its changes passed on as changed().
    template<class T>
    struct NoteFollow
    {
        QString noteId;
        ProviderWatch<T> watch;
        QMetaObject::Connection connection;
        T *get() const { return watch.get(); }
    };
    // Watches the family's member of the shown note when the note changed. Without it (a view shown on its
    // own, with no backend client), follow stays empty and the failure is logged under what.
    template<class T>
    void follow(NoteFollow<T> &state, const ProviderFamily<T, QString> &family, const QString &what)
    {
        const QString noteId = m_note ? m_note->id() : QString();
        if (noteId == state.noteId || !m_scope)
            return;
        state.noteId = noteId;
        QObject::disconnect(state.connection);
        state.watch = {};
        if (noteId.isEmpty())
            return;
        try {
            state.watch = m_scope->watch(family, noteId);
            state.connection = connect(state.watch.get(), &T::changed, this, &ExtractionControllerBase::changed);
        } catch (...) {
            logUnavailable(what);
        }
    }

    // One write of a line through the overview edits, on the note as the list holds it now; its editor
    // hears through saveFinished whether it may close. A failure or a line that is gone is said in a toast
    // (the editor then keeps the text) and gives none; so does a controller gone meanwhile.
    using LineWrite = std::function<QCoro::Task<SummaryEditOutcome>(SummaryEditService &, Note)>;
    QCoro::Task<std::optional<SummaryEditOutcome>> saveLine(QString key, QPointer<SnackBarMessenger> messenger,
                                                            LineWrite write);
    // "Summary updated" and the text for a line the summary no longer has.
    QString summaryUpdated() const;
    QString lineGone() const;

    void attachTo(ProviderScope &scope) override;

private:
    void logUnavailable(const QString &what) const;
    QCoro::Task<> openTask(QString key);
    void watchNote();

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    QPointer<QQuickItem> m_view;
    bool m_lastDiscardAnswer = false;
    struct Watches;
    std::unique_ptr<Watches> m_watches;
};

} // namespace corvella
