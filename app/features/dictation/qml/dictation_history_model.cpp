/*
 * Turns the history notifier's state and the search text into rows and texts for the page, and
 * runs the row actions against the repository, vocabulary and clipboard. The notifier's signal, a
 * new search, new sources or a locale change lead to rebuildRows(), which refills m_rows and emits
 * historyChanged so that QML reads the properties again. Actions find their entry in m_rows by id,
 * and those that have to wait continue in a coroutine holding a copy of it. No action edits the
 * rows itself: a stored change appears once the notifier reports it. Until setSources() has run,
 * the actions do nothing.
 */
#include "features/dictation/qml/dictation_history_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/handoff/dictation_transcribe.h"
#include "domain/dictation/models/dictation_history_rules.h"
#include "domain/dictation/state/dictation_history_notifier.h"
#include "domain/dictation/state/dictation_output_notifier.h"
#include "domain/notes/summary_edits/term_substitution.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "features/dictation/qml/dictation_history_texts.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "share_target/share_target.h"

namespace corvella {

namespace {

const QString kHistoryTag = QStringLiteral("DictationHistory");

// Chosen at build time; fills the %1 of the toast that ends a successful retry.
QString pasteKeys()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("⌘V");
#else
    return QStringLiteral("Ctrl+V");
#endif
}

// Shared by runRemove() and runClearAll(), so both failures read the same.
QString deleteFailedText()
{
    return l10nText(QStringLiteral("Couldn't delete. Try again."), QStringLiteral("ဖျက်လို့ မရပါ။ ထပ်ကြိုးစားပါ။"));
}

} // namespace

DictationHistoryModel::DictationHistoryModel(QObject *parent)
    : QObject(parent)
{
    // Day labels are stored in the rows as finished text, so a language change has to build them
    // again; the historyChanged that follows also refreshes countLine and emptyText.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DictationHistoryModel::rebuildRows);
}

DictationHistoryModel::~DictationHistoryModel() = default;

void DictationHistoryModel::setSources(Sources sources)
{
    // Must come before the move below, while the old notifier is still known; otherwise it would
    // go on triggering rebuilds after being replaced.
    if (m_sources.history)
        disconnect(m_sources.history, nullptr, this, nullptr);
    m_sources = std::move(sources);
    // rebuildRows() calls now() unchecked once the history has a value, so it must be filled in
    // before the connect and the rebuild.
    if (!m_sources.now)
        m_sources.now = [] { return QDateTime::currentDateTime(); };
    if (m_sources.history)
        connect(m_sources.history, &DictationHistoryNotifier::changed, this, &DictationHistoryModel::rebuildRows);
    // The switch is read from the repository only here; afterwards m_keepHistory follows
    // setKeepHistory(). Without a repository it keeps its previous value.
    if (m_sources.repository)
        m_keepHistory = m_sources.repository->keepHistory();
    emit keepHistoryChanged();
    rebuildRows();
}

void DictationHistoryModel::componentComplete()
{
    // Sources set before QML finished the component win over the scope's.
    if (m_sources.history)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    // Without a scope the model stays without sources and phase() remains "loading".
    if (!scope)
        return;
    // If a read throws, setSources() is never reached: m_sources stays as it was, and the page
    // shows "loading" rather than a half-filled model.
    try {
        // The last member, now, is left empty on purpose of setSources(), which puts the clock in
        // its place.
        setSources({&scope->read(dictationHistoryProvider), &scope->read(dictationRepositoryProvider),
                    &scope->read(vocabularyRepositoryProvider), &scope->read(shareTargetProvider), scope, {}});
    } catch (...) {
        logLine(kHistoryTag, QStringLiteral("history without its sources: ") + currentExceptionText());
    }
}

void DictationHistoryModel::rebuildRows()
{
    // While the history loads again the rows already shown stay, so nothing jumps.
    if (m_sources.history && m_sources.history->state().hasValue())
        m_rows.setEntries(filterDictations(*m_sources.history->state().value, m_search), m_sources.now());
    else
        m_rows.setEntries({}, m_sources.now ? m_sources.now() : QDateTime::currentDateTime());
    emit historyChanged();
}

