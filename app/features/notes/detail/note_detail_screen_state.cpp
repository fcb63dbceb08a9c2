/*
 * Decides what a note's page shows and when it may be left. Changes in the notes list lead to
 * refresh, which picks the view and the note, starting a recovery fetch when the list lacks the
 * id. The shown note, the view's inputs, the local recording, the inline edit and the live
 * transcription then meet in recompute, which signals only when the resulting conditions differ.
 * The id may be set before or after start, as both paths end in followNote and refresh. Work that
 * waits guards itself with weak pointers, and the recovery also with a generation number.
 */
#include "features/notes/detail/note_detail_screen_state.h"

#include "core/errors/error_helpers.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "core/network/connectivity_providers.h"
#include "core/note_audio_sheets/recording_tips_opener.h"
#include "core/network/connectivity_state.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "domain/audio/store/local_audio_providers.h"
#include "features/notes/detail/note_body_parts.h"
#include "features/notes/detail/note_chip_texts.h"
#include "features/notes/detail/note_detail_row.h"
#include "features/notes/detail/note_detail_seams.h"
#include "domain/notes/models/note_export.h"
#include "domain/notes/presentation/note_live_status.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/profile/staff/staff_status.h"
#include "logging/log.h"

#include <QTimer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("notes");

QString sectionName(int section)
{
    // These words are the values sent with the section event, not text for the reader.
    return section == NoteDetailScreenState::Transcript ? QStringLiteral("transcript") : QStringLiteral("summary");
}

} // namespace

// The note's own family members the page watches, replaced when the note id changes.
class NoteDetailWatches
{
public:
    ProviderWatch<LocalAudioEntryRead> localAudio;
    ProviderWatch<NoteInlineEditNotifier> inlineEdit;
    QList<QMetaObject::Connection> connections;

    // The watched objects can outlive this holder, so the connections are cut by hand; otherwise
    // the former note's signals would still reach the page after an id change.
    ~NoteDetailWatches()
    {
        for (const auto &connection : std::as_const(connections))
            QObject::disconnect(connection);
    }
};

const QString NoteDetailScreenState::kTabletopHintKey = QStringLiteral("tabletop_hint_shown_count");

NoteDetailScreenState::NoteDetailScreenState(QObject *parent)
    : QObject(parent)
{
    // Whether the page may be left depends on both flags, so a view can listen to one signal. A
    // change of the inline edit sends the same signal from followNote.
    connect(this, &NoteDetailScreenState::editingChanged, this, &NoteDetailScreenState::leaveStateChanged);
    connect(this, &NoteDetailScreenState::savingEditChanged, this, &NoteDetailScreenState::leaveStateChanged);
}

NoteDetailScreenState::NoteDetailScreenState(ProviderScope &scope, QObject *parent)
    : NoteDetailScreenState(parent)
{
    m_scope = &scope;
}

NoteDetailScreenState::~NoteDetailScreenState()
{
    // The watches go first, so none of their signals can reach a half-destroyed page.
    m_watches.reset();
    if (m_retained && m_notes)
        m_notes->release(m_noteId);
    // After the views are gone, and only while the id is still this page's: a page opened meanwhile keeps
    // its own.
    if (m_activeNote) {
        // Copies, because the page no longer exists when the timer fires. With the notifier as the
        // timer's context, the call is dropped if the notifier dies first.
        QPointer<ActiveNoteIdNotifier> active = m_activeNote;
        const QString id = m_noteId;
        QTimer::singleShot(0, active.data(), [active, id] {
            if (active)
                active->closeIfActive(id);
        });
    }
}

void NoteDetailScreenState::componentComplete()
{
    // A scope handed to the constructor wins over the one found through the object tree.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    start();
}

void NoteDetailScreenState::start()
{
    // Start can be reached both directly and from componentComplete; a second attach would connect
    // each signal twice.
    if (m_started)
        return;
    // Set before attach, because followNote does nothing until the page counts as started.
    m_started = true;
    attach(m_scope);
}

