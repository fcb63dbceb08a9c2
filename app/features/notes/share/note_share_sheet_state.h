#pragma once

// The share sheet's logic: the note read live from the list of notes (the sheet closes when it leaves the
// list), whether it is shared, the first-use hint, the busy guard against double taps, and the actions. On
// this desktop there is no system share sheet: sharing a link or a text puts it on the clipboard and says so.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

class NoteShareSheetState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    // Whether the list holds the note; the view shows nothing without it.
    Q_PROPERTY(bool present READ present NOTIFY noteChanged)
    Q_PROPERTY(QVariant note READ noteValue NOTIFY noteChanged)
    Q_PROPERTY(bool shared READ shared NOTIFY noteChanged)
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY hintVisibleChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canShareMinutes READ canShareMinutes NOTIFY noteChanged)
    Q_PROPERTY(QString primarySubtitle READ primarySubtitle NOTIFY primarySubtitleChanged)

public:
    static const QString kHintDismissedKey;

    // Whether the app may reach the server now; shows the offline toast over the context when it may not.
    using RequireOnline = std::function<bool(QQuickItem *context)>;

    explicit NoteShareSheetState(QObject *parent = nullptr);
    ~NoteShareSheetState() override;

    // Starts following the list of notes and reads the hint flag. Views attach the scope of their item.
    Q_INVOKABLE void attachTo(QQuickItem *item);
    void attach(ProviderScope *scope);
    void setRequireOnline(RequireOnline requireOnline) { m_requireOnline = std::move(requireOnline); }

    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &id);
    bool present() const { return m_note.has_value(); }
    QVariant noteValue() const;
    // The note as a value of its own: what scripts read from `note` reads this state again, so a note handed
    // on past the sheet's end is taken from here.
    Q_INVOKABLE QVariant noteCopy() const { return noteValue(); }
    const std::optional<Note> &note() const { return m_note; }
    bool shared() const { return m_note && m_note->shareToken(); }
    bool hintVisible() const { return m_hintVisible; }
    bool busy() const { return m_busy; }
    bool canShareMinutes() const;
    QString primarySubtitle() const;

    // "Share link" and "Copy link": the link (made first when the note has none) goes to the clipboard.
    Q_INVOKABLE void shareLink(QQuickItem *context);
    Q_INVOKABLE void copyLink(QQuickItem *context);
    // "Copy text" and "Share as text": the note's shareable text goes to the clipboard.
    Q_INVOKABLE void copyText();
    Q_INVOKABLE void shareAsText();
    // "Stop sharing", once the user confirmed.
    Q_INVOKABLE void stopSharing(QQuickItem *context);
    Q_INVOKABLE void dismissHint();

    // The same operations, for callers that wait for them.
    QCoro::Task<> copyLinkTask(QPointer<QQuickItem> context);
    QCoro::Task<> stopSharingTask(QPointer<QQuickItem> context);

signals:
    void noteIdChanged();
    // The note as the list holds it, and what follows from it.
    void noteChanged();
    void primarySubtitleChanged();
    void hintVisibleChanged();
    void busyChanged();
    // The sheet closes itself: its note left the list, or an action finished.
    void closeRequested();
    // A message for the page once the sheet is closed (kind "success") or over the open sheet ("error").
    void message(const QString &kind, const QString &text);

private:
    void readNote();
    QCoro::Task<> readHint();
    void copyTextWithMessage();
    void setBusy(bool busy);

    QPointer<ProviderScope> m_scope;
    RequireOnline m_requireOnline;
    QString m_noteId;
    std::optional<Note> m_note;
    bool m_hintVisible = false;
    bool m_busy = false;
    bool m_closed = false;
};

} // namespace corvella