// Derived on each call from the notifier's state and the filtered rows, so it is right only after
// rebuildRows() has caught up with both.
QString DictationHistoryModel::phase() const
{
    if (!m_sources.history)
        return QStringLiteral("loading");
    const auto &state = m_sources.history->state();
    // A value is tested before an error: if the state holds both, the list stays and the error is
    // not shown.
    if (!state.hasValue())
        return state.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
    // "empty" is judged on the whole history and "noMatch" on the filtered rows. With 12 entries
    // and a search that fits none, the value is not empty but rowCount() is 0, which gives
    // "noMatch".
    if (state.value->isEmpty())
        return QStringLiteral("empty");
    return m_rows.rowCount() == 0 ? QStringLiteral("noMatch") : QStringLiteral("list");
}

QString DictationHistoryModel::countLine() const
{
    if (!m_sources.history || !m_sources.history->state().hasValue())
        return {};
    return dictationHistoryCountLine(l10nForCurrentLocale(), *m_sources.history->state().value);
}

bool DictationHistoryModel::canClearAll() const
{
    // Looks at the whole history, not the filtered rows, so a search without matches does not
    // block clearing.
    return m_sources.history && m_sources.history->state().hasValue() && !m_sources.history->state().value->isEmpty();
}

QString DictationHistoryModel::emptyText() const
{
    const QString current = phase();
    if (current == u"error")
        return l10nText(QStringLiteral("Couldn't load your dictations."), QStringLiteral("အသံစာတွေကို ဖွင့်လို့ မရပါ။"));
    if (current == u"noMatch")
        return l10nText(QStringLiteral("Nothing matches “%1”"), QStringLiteral("“%1” နဲ့ ကိုက်တာ မရှိပါ")).arg(m_search);
    // Every phase other than "error" and "noMatch" falls through to this hint, "loading" and
    // "list" included.
    return l10nText(QStringLiteral("Nothing dictated yet. Hold the key in any app and speak — what you say shows up here."),
                    QStringLiteral("အသံဖြင့် မရိုက်ရသေးပါ။ ဘယ် app မှာမဆို ခလုတ်ကို ဖိပြီး ပြောပါ — ပြောတာတွေ ဒီမှာ ပေါ်လာပါမယ်။"));
}

void DictationHistoryModel::setSearch(const QString &search)
{
    // Setting the same text again neither resets the list nor emits a signal.
    if (m_search == search)
        return;
    // Stored before the rebuild, because the filter reads m_search.
    m_search = search;
    rebuildRows();
}

void DictationHistoryModel::copy(const QString &id)
{
    // The lookup covers only the rows shown; an id that the search has filtered out finds nothing
    // and the call ends silently.
    const std::optional<DictationEntry> entry = m_rows.entry(id);
    // Only a written entry's text is something the person said; for a not-heard entry the same
    // field holds a verdict code such as "silentMic".
    if (!entry || entry->kind != DictationKind::written || !m_sources.clipboard)
        return;
    m_sources.clipboard->copyToClipboard(entry->text);
    emit toast(l10nText(QStringLiteral("Copied"), QStringLiteral("ကူးယူပြီးပါပြီ")), true);
}

QString DictationHistoryModel::textOf(const QString &id) const
{
    const std::optional<DictationEntry> entry = m_rows.entry(id);
    // An unknown id gives an empty string.
    return entry ? entry->text : QString();
}

void DictationHistoryModel::edit(const QString &id, const QString &newText)
{
    const std::optional<DictationEntry> entry = m_rows.entry(id);
    // Nothing for a blank text or one that did not change at all; spaces added around it do count.
    if (!entry || newText.trimmed().isEmpty() || newText == entry->text || !m_sources.repository)
        return;
    // A QCoro task starts running at once, and dropping the task object does not cancel it, so the
    // edit carries on after this function returns.
    [[maybe_unused]] QCoro::Task<> editing = runEdit(*entry, newText);
}

