#pragma once

// What the note page asks of parts of the app that come later: the recovery of a note the list lacks, the
// move-to-folder sheet, the voice-memo transcription, the user's keep period for audio, the levels of the
// writing styles and the views other parts place on the page. Each answers "nothing" until its part
// replaces it in the provider scope.

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// A note the list lacks, from the server, else from this device's cache.
class NoteRecoverySource
{
public:
    virtual ~NoteRecoverySource();
    virtual QCoro::Task<std::optional<Note>> fetch(QString noteId) = 0;
};
extern const Provider<NoteRecoverySource> noteRecoverySourceProvider;

// Opens the move-to-folder sheet for a note.
class NoteFolderMover : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteFolderMover() override;
    virtual void openMoveSheet(QPointer<QQuickItem> context, QString noteId);
};
extern const Provider<NoteFolderMover> noteFolderMoverProvider;

// Starts the voice memo's transcription again, in the note's language and style; by default through the
// note's own transcription notifier, which the player bar and the note cards follow as well.
class VoiceMemoTranscriber : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VoiceMemoTranscriber() override;
    virtual QCoro::Task<> transcribeNow(Note note);
};
extern const Provider<VoiceMemoTranscriber> voiceMemoTranscriberProvider;

// What the page reads of the user's profile and style list.
class NoteDetailProfile : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteDetailProfile() override;
    // The user's keep period for audio in days; none while no profile is loaded or it holds none.
    virtual std::optional<int> audioRetentionDays() const;
    // The level of the writing style with this id ("HIGH", "medium"...); none when no style matches.
    virtual std::optional<QString> styleLevel(const QString &styleId) const;

signals:
    void changed();
};
extern const Provider<NoteDetailProfile> noteDetailProfileProvider;

// The views other parts place on the note page, by slot: the address of a QML component that takes the
// properties `note` (a corvella::Note) and `page` (the page's NoteDetailScreenState). A slot without a
// component stays empty. Slots: "header", "wideTitle", "wideToolbar", "editView", "importBanner",
// "summarizePanel", "summaryView", "bodyCard", "createdLine", "playerBar", "askBar", "aiColumn", "overflowMenu"
// (the three-dots button with its menu, placed by the header and the wide toolbar), and under the
// body card of a simple note "suggestionsStrip" and "aiActivity" (these take only `note`).
class NoteDetailViews : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString component(const QString &slot) const { return m_components.value(slot); }
    void setComponent(const QString &slot, const QString &address);

signals:
    void changed();

private:
    QHash<QString, QString> m_components;
};
extern const Provider<NoteDetailViews> noteDetailViewsProvider;

class NoteDetailScreenState;

// The page's actions that other parts carry out, by id: "share", "download", "summarize", "append", "editAudio",
// "askAi". Each part installs its handler at start; an id without one is logged and does nothing, so the
// page's menus work before every part is there.
class NotePageActions : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QPointer<QQuickItem> context, NoteDetailScreenState *page)>;

    using QObject::QObject;
    void setHandler(const QString &id, Handler handler);
    // Runs the handler of this id; false when no part installed one.
    bool run(const QString &id, QPointer<QQuickItem> context, NoteDetailScreenState *page) const;

private:
    QHash<QString, Handler> m_handlers;
};
extern const Provider<NotePageActions> notePageActionsProvider;

} // namespace corvella