void NoteDetailScreenState::attach(ProviderScope *scope)
{
    if (!scope) {
        logLine(kTag, QStringLiteral("a note page has no provider scope; it shows nothing"));
        return;
    }
    // The notes need the app's environment; without it (a preview, a tool) the page stays empty instead of
    // letting the failure end the process from inside the view's creation.
    NotesNotifier *notes = nullptr;
    try {
        notes = &scope->read(notesProvider);
        m_activeNote = &scope->read(activeNoteIdProvider);
        connect(&scope->read(noteDetailViewsProvider), &NoteDetailViews::changed, this, &NoteDetailScreenState::viewsChanged);
        connect(&scope->read(isStaffProvider), &StaffStatus::isStaffChanged, this, &NoteDetailScreenState::staffChanged);
        // The signal serves all notes, so others are filtered out. The id is compared when the
        // signal arrives, so no new connection is needed when the page changes its note.
        connect(&scope->read(noteLiveStatusProvider), &NoteLiveStatus::noteChanged, this, [this](const QString &id) {
            if (id == m_noteId)
                recompute();
        });
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("the notes are unavailable; the page shows nothing: ") + safeErrorText(error));
        // It may have been set before a later read threw; cleared, neither arriving nor the
        // destructor touches the active note.
        m_activeNote = nullptr;
        return;
    }
    // Set only once each read above has succeeded. While it is null, refresh returns at once and
    // the page stays as it was.
    m_notes = notes;
    connect(m_notes, &NotesNotifier::stateChanged, this, &NoteDetailScreenState::refresh);
    // The watches must exist before refresh, whose recompute reads the local recording and the
    // inline edit from them.
    followNote();
    refresh();
}

void NoteDetailScreenState::followNote()
{
    // An id set before the start is only stored; attach calls here again once there is a scope.
    if (!m_scope || !m_started || m_noteId.isEmpty())
        return;
    if (m_retained && m_notes)
        m_notes->release(m_noteId);
    m_retained = false;
    // Replacing the holder destroys the old one and with it the connections to the former note.
    m_watches = std::make_unique<NoteDetailWatches>();
    m_watches->localAudio = m_scope->watch(localAudioEntryProvider, m_noteId);
    m_watches->inlineEdit = m_scope->watch(noteInlineEditProvider, m_noteId);
    if (LocalAudioEntryRead *read = m_watches->localAudio.get())
        m_watches->connections.append(connect(read, &RevisionReadSignals::stateChanged, this, &NoteDetailScreenState::recompute));
    if (NoteInlineEditNotifier *edit = m_watches->inlineEdit.get()) {
        // An inline edit bears on three things at once: whether the page may be left, the inputs
        // the views read, and the computed conditions.
        m_watches->connections.append(connect(edit, &NoteInlineEditNotifier::changed, this, [this] {
            emit leaveStateChanged();
            emit inputsChanged();
            recompute();
        }));
    }
    if (m_notes) {
        m_notes->retain(m_noteId);
        // Remembers that one retain is owed a release, so each retain is given back once, whether
        // by an id change or by the destructor.
        m_retained = true;
    }
}

void NoteDetailScreenState::setNoteId(const QString &id)
{
    if (m_noteId == id)
        return;
    // Must run before the id is overwritten, since the release has to name the old note.
    if (m_retained && m_notes)
        m_notes->release(m_noteId);
    m_retained = false;
    m_noteId = id;
    // Otherwise refresh could fall back to the former note under the new id.
    m_lastNote.reset();
    m_recoveryStarted = m_recoveryDone = m_recoveryOffline = false;
    // A fetch still running for the old id finds a different number when it returns and leaves
    // this page's state alone.
    ++m_recoveryGeneration;
    emit noteIdChanged();
    followNote();
    refresh();
}

// Writes a setter for a yes-or-no input. The field changes before any signal, so listeners read
// the new value, and the conditions are worked out last. An equal value ends early, which also
// stops binding loops.
#define NOTE_DETAIL_SETTER(setter, field, changedSignal)                                                               \
    void NoteDetailScreenState::setter(bool value)                                                                     \
    {                                                                                                                  \
        if (field == value)                                                                                            \
            return;                                                                                                    \
        field = value;                                                                                                 \
        emit changedSignal();                                                                                          \
        emit inputsChanged();                                                                                          \
        recompute();                                                                                                   \
    }