// Stores the text, then looks for a corrected term to teach the vocabulary. Both parameters are
// taken by value, so they outlive any row rebuild during the waits. An edit that was stored ends
// in one signal while the page exists: the "Saved" toast or captureOffered.
QCoro::Task<> DictationHistoryModel::runEdit(DictationEntry entry, QString newText)
{
    // Taken before the first wait. After it the model may be gone, so the code below goes through
    // these pointers and not through its own members.
    QPointer<DictationHistoryModel> self(this);
    QPointer<DictationRepository> repository = m_sources.repository;
    QPointer<VocabularyRepository> vocabulary = m_sources.vocabulary;
    try {
        QCoro::Task<> storing = repository->updateText(entry, newText);
        co_await std::move(storing);
    } catch (...) {
        // Logged even when the page has closed; only the toast depends on it.
        logLine(kHistoryTag, QStringLiteral("an edit was not stored: ") + currentExceptionText());
        if (self)
            emit self->toast(l10nText(QStringLiteral("Couldn't save your change."), QStringLiteral("ပြင်တာကို သိမ်းလို့ မရပါ။")), false);
        co_return;
    }
    const QString saved = l10nText(QStringLiteral("Saved"), QStringLiteral("သိမ်းပြီးပါပြီ"));
    const std::optional<TermPair> pair = detectTermSubstitution(entry.text, newText);
    // Only the vocabulary is required to go on, not the page: a correction is still captured if
    // the page closed while the text was being stored.
    if (!pair || !vocabulary) {
        if (self)
            emit self->toast(saved, true);
        co_return;
    }
    QCoro::Task<std::optional<VocabularyCaptured>> capturing = vocabulary->capture(pair->second, pair->first, std::nullopt);
    const std::optional<VocabularyCaptured> captured = co_await std::move(capturing);
    if (!self)
        co_return;
    // The vocabulary may decline the term; the edit itself was stored, so it still counts as
    // saved.
    if (!captured) {
        emit self->toast(saved, true);
        co_return;
    }
    // The capture's id goes out with the offer and comes back through undoCapture().
    emit self->captureOffered(l10nText(QStringLiteral("“%1” added to Vocabulary"), QStringLiteral("“%1” ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ"))
                                  .arg(captured->term),
                              l10nText(QStringLiteral("Dictations and recordings spell it this way now"),
                                       QStringLiteral("အသံစာနဲ့ အသံဖိုင်တွေမှာ အခု ဒီလို စာလုံးပေါင်းပါမယ်")),
                              captured->id);
}

void DictationHistoryModel::undoCapture(const QString &captureId)
{
    if (m_sources.vocabulary)
        [[maybe_unused]] QCoro::Task<> undoing = m_sources.vocabulary->undo(captureId);
}

void DictationHistoryModel::remove(const QString &id)
{
    const std::optional<DictationEntry> entry = m_rows.entry(id);
    if (entry && m_sources.repository)
        [[maybe_unused]] QCoro::Task<> removing = runRemove(*entry);
}

QCoro::Task<> DictationHistoryModel::runRemove(DictationEntry entry)
{
    QPointer<DictationHistoryModel> self(this);
    try {
        // Used without a check because remove() has just made one, and the coroutine runs straight
        // to its first wait before anything else can happen.
        QCoro::Task<> removing = m_sources.repository->remove(entry);
        co_await std::move(removing);
    } catch (...) {
        logLine(kHistoryTag, QStringLiteral("an entry was not removed: ") + currentExceptionText());
        // Only a failure is announced; success shows by the row leaving the list when the notifier
        // changes.
        if (self)
            emit self->toast(deleteFailedText(), false);
    }
}

void DictationHistoryModel::retry(const QString &id)
{
    const std::optional<DictationEntry> entry = m_rows.entry(id);
    // runRetry() dereferences the repository and the scope without checking them, so both are
    // required here.
    if (entry && entry->kind == DictationKind::failed && m_sources.repository && m_sources.scope)
        [[maybe_unused]] QCoro::Task<> retrying = runRetry(*entry);
}

