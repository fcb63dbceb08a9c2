/*
 * Keeps one card's face in step with the stored note, its local recording, its folder, its live
 * save and transcription states and the set of unsynced notes. The sources all end in refresh(),
 * which gathers a snapshot, computes a face from it and announces the face only when it differs.
 * attach() connects the app-wide sources once a scope is known, while follow() swaps the watches
 * that belong to one note or folder. Gestures leave as signals for the owner to act on, some of
 * them only after the actions menu has been awaited.
 */
#include "features/notes/widgets/note_card_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/folders/models/folder.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/presentation/note_card_actions.h"
#include "domain/notes/presentation/note_live_status.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "logging/log.h"

#include <QTimer>

#include <qcoro/qcorotask.h>

namespace corvella {

// The header only forward declares this holder, so the provider's types stay out of it. Kept
// behind a unique_ptr, the watch can be dropped with reset().
class LocalAudioEntryReadHolder
{
public:
    ProviderWatch<LocalAudioEntryRead> watch;
};

NoteCardModel::NoteCardModel(QObject *parent)
    : QObject(parent)
{
    // The face holds texts looked up for the current locale, so a locale change has to build it
    // again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteCardModel::refresh);
}

// Sets m_scope straight away, so a later componentComplete() finds it and does not connect
// everything a second time.
NoteCardModel::NoteCardModel(ProviderScope &scope, QObject *parent)
    : NoteCardModel(parent)
{
    attach(&scope);
}

// Defined here because the unique_ptr's deleter needs the complete LocalAudioEntryReadHolder.
NoteCardModel::~NoteCardModel() = default;

void NoteCardModel::componentComplete()
{
    // A note set from QML before this point was only stored and painted, as follow() starts no
    // watches without a scope; attach() catches up by calling it again.
    if (!m_scope)
        attach(ProviderScope::of(this));
}

void NoteCardModel::attach(ProviderScope *scope)
{
    if (!scope) {
        logLine(QStringLiteral("notes"), QStringLiteral("a note card has no provider scope; it shows the stored note only"));
        refresh();
        return;
    }
    m_scope = scope;
    // Any change of the pending set repaints every card, as the set is one value; the live status is per note.
    connect(&scope->read(pendingSyncIdsProvider), &PendingSyncIdsNotifier::changed, this, &NoteCardModel::refresh);
    // The signal is sent for whichever note changed, so the id is compared with the note held now,
    // not the one held when connecting.
    connect(&scope->read(noteLiveStatusProvider), &NoteLiveStatus::noteChanged, this, [this](const QString &noteId) {
        if (noteId == m_note.id())
            refresh();
    });
    follow();
}

void NoteCardModel::setNoteValue(const QVariant &value)
{
    setNote(value.value<Note>());
}

// Does not compare with the old note: each call emits noteChanged and repaints, while follow()
// renews the watches only where the id or the folder differs.
void NoteCardModel::setNote(const Note &note)
{
    m_note = note;
    emit noteChanged();
    follow();
}

void NoteCardModel::setSelecting(bool selecting)
{
    if (m_selecting == selecting)
        return;
    // No refresh() here, unlike setHideFolder(): gather() does not read the selection mode, which
    // only changes what gestures do.
    m_selecting = selecting;
    emit selectingChanged();
}

void NoteCardModel::setHideFolder(bool hide)
{
    if (m_hideFolder == hide)
        return;
    m_hideFolder = hide;
    emit hideFolderChanged();
    refresh();
}

// Watches the local recording and the folder of the note shown, and lets go of the previous note's.
void NoteCardModel::follow()
{
    if (!m_scope) {
        refresh();
        return;
    }
    // An edit that keeps the id keeps the watch. With an empty id no holder is made, so the branch
    // is entered again on the next call and again ends without one.
    if (m_note.id() != m_followedId || !m_localEntry) {
        m_followedId = m_note.id();
        m_localEntry.reset();
        if (!m_followedId.isEmpty()) {
            m_localEntry = std::make_unique<LocalAudioEntryReadHolder>();
            m_localEntry->watch = m_scope->watch(localAudioEntryProvider, m_followedId);
            if (LocalAudioEntryRead *read = m_localEntry->watch.get())
                connect(read, &RevisionReadSignals::stateChanged, this, &NoteCardModel::refresh);
        }
    }
    if (m_note.folderId() != m_followedFolderId) {
        m_followedFolderId = m_note.folderId();
        // Has to come before release(), since the old notifier is reached through the watch. A
        // notifier that outlives the watch would otherwise go on repainting this card for a folder
        // it no longer shows.
        if (FolderByIdNotifier *old = m_folder.get())
            disconnect(old, nullptr, this, nullptr);
        m_folder.release();
        // An absent folder id and an empty one both leave the card without a folder watch.
        if (m_followedFolderId && !m_followedFolderId->isEmpty()) {
            m_folder = m_scope->watch(folderByIdProvider, *m_followedFolderId);
            if (FolderByIdNotifier *folder = m_folder.get())
                connect(folder, &FolderByIdNotifier::folderChanged, this, &NoteCardModel::refresh);
        }
    }
    // Runs even when both watches stayed, because the note's own content may have changed.
    refresh();
}

// Takes a fresh snapshot on each call and caches nothing. Without a scope only the note and the
// hideFolder flag are filled in, and the rest keeps its defaults.
NoteCardFaceInputs NoteCardModel::gather() const
{
    NoteCardFaceInputs inputs;
    inputs.card.note = m_note;
    inputs.hideFolder = m_hideFolder;
    if (!m_scope)
        return inputs;
    if (m_localEntry) {
        if (LocalAudioEntryRead *read = m_localEntry->watch.get()) {
            const auto &state = read->state();
            // Two layers: the first says that the read has a value, the second that this value is
            // a recording. If either is missing, localEntry stays unset.
            if (state.hasValue() && state.value->has_value()) {
                const LocalAudioEntry &entry = **state.value;
                inputs.card.localEntry = NoteLocalAudio{entry.durationSeconds, entry.transcriptStatus};
            }
        }
    }
    const NoteLiveStatus &live = m_scope->read(noteLiveStatusProvider);
    inputs.card.save = live.saveState(m_note.id());
    inputs.card.transcribe = live.transcribeState(m_note.id());
    inputs.card.todo = live.todoProgress(m_note.id());
    inputs.unsynced = m_scope->read(pendingSyncIdsProvider).contains(m_note.id());
    if (FolderByIdNotifier *folder = m_folder.get()) {
        if (const auto &found = folder->folder())
            inputs.folder = NoteCardFolder{found->name(), found->icon(), found->color()};
    }
    return inputs;
}

void NoteCardModel::refresh()
{
    const NoteCardFaceInputs inputs = gather();
    NoteCardFace face = noteCardFace(l10nForCurrentLocale(), inputs);
    // Many signals lead here, and most need not alter this card; the comparison keeps views from
    // reading an equal face again.
    if (!(face == m_face)) {
        m_face = std::move(face);
        emit faceChanged();
    }
    // Asked after the current frame, on every refresh while it holds; the transcription decides whether
    // there is a job to follow.
    if (m_scope && shouldAttachOrphanJob(inputs.card)) {
        // The id is copied, as the card may show another note by the time the timer fires. Passing
        // this as context cancels the call if the model is destroyed first, and the scope is
        // checked again inside.
        QTimer::singleShot(0, this, [this, id = m_note.id()] {
            if (m_scope)
                m_scope->read(noteLiveStatusProvider).attachIfOrphanJobExists(id);
        });
    }
}

void NoteCardModel::tap()
{
    if (m_selecting)
        emit selectionToggleRequested();
    else
        emit openRequested();
}

void NoteCardModel::openActions(QObject *context)
{
    if (m_selecting)
        return;
    // No position, so runActions() takes the openActions path rather than the menu at a point.
    QCoro::connect(runActions(context, std::nullopt), this, [] {});
}

void NoteCardModel::secondaryClick(QObject *context, QPointF position)
{
    if (m_selecting)
        return;
    QCoro::connect(runActions(context, position), this, [] {});
}

// Waits for the user's choice and turns select and open into signals; other results send nothing
// from here. An exception is logged and ends the run without a signal.
QCoro::Task<> NoteCardModel::runActions(QPointer<QObject> context, std::optional<QPointF> position)
{
    // Taken before the first suspension: the card can be destroyed while the menu is open, so
    // after the co_await members are reached only through this pointer.
    QPointer<NoteCardModel> self(this);
    if (!m_scope)
        co_return;
    NoteCardActions &actions = m_scope->read(noteCardActionsProvider);
    NoteCardAction action = NoteCardAction::none;
    try {
        auto task = position ? actions.showMenuAt(context, m_note, *position) : actions.openActions(context, m_note);
        action = co_await std::move(task);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("notes"), QStringLiteral("note actions failed: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (self && action == NoteCardAction::select)
        emit self->startSelectionRequested();
    if (self && action == NoteCardAction::open)
        emit self->openRequested();
}

} // namespace corvella
