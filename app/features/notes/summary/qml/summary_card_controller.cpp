/*
 * Backs the QML summary card for one note in one provider scope. Its properties are worked out
 * from the note, the watched editor and history notifiers and the scope's regeneration flags;
 * refresh compares them with the last values and signals the groups that moved. Longer actions run
 * as coroutines that may outlast the card, so they keep guarded pointers to check after a wait.
 * Questions and sheets go to QML as signals, and the answers come back as separate calls. Until a
 * scope is attached, the card shows only what the note itself tells.
 */
#include "features/notes/summary/qml/summary_card_controller.h"

#include "coro/next_emission.h"
#include "core/api/notes_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "domain/note_maps/note_maps.h"
#include "features/notes/extraction/note_chat_openers.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "features/notes/providers/note_suggestions_provider.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summary/inline_line_edit.h"
#include "features/notes/summary/summary_card_seams.h"
#include "features/notes/summary/summary_length_choice.h"
#include "features/notes/summary/summary_regenerator.h"
#include "features/notes/summary/summary_texts.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "domain/notes/summary_edits/note_todo_mirror.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/overview_has_versions_notifier.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "logging/log.h"
#include "preferences/preferences.h"

namespace corvella {

namespace {

// Waits for the map to close; a question asked about one of its items resumes the chat that asked it before or
// starts one, while the card that opened the map is still there.
QCoro::Task<> askFromMap(QPointer<ProviderScope> scope, QPointer<QObject> context, Note note)
{
    // Reads the scope unchecked: the caller has just checked it, and the coroutine runs within
    // that call up to its first wait.
    QCoro::Task<std::optional<QString>> closing = scope->read(noteMapsProvider).open(note);
    const std::optional<QString> question = co_await std::move(closing);
    if (!question || !scope || !context)
        co_return;
    QCoro::Task<> asking = askAboutNoteOrResume(scope, context, note, *question);
    co_await std::move(asking);
}

const QString kTag = QStringLiteral("SummaryCard");

} // namespace

// The stored flag is found by this exact text; under another key, people who put the hint away
// would see it again.
const QString SummaryCardController::kHintSeenKey = QStringLiteral("summary_edit_hint_seen_v1");

// The subscriptions for the card's current note. The connections are kept beside the watches so
// that they can be cut before a watch is released.
struct SummaryCardController::Watches
{
    ProviderWatch<NoteInlineEditNotifier> edits;
    ProviderWatch<OverviewHasVersionsNotifier> history;
    QMetaObject::Connection editsChanged;
    QMetaObject::Connection historyChanged;
};

SummaryCardController::SummaryCardController(QObject *parent)
    : ScopeAttachedObject(parent)
    , m_watches(std::make_unique<Watches>())
{ }

SummaryCardController::~SummaryCardController()
{
    // Cut before the members are destroyed, so that a notifier signalling during the teardown
    // cannot call refresh on a card that is partly gone.
    QObject::disconnect(m_watches->editsChanged);
    QObject::disconnect(m_watches->historyChanged);
}

namespace {

// The notes API, the notes list, the note's suggestions, to-dos, versions and line editors in the card's scope,
// while it is there.
class CardRegenerationCalls final : public SummaryRegenerationCalls
{
public:
    explicit CardRegenerationCalls(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    QCoro::Task<bool> regenerate(QString noteId, std::optional<QString> language) override
    {
        return regenerateIn(m_scope, std::move(noteId), std::move(language));
    }
    QCoro::Task<> afterUpdate(QString noteId) override { return afterUpdateIn(m_scope, std::move(noteId)); }
    void closeEditors(QString noteId) override
    {
        // Asked first, so that nothing is read for a note whose line editor is not in the scope.
        if (m_scope && m_scope->exists(noteInlineEditProvider, noteId))
            m_scope->read(noteInlineEditProvider, noteId).set(std::nullopt);
    }

private:
    // Coroutines of their own: a run goes on after its card, and may outlive the scope it reads.
    static QCoro::Task<bool> regenerateIn(QPointer<ProviderScope> guarded, QString noteId, std::optional<QString> language)
    {
        // Answers false without asking the server; the run gets this as an ordinary result, not as
        // an error.
        if (!guarded)
            co_return false;
        QCoro::Task<bool> asking = guarded->read(notesApiProvider).regenerateOverview(noteId, language);
        co_return co_await std::move(asking);
    }
    static QCoro::Task<> afterUpdateIn(QPointer<ProviderScope> guarded, QString noteId)
    {
        if (!guarded)
            co_return;
        // The note is refreshed before the data that hangs on it is dropped. If the refresh
        // throws, the suggestions, the to-do mirror and the versions are left as they were.
        QCoro::Task<> refreshing = guarded->read(notesProvider).edits().refreshOne(noteId);
        co_await std::move(refreshing);
        if (!guarded)
            co_return;
        forgetNoteSuggestions(noteId);
        guarded->read(noteTodoMirrorProvider).invalidate(noteId);
        if (guarded->exists(overviewHasVersionsProvider, noteId))
            guarded->read(overviewHasVersionsProvider, noteId).reload();
    }

    QPointer<ProviderScope> m_scope;
};

} // namespace

void SummaryCardController::attachTo(ProviderScope &scope)
{
    attach(&scope);
}

void SummaryCardController::attach(ProviderScope *scope)
{
    // While a scope is set, a further attach is ignored, so the connection below is not made
    // twice.
    if (!scope || m_scope)
        return;
    m_scope = scope;
    SummaryRegenerations &flags = scope->read(summaryRegeneratingProvider);
    // The flags cover all notes of the scope, so signals about other notes are passed over.
    connect(&flags, &SummaryRegenerations::changed, this, [this](const QString &noteId) {
        if (m_note && m_note->id() == noteId)
            refresh();
    });
    m_regenerator = std::make_shared<SummaryRegenerator>(&flags, std::make_shared<CardRegenerationCalls>(scope));
    // Read before watchNote, whose closing refresh publishes the hint along with the rest. A note
    // set before the scope arrived gets its watches only now.
    readHint();
    watchNote();
}

void SummaryCardController::readHint()
{
    try {
        // A flag that was never stored counts as not seen, so the hint shows.
        m_hintSeen = m_scope->read(preferencesProvider).getBool(kHintSeenKey).value_or(false);
    } catch (...) {
        // No hint rather than one that cannot be put away.
        m_hintSeen = true;
    }
}

void SummaryCardController::watchNote()
{
    // The old note's connections and watches go first, so its changes no longer refresh this card.
    // With no note or no scope, this clearing is all that happens before the refresh.
    QObject::disconnect(m_watches->editsChanged);
    QObject::disconnect(m_watches->historyChanged);
    m_watches->edits = {};
    m_watches->history = {};
    if (m_scope && m_note) {
        m_watches->edits = m_scope->watch(noteInlineEditProvider, m_note->id());
        m_watches->editsChanged = connect(m_watches->edits.get(), &NoteInlineEditNotifier::changed, this,
                                          &SummaryCardController::refresh);
        // Without a backend client (a view shown on its own) the card simply offers no history.
        try {
            m_watches->history = m_scope->watch(overviewHasVersionsProvider, m_note->id());
            m_watches->historyChanged = connect(m_watches->history.get(), &OverviewHasVersionsNotifier::changed, this,
                                                &SummaryCardController::refresh);
        } catch (...) {
            logLine(kTag, QStringLiteral("history unavailable: ") + safeErrorText(std::current_exception()));
        }
    }
    // Runs in every case, so a card that lost its note also signals that its values went back to
    // empty.
    refresh();
}

// Each computed property has to be listed in its group here, or it would change without QML
// hearing of it. Whatever can alter one, such as a new note, language, edit or running flag, ends
// in this call.
void SummaryCardController::refresh()
{
    if (m_summary.changedTo({hasSummary(), summaryText(), edited()}))
        emit summaryChanged();
    if (m_translation.changedTo({isTranslated(), translatedText()}))
        emit translationChanged();
    if (m_regenerating.changedTo({regenerating()}))
        emit regeneratingChanged();
    if (m_editing.changedTo({editing(), showHint()}))
        emit editingChanged();
    if (m_hasHistory.changedTo({hasHistory()}))
        emit hasHistoryChanged();
    if (m_offers.changedTo({canShareMinutes(), hasMap(), aiActivityComponent()}))
        emit offersChanged();
}

QVariant SummaryCardController::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void SummaryCardController::setNote(const QVariant &note)
{
    std::optional<Note> next = noteFromVariant(note);
    // The watches are tied to the note's id, so a newer copy of the same note keeps them and needs
    // only a refresh. Another id, or no note at all, renews them.
    const bool sameNote = next && m_note && next->id() == m_note->id();
    m_note = std::move(next);
    emit noteChanged();
    if (sameNote)
        refresh();
    else
        watchNote();
}

void SummaryCardController::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    emit languageCodeChanged();
    // The translated label is worded in this language, so it may have changed.
    refresh();
}

bool SummaryCardController::hasSummary() const
{
    return !summaryText().isEmpty();
}

QString SummaryCardController::summaryText() const
{
    // Trimmed, so a summary of nothing but spaces counts as none in hasSummary.
    return m_note ? m_note->summary().value_or(QString()).trimmed() : QString();
}

bool SummaryCardController::isTranslated() const
{
    const std::optional<QString> language = m_note ? m_note->summaryLanguage() : std::nullopt;
    // No language, an empty one and "ORIGINAL" all mean not translated; "en" would mean
    // translated. The comparison is case-sensitive.
    return language && !language->isEmpty() && *language != QLatin1String("ORIGINAL");
}

QString SummaryCardController::translatedText() const
{
    if (!isTranslated())
        return QString();
    // The note and its language can be dereferenced here because isTranslated is true only when
    // both are present.
    return summary_texts::translatedTo(summary_texts::forLanguage(m_languageCode),
                                      *m_note->summaryLanguage());
}

bool SummaryCardController::regenerating() const
{
    // Asks the scope's shared flags by note id, so a run started from another card for this note
    // shows here too.
    return m_scope && m_note && m_scope->read(summaryRegeneratingProvider).isRunning(m_note->id());
}

bool SummaryCardController::editing() const
{
    NoteInlineEditNotifier *edits = m_watches->edits.get();
    // Another line of the note may be the one open, so only the summary's key counts.
    return edits && inline_line_edit::isOpen(*edits, inline_line_edit::kSummaryKey);
}

bool SummaryCardController::hasHistory() const
{
    // An edited summary offers its history at once, even when the history watch is absent or still
    // answers no.
    if (edited())
        return true;
    OverviewHasVersionsNotifier *history = m_watches->history.get();
    return history && history->value();
}

bool SummaryCardController::canShareMinutes() const
{
    return m_scope && m_note && m_scope->read(summaryCardSeamsProvider).canShareMinutes(*m_note);
}

bool SummaryCardController::hasMap() const
{
    return m_scope && m_note && m_scope->read(noteMapsProvider).noteHasMap(*m_note);
}

QString SummaryCardController::aiActivityComponent() const
{
    return m_scope ? m_scope->read(summaryCardSeamsProvider).aiActivityComponent() : QString();
}

void SummaryCardController::shareAsMinutes(QObject *context)
{
    if (m_scope && m_note)
        m_scope->read(summaryCardSeamsProvider).showMinutesPreview(context, *m_note, QStringLiteral("summary_card"));
}

// The coroutine gets its own copy of the note, so a later setNote does not change which note the
// map's question is about.
void SummaryCardController::openMap(QObject *context)
{
    // The map opens above every page, whichever view asked; a question asked on it goes to the note's chat.
    if (m_scope && m_note)
        askFromMap(m_scope, context, *m_note);
}

void SummaryCardController::dismissHint()
{
    // An unset flag is treated like false, so both go on and are stored.
    if (m_hintSeen == std::optional<bool>(true))
        return;
    // Hidden before it is stored: if there is no scope or the write fails, the hint still stays
    // away on this card.
    m_hintSeen = true;
    refresh();
    if (!m_scope)
        return;
    try {
        m_scope->read(preferencesProvider).setBool(kHintSeenKey, true);
    } catch (...) {
        logLine(kTag, QStringLiteral("hint flag not stored: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<bool> SummaryCardController::askDiscard()
{
    QPointer<SummaryCardController> self(this);
    // The wait is set up before the question goes out, because QML may answer inside its signal
    // handler and that answer would otherwise be missed.
    auto answered = nextEmission(this, &SummaryCardController::discardAnswered);
    emit confirmDiscardRequested();
    const bool emitted = co_await answered;
    // The order matters: the member is read only after self has shown that the card is still
    // there. An end without an answer counts as keeping the edit.
    co_return emitted && self && m_lastDiscardAnswer;
}

void SummaryCardController::answerDiscard(bool discard)
{
    // Stored before the signal, since the waiting askDiscard reads it when the signal resumes it.
    m_lastDiscardAnswer = discard;
    emit discardAnswered();
}

void SummaryCardController::openEditor()
{
    // The hint goes even when the opening is then refused because another line holds unsaved text.
    dismissHint();
    openEditorTask();
}

QCoro::Task<> SummaryCardController::openEditorTask()
{
    QPointer<NoteInlineEditNotifier> edits = m_watches->edits.get();
    QPointer<SummaryCardController> self(this);
    QCoro::Task<bool> opening =
        inline_line_edit::open(edits, inline_line_edit::kSummaryKey, [self]() -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            QCoro::Task<bool> asking = self->askDiscard();
            co_return co_await std::move(asking);
        });
    co_await std::move(opening);
}

void SummaryCardController::markDirty(bool dirty)
{
    // Without a note or a scope there is no watched editor, and the call does nothing.
    if (NoteInlineEditNotifier *edits = m_watches->edits.get())
        inline_line_edit::markDirty(*edits, inline_line_edit::kSummaryKey, dirty);
}

void SummaryCardController::closeEditor()
{
    if (NoteInlineEditNotifier *edits = m_watches->edits.get())
        inline_line_edit::close(*edits, inline_line_edit::kSummaryKey);
}

void SummaryCardController::saveSummary(const QString &text)
{
    saveTask(text);
}

QCoro::Task<> SummaryCardController::saveTask(QString text)
{
    QPointer<SummaryCardController> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (!scope || !m_note) {
        // Answers at once, so the view is not left waiting for a save that cannot start.
        emit saveFinished(false);
        co_return;
    }
    // The newest copy of the note; the one the view was built with when the loaded list lacks it.
    Note note = *m_note;
    for (const Note &listed : scope->read(notesProvider).notes()) {
        if (listed.id() == note.id())
            note = listed;
    }
    const QString noteId = note.id();
    SummaryEditOutcome outcome;
    try {
        QCoro::Task<SummaryEditOutcome> saving = scope->read(summaryEditServiceProvider).editSummaryText(note, text);
        outcome = co_await std::move(saving);
    } catch (...) {
        // The signals belong to the card, so a failure is told only while the card exists.
        if (self) {
            emit toast(QStringLiteral("error"), friendlyErrorMessage(std::current_exception()));
            emit saveFinished(false);
        }
        co_return;
    }
    if (!self || !scope)
        co_return;
    // Reloaded whether or not the edit was applied, and only when the versions notifier is already
    // in the scope.
    if (scope->exists(overviewHasVersionsProvider, noteId))
        scope->read(overviewHasVersionsProvider, noteId).reload();
    // Sent before the vocabulary step, so the editor does not wait for the capture. An edit that
    // was not applied ends here with no toast.
    emit saveFinished(outcome.applied);
    if (!outcome.applied)
        co_return;
    const AppLocalizations &l10n = summary_texts::forLanguage(m_languageCode);
    const QString updated = l10n.text(QStringLiteral("Summary updated"), QStringLiteral("အနှစ်ချုပ် ပြင်ပြီးပါပြီ"));
    // Only an edit that comes with a substitution goes on to the vocabulary; others end with the
    // plain success toast.
    if (!outcome.substitution) {
        emit toast(QStringLiteral("success"), updated);
        co_return;
    }
    std::optional<QString> captureId;
    try {
        // The pair goes in reversed: its second part leads, and it is also the word named in the
        // message below.
        QCoro::Task<std::optional<QString>> capturing = scope->read(vocabularyCaptureProvider)
                                                            .capture(outcome.substitution->second,
                                                                     outcome.substitution->first, noteId);
        captureId = co_await std::move(capturing);
    } catch (...) {
        // The summary is already saved, so a failed capture is only logged. The id stays empty and
        // the person gets the plain success toast.
        logLine(kTag, QStringLiteral("vocabulary capture failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    if (!captureId) {
        emit toast(QStringLiteral("success"), updated);
        co_return;
    }
    // Takes the place of the success toast and carries the capture's id, which undoCapture needs
    // to take the word back.
    emit vocabularyCaptured(summary_texts::addedToVocabulary(l10n, outcome.substitution->second),
                            l10n.text(QStringLiteral("We’ll spell it this way next time"),
                                      QStringLiteral("နောက်တစ်ခါ ဒီအတိုင်း စာလုံးပေါင်းပေးပါမယ်")),
                            *captureId);
}

void SummaryCardController::undoCapture(const QString &captureId)
{
    if (!m_scope)
        return;
    QCoro::Task<> undoing = m_scope->read(vocabularyCaptureProvider).undo(captureId);
    // The wrapper owns the task through its parameter and does not use the card, so the undo can
    // finish after the card is gone. Errors raised in the task surface at the wait and are logged.
    [](QCoro::Task<> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            logLine(kTag, QStringLiteral("vocabulary undo failed: ") + safeErrorText(std::current_exception()));
        }
    }(std::move(undoing));
}

void SummaryCardController::resummarize(const QString &source, bool translate)
{
    resummarizeTask(source, translate);
}

QCoro::Task<> SummaryCardController::resummarizeTask(QString source, bool translate)
{
    QPointer<SummaryCardController> self(this);
    // While a run for this note is going, no new sheet is offered.
    if (!m_scope || !m_note || regenerating())
        co_return;
    NoteInlineEditNotifier *edits = m_watches->edits.get();
    // Checks for unsaved text in whichever line is open, not just the summary, since closeEditors
    // clears the note's open edit whatever its key.
    if (edits && edits->edit() && edits->edit()->dirty) {
        QCoro::Task<bool> asking = askDiscard();
        const bool discard = co_await std::move(asking);
        if (!discard || !self)
            co_return;
    }
    try {
        QCoro::Task<> tracking = m_scope->read(analyticsClientProvider)
                                     .logEvent(QStringLiteral("summary_length_opened"), QVariantMap{{"source", source}});
        // The sheet waits for this event to be logged, but a failure is caught here and does not
        // stop it.
        co_await std::move(tracking);
    } catch (...) {
        logLine(kTag, QStringLiteral("analytics skipped: ") + safeErrorText(std::current_exception()));
    }
    // The note may have been cleared or replaced during the waits, so it is checked again, and the
    // sheet's starting language comes from the note held now.
    if (!self || !m_note)
        co_return;
    emit lengthSheetRequested(SummaryLengthChoice::startingLanguage(translate, m_note->summaryLanguage(), m_note->summary()),
                              edited());
}

void SummaryCardController::generate(const QString &language)
{
    generateTask(language);
}

QCoro::Task<> SummaryCardController::generateTask(QString language)
{
    QPointer<SummaryCardController> self(this);
    // There is no regenerator until a scope has been attached.
    if (!m_regenerator || !m_note)
        co_return;
    // QML passes an empty string for no chosen language; it becomes none, so the request carries
    // no language instead of an empty one.
    const std::optional<QString> code = language.isEmpty() ? std::nullopt : std::optional(language);
    // The run belongs to the app, not to this card: it goes on and clears its flag if the card goes away.
    const std::shared_ptr<SummaryRegenerator> regenerator = m_regenerator;
    QCoro::Task<SummaryRegenerationOutcome> running = regenerator->generate(m_note->id(), code);
    const SummaryRegenerationOutcome outcome = co_await std::move(running);
    // The run has ended by now; without the card only its toast is left out.
    if (!self)
        co_return;
    const AppLocalizations &l10n = summary_texts::forLanguage(m_languageCode);
    switch (outcome.kind) {
    // No toast here: the run already under way brings its own result to the card that started it.
    case SummaryRegenerationOutcome::Kind::AlreadyRunning:
        break;
    case SummaryRegenerationOutcome::Kind::Cached:
        emit toast(QStringLiteral("success"),
                   l10n.text(QStringLiteral("This summary is already up to date. Tap Re-summarize again for a new version."),
                             QStringLiteral("ဒီအနှစ်ချုပ်က နောက်ဆုံးအခြေအနေအတိုင်း ရှိနေပါပြီ။ အသစ်လိုချင်ရင် ပြန်အနှစ်ချုပ်မယ်ကို ထပ်နှိပ်ပါ။")));
        break;
    case SummaryRegenerationOutcome::Kind::Updated:
        emit toast(QStringLiteral("success"), l10n.text(QStringLiteral("Summary updated"), QStringLiteral("အနှစ်ချုပ် ပြင်ပြီးပါပြီ")));
        break;
    case SummaryRegenerationOutcome::Kind::Failed:
        // The run's own error text is shown as it comes, with no rewording here.
        emit toast(QStringLiteral("error"), outcome.error);
        break;
    }
}

} // namespace corvella