NOTE_DETAIL_SETTER(setInPane, m_facts.inPane, inPaneChanged)
NOTE_DETAIL_SETTER(setInsideSidePage, m_facts.insideSidePage, insideSidePageChanged)
NOTE_DETAIL_SETTER(setKeyboardCovers, m_facts.keyboardCovers, keyboardCoversChanged)
NOTE_DETAIL_SETTER(setEditing, m_facts.editing, editingChanged)
NOTE_DETAIL_SETTER(setSavingEdit, m_savingEdit, savingEditChanged)
NOTE_DETAIL_SETTER(setAiColumnClosed, m_facts.aiColumnClosed, aiColumnClosedChanged)
NOTE_DETAIL_SETTER(setAiOverlayOpen, m_facts.aiOverlayOpen, aiOverlayOpenChanged)

#undef NOTE_DETAIL_SETTER

void NoteDetailScreenState::setSummarizing(bool summarizing)
{
    if (m_summarizing == summarizing)
        return;
    m_summarizing = summarizing;
    emit summarizingChanged();
    // No recompute follows, as this flag is not among the facts the conditions are built from.
    emit inputsChanged();
}

void NoteDetailScreenState::setDeleting(bool deleting)
{
    if (m_deleting == deleting)
        return;
    m_deleting = deleting;
    emit deletingChanged();
    emit inputsChanged();
    // A full refresh, not just recompute, because deleting changes which view is chosen when the
    // note is missing from the list.
    refresh();
}

void NoteDetailScreenState::setWindowWidth(double width)
{
    // qFuzzyCompare measures relative to the smaller value, so next to 0 the tiniest difference
    // would count. Adding 1 gives it a scale: 0 and 1e-13 become 1 and 1 + 1e-13, which are equal.
    if (qFuzzyCompare(m_facts.windowWidth + 1, width + 1))
        return;
    m_facts.windowWidth = width;
    emit windowWidthChanged();
    emit inputsChanged();
    recompute();
}

void NoteDetailScreenState::setAvailableWidth(double width)
{
    if (qFuzzyCompare(m_facts.availableWidth + 1, width + 1))
        return;
    m_facts.availableWidth = width;
    emit availableWidthChanged();
    emit inputsChanged();
    recompute();
}

QString NoteDetailScreenState::bodyText() const
{
    return m_shown ? NoteExport::displayedBody(*m_shown) : QString();
}

QStringList NoteDetailScreenState::bodyParts() const
{
    return noteBodyParts(bodyText());
}

bool NoteDetailScreenState::inlineDirty() const
{
    if (!m_watches)
        return false;
    const NoteInlineEditNotifier *edit = m_watches->inlineEdit.get();
    // False as well when no edit is open, so leaving or switching then needs no question.
    return edit && edit->edit() && edit->edit()->dirty;
}

bool NoteDetailScreenState::isStaff() const
{
    return m_scope && m_scope->read(isStaffProvider).isStaff();
}