// Reads the kept clip, transcribes it, copies the text, stores a written entry and finally removes
// the failed one. That order decides what survives a failure halfway.
QCoro::Task<> DictationHistoryModel::runRetry(DictationEntry entry)
{
    QPointer<DictationHistoryModel> self(this);
    QPointer<DictationRepository> repository = m_sources.repository;
    QPointer<ProviderScope> scope = m_sources.scope;
    const std::optional<QByteArray> clip = repository->clip(entry);
    if (!clip) {
        // Nothing has been awaited yet, so the model still exists and its signals can be emitted
        // directly.
        emit toast(l10nText(QStringLiteral("The recording is no longer on this %1."), QStringLiteral("အသံဖိုင်က ဒီ %1 မှာ မရှိတော့ပါ။"))
                       .arg(deviceWord(l10nForCurrentLocale())),
                   false);
        emit retryEnded(entry.id, false);
        co_return;
    }
    // The output setting in force now, not the one recorded with the failed entry; the new entry
    // is stored with the same value.
    const DictationOutput output = scope->read(dictationOutputProvider).output();
    try {
        QCoro::Task<DictationTranscript> transcribing =
            transcribeDictation(*scope, *clip, entry.mime.value_or(QStringLiteral("audio/flac")), output, entry.seconds);
        const DictationTranscript transcript = co_await std::move(transcribing);
        const QString text = transcript.text.trimmed();
        // If the page closed during the transcription, the result is dropped before anything is
        // stored or removed, so the failed entry stays.
        if (!self || !repository)
            co_return;
        // A transcript of spaces alone is empty after trimming; the failed entry is kept here too.
        if (text.isEmpty()) {
            emit self->toast(l10nText(QStringLiteral("Nothing could be written from it."), QStringLiteral("ဒီအသံကနေ ဘာစာမှ မရေးနိုင်ပါ။")), false);
            emit self->retryEnded(entry.id, false);
            co_return;
        }
        // Copied before storing, so the text is already on the clipboard if the repository then
        // fails.
        if (self->m_sources.clipboard)
            self->m_sources.clipboard->copyToClipboard(text);
        // The written entry is added before the failed one is removed. In the reverse order, an
        // error while adding would lose the dictation altogether.
        QCoro::Task<> adding = repository->addWritten(entry.app, output, transcript.spoken, text, entry.seconds);
        co_await std::move(adding);
        // The wait above may have outlived the repository, so it is checked again before the
        // removal.
        if (!repository)
            co_return;
        QCoro::Task<> removing = repository->remove(entry);
        co_await std::move(removing);
    } catch (...) {
        logLine(kHistoryTag, QStringLiteral("a retry failed: ") + currentExceptionText());
        if (self) {
            emit self->toast(l10nText(QStringLiteral("Couldn't write it down. Try again later."),
                                      QStringLiteral("စာမရေးနိုင်ပါ။ နောက်မှ ထပ်ကြိုးစားပါ။")),
                             false);
            emit self->retryEnded(entry.id, false);
        }
        co_return;
    }
    if (!self)
        co_return;
    emit self->toast(l10nText(QStringLiteral("Written down and copied — press %1 to paste."),
                              QStringLiteral("စာရေးပြီး ကူးထားပါပြီ — paste လုပ်ဖို့ %1 နှိပ်ပါ။"))
                         .arg(pasteKeys()),
                     true);
    emit self->retryEnded(entry.id, true);
}

QString DictationHistoryModel::clearAllMessage() const
{
    return l10nText(QStringLiteral("Everything you dictated is removed from your account, and failed tries from this %1. Your "
                                   "Vocabulary stays."),
                    QStringLiteral("သင် ပြောခဲ့တာ အားလုံးကို သင့်အကောင့်ကနေ ဖယ်ရှားပြီး မအောင်မြင်ခဲ့တာတွေကို ဒီ %1 ကနေ ဖယ်ပါမယ်။ "
                                   "ဝေါဟာရကတော့ ကျန်ပါမယ်။"))
        .arg(deviceWord(l10nForCurrentLocale()));
}

void DictationHistoryModel::clearAll()
{
    if (m_sources.repository)
        [[maybe_unused]] QCoro::Task<> clearing = runClearAll();
}

// Started by clearAll(), which has checked the repository. As with a single removal, only a
// failure brings a toast.
QCoro::Task<> DictationHistoryModel::runClearAll()
{
    QPointer<DictationHistoryModel> self(this);
    try {
        QCoro::Task<> clearing = m_sources.repository->clearAll();
        co_await std::move(clearing);
    } catch (...) {
        logLine(kHistoryTag, QStringLiteral("the history was not cleared: ") + currentExceptionText());
        if (self)
            emit self->toast(deleteFailedText(), false);
    }
}

void DictationHistoryModel::setKeepHistory(bool on)
{
    // Without a repository the switch keeps its state, since there is nowhere to store the choice.
    if (!m_sources.repository)
        return;
    m_sources.repository->setKeepHistory(on);
    m_keepHistory = on;
    emit keepHistoryChanged();
}

} // namespace corvella