void NoteDetailScreenState::setView(View view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

void NoteDetailScreenState::setScrollY(double y)
{
    if (qFuzzyCompare(m_scrollY + 1, y + 1))
        return;
    m_scrollY = y;
    emit scrollYChanged();
}

QVariantMap NoteDetailScreenState::noteRow() const
{
    return m_shown ? noteDetailRow(*m_shown) : QVariantMap();
}

void NoteDetailScreenState::show(std::optional<Note> note)
{
    // Notes never change in place: the same record means the same note.
    const bool same = (!note && !m_shown) || (note && m_shown && &note->fields() == &m_shown->fields());
    // The comparison above has to come before this move, which replaces the old note and takes
    // over the new one.
    m_shown = std::move(note);
    if (!same)
        emit noteChanged();
    // Runs for an unchanged note too, because other facts may have moved; equal conditions send no
    // signal.
    recompute();
}

// Tries the cases in a fixed order: list without a value, note listed, note being deleted,
// recovery finished, recovery under way. An unknown id in a loaded list thus shows Skeleton while
// the fetch runs, then Page if the note turns up in the list, otherwise Offline or Gone.
void NoteDetailScreenState::refresh()
{
    if (!m_notes || m_noteId.isEmpty())
        return;
    const NotesListState &state = m_notes->state();
    // A note seen before stays on screen while the list reloads or fails, unless it is being
    // deleted.
    const bool keepLast = m_lastNote && !m_deleting;
    if (!state.hasValue()) {
        if (keepLast) {
            show(m_lastNote);
            setView(View::Page);
        } else if (state.hasError()) {
            const ClassifiedError classified = classifyError(state.error);
            m_errorTransient = isTransientError(classified);
            m_errorMessage = friendlyErrorMessage(classified);
            setView(View::Error);
            // setView is silent when the error view is already up, yet the message or its kind may
            // be new, so the signal is sent here too.
            emit viewChanged();
        } else {
            setView(View::Skeleton);
        }
        return;
    }
    const std::optional<Note> found = m_notes->listedNote(m_noteId);
    if (found) {
        m_lastNote = found;
        // The note turned up while a recovery was pending or done; the new number makes a late
        // result count for nothing.
        if (m_recoveryStarted || m_recoveryDone)
            ++m_recoveryGeneration;
        // Cleared so that a later disappearance of the note starts a new recovery.
        m_recoveryStarted = m_recoveryDone = m_recoveryOffline = false;
        show(found);
        setView(View::Page);
        return;
    }
    // A missing note is expected here. Starting a recovery could fetch it and put it back into the
    // list while it is being deleted.
    if (m_deleting) {
        show(m_lastNote);
        setView(m_lastNote ? View::Page : View::Empty);
        return;
    }
    if (!m_recoveryStarted) {
        // Set before the timer fires, so further refreshes in the meantime do not queue a second
        // fetch.
        m_recoveryStarted = true;
        const quint64 generation = m_recoveryGeneration;
        // After the current change has reached every view.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_recoveryGeneration)
                recover(generation);
        });
    }
    // Comes before the fallback to the last note: once the search has ended without success, the
    // old text gives way to Offline or Gone.
    if (m_recoveryDone) {
        setView(m_recoveryOffline ? View::Offline : View::Gone);
        return;
    }
    if (m_lastNote) {
        show(m_lastNote);
        setView(View::Page);
    } else {
        setView(View::Skeleton);
    }
}

QCoro::Task<> NoteDetailScreenState::recover(quint64 generation)
{
    // The page or the scope may be destroyed during the wait, so after it both are reached only
    // through these pointers.
    QPointer<NoteDetailScreenState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    ++m_recoveryFetches;
    std::optional<Note> got;
    try {
        auto fetching = scope->read(noteRecoverySourceProvider).fetch(m_noteId);
        got = co_await std::move(fetching);
        // Done even when the page has moved to another id, as the note still belongs in the list.
        // If this makes refresh find the note, refresh raises the generation and the check below
        // ends the work.
        if (self && got && self->m_notes)
            self->m_notes->edits().insertRecovered(*got);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("recovering a note failed: ") + safeErrorText(error));
    } catch (...) {
        logLine(kTag, QStringLiteral("recovering a note failed"));
    }
    if (!self || !scope || generation != self->m_recoveryGeneration)
        co_return;
    self->m_recoveryDone = true;
    // A failed fetch and an empty answer count alike; only the connection at this moment decides
    // between Offline and Gone.
    self->m_recoveryOffline = !got && !scope->read(isOnlineProvider).isOnline();
    self->refresh();
}

// Gathers the facts anew on each call rather than patching the old conditions. Without a shown
// note the last conditions stay as they are.
void NoteDetailScreenState::recompute()
{
    if (!m_shown) {
        return;
    }
    NoteDetailFacts facts = noteFacts(*m_shown, m_facts);
    facts.transcriptSection = m_section == Transcript;
    facts.inlineEdit = false;
    if (m_watches) {
        // Counts as local audio only when the read has finished and found an entry; a read still
        // loading gives false.
        if (const LocalAudioEntryRead *read = m_watches->localAudio.get())
            facts.hasLocalAudio = read->state().hasValue() && read->state().value->has_value();
        if (const NoteInlineEditNotifier *edit = m_watches->inlineEdit.get())
            facts.inlineEdit = edit->edit().has_value();
    }
    if (m_scope) {
        // Read once, so the two facts below describe the same moment.
        const VoiceMemoTranscribeStep step = m_scope->read(noteLiveStatusProvider).transcribeState(m_noteId).step;
        facts.transcribingHere = transcriptionBusy(step);
        facts.transcriptionIdle = step == VoiceMemoTranscribeStep::idle;
    }
    NoteDetailConditions next = noteDetailConditions(facts);
    if (next == m_conditions)
        return;
    m_conditions = std::move(next);
    emit conditionsChanged();
}

void NoteDetailScreenState::applySection(Section section)
{
    if (section == m_section)
        return;
    if (m_scope) {
        // Sent before the field changes, because the event needs the old section: going from the
        // summary to the transcript logs from "summary" to "transcript". The switch does not wait
        // for the sending.
        auto sending = m_scope->read(analyticsClientProvider)
                           .logEvent(QStringLiteral("note_segment_changed"),
                                     {{QStringLiteral("from"), sectionName(m_section)}, {QStringLiteral("to"), sectionName(section)}});
        QCoro::connect(std::move(sending), this, [] { });
    }
    m_section = section;
    emit sectionChanged();
    recompute();
}

void NoteDetailScreenState::clearInlineEdit()
{
    if (m_watches) {
        if (NoteInlineEditNotifier *edit = m_watches->inlineEdit.get())
            edit->set(std::nullopt);
    }
}

void NoteDetailScreenState::selectSection(int index)
{
    // Index 0 is the summary; any other index means the transcript.
    const Section target = index == 0 ? Summary : Transcript;
    if (target == m_section)
        return;
    if (inlineDirty()) {
        // The wish is stored before the signal, since a listener may answer while the signal is
        // still being delivered.
        m_pendingDiscard = PendingDiscard::section;
        m_pendingSection = target;
        emit discardConfirmationRequested();
        return;
    }
    applySection(target);
}

// The order matters: a save in progress blocks going back, full editing is cancelled first, and a
// changed inline edit asks before it is lost. Only then does the page leave.
void NoteDetailScreenState::handleBack()
{
    if (m_savingEdit)
        return;
    if (m_facts.editing) {
        emit cancelEditingRequested();
        return;
    }
    if (inlineDirty()) {
        m_pendingDiscard = PendingDiscard::leave;
        emit discardConfirmationRequested();
        return;
    }
    leaveNote();
}

void NoteDetailScreenState::answerDiscard(bool discard)
{
    // Taken and cleared in one step, so a second answer to the same question does nothing.
    // Declining also drops the stored wish.
    const PendingDiscard pending = std::exchange(m_pendingDiscard, PendingDiscard::none);
    if (!discard || pending == PendingDiscard::none)
        return;
    clearInlineEdit();
    // Goes straight to applySection, as selectSection would check for a changed edit again.
    if (pending == PendingDiscard::section)
        applySection(m_pendingSection);
    else
        leaveNote();
}

void NoteDetailScreenState::leaveNote()
{
    emit leaveRequested();
}

void NoteDetailScreenState::retryList()
{
    if (m_notes)
        m_notes->refresh();
}

void NoteDetailScreenState::retryRecovery()
{
    // With the flags cleared, the refresh below starts a new fetch if the note is still missing;
    // the raised generation shuts out the result of an earlier one.
    m_recoveryStarted = m_recoveryDone = m_recoveryOffline = false;
    ++m_recoveryGeneration;
    refresh();
}

void NoteDetailScreenState::dismissTabletopHint()
{
    if (!m_tabletopHintVisible)
        return;
    m_tabletopHintVisible = false;
    emit tabletopHintVisibleChanged();
}

void NoteDetailScreenState::arrive(QQuickItem *context)
{
    QCoro::connect(arriveAndWait(context), this, [] { });
}

QCoro::Task<> NoteDetailScreenState::arriveAndWait(QPointer<QQuickItem> context)
{
    // Pairs with the delayed closeIfActive in the destructor.
    if (m_activeNote)
        m_activeNote->open(m_noteId);
    if (m_fresh) {
        const QString message = l10nText(QStringLiteral("Note created"), QStringLiteral("မှတ်စု ဖန်တီးပြီးပါပြီ"), "note page");
        emit noteCreatedAnnounced(message);
        // Without a context or a messenger the toast is skipped; the announcement above has
        // already gone out.
        if (SnackBarMessenger *bar = context ? SnackBarMessenger::find(context) : nullptr) {
            SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::success, message);
            entry.durationMs = 2000;
            bar->showToast(std::move(entry));
        }
    }
    if (m_lowVolume) {
        auto showing = maybeShowTabletopHint();
        co_await std::move(showing);
    }
}

QCoro::Task<> NoteDetailScreenState::maybeShowTabletopHint()
{
    QPointer<NoteDetailScreenState> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (!scope)
        co_return;
    KeychainStore &keychain = scope->read(keychainStoreProvider);
    int count = 0;
    try {
        auto reading = keychain.read(kTabletopHintKey);
        count = shownCountFrom(co_await std::move(reading));
    } catch (const std::exception &error) {
        // Unreadable: the note stays hidden rather than showing without end.
        logLine(kTag, QStringLiteral("reading the quiet-recording count failed: ") + safeErrorText(error));
        co_return;
    }
    // The stored count is how often the hint has been shown. With a limit of 3, the counts 0, 1
    // and 2 show it and store 1, 2 and 3, after which it stays away.
    if (!self || count >= kTabletopHintLimit)
        co_return;
    // Shown before the new count is saved, so a slow or failing write does not hold it back; after
    // a failed write the same count is read next time.
    self->m_tabletopHintVisible = true;
    emit self->tabletopHintVisibleChanged();
    if (!scope)
        co_return;
    try {
        // Reads the store from the scope again after the check above, as the earlier reference may
        // not have outlived the wait.
        auto writing = scope->read(keychainStoreProvider).write(kTabletopHintKey, QString::number(count + 1));
        co_await std::move(writing);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("saving the quiet-recording count failed: ") + safeErrorText(error));
    }
}

void NoteDetailScreenState::retryTranscription(QQuickItem *context)
{
    if (!AppToast::requireOnline(context))
        return;
    QCoro::connect(retryTranscriptionAndWait(), this, [] { });
}

QCoro::Task<> NoteDetailScreenState::retryTranscriptionAndWait()
{
    if (!m_scope || !m_shown)
        co_return;
    try {
        auto running = m_scope->read(voiceMemoTranscriberProvider).transcribeNow(*m_shown);
        // No member is used after this wait, because the page may have been closed meanwhile; a
        // failure only goes to the log.
        co_await std::move(running);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("transcribing again failed: ") + safeErrorText(error));
    }
}

void NoteDetailScreenState::openMoveSheet(QQuickItem *context)
{
    if (m_scope && !m_noteId.isEmpty())
        m_scope->read(noteFolderMoverProvider).openMoveSheet(context, m_noteId);
}

void NoteDetailScreenState::showRecordingTips(QQuickItem *context)
{
    if (m_scope)
        m_scope->read(recordingTipsOpenerProvider).show(context);
}

bool NoteDetailScreenState::runPageAction(const QString &id, QQuickItem *context)
{
    // Without a scope no action can run, and the answer is false.
    return m_scope && m_scope->read(notePageActionsProvider).run(id, context, this);
}

QString NoteDetailScreenState::viewComponent(const QString &slot) const
{
    return m_scope ? m_scope->read(noteDetailViewsProvider).component(slot) : QString();
}

void NoteDetailScreenState::toggleAi()
{
    // The column's part opens or closes the column; views that follow the toggle hear the signal.
    runPageAction(QStringLiteral("askAi"), nullptr);
    // Sent whatever the action above answered, since its result is not looked at.
    emit toggleAiRequested();
}

} // namespace corvella
