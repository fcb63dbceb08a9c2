/*
 * Carries the vocabulary screen between the list notifier and the repository. Rows, counts, phase
 * and errors are worked out from the notifier's state on each read, and one stateChanged goes out
 * as three signals because properties in all three groups depend on the list. Writes pass their
 * guards first and then run as coroutines that can outlast the page, so each takes guarded
 * pointers before its await and tests them afterwards. Until attachTo has run, the phase reads as
 * loading and writes do nothing.
 */
#include "vocabulary_screen_model.h"

#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/network/connectivity_providers.h"
#include "core/network/is_online_notifier.h"
#include "core/router/app_router.h"
#include "core/widgets/app_toast.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "domain/vocabulary/models/vocabulary_add_error.h"
#include "domain/vocabulary/models/vocabulary_term_rules.h"
#include "domain/vocabulary/state/vocabulary_list_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"
#include "vocabulary_screen_texts.h"

namespace corvella {

namespace {

const QString kVocabularyScreenTag = QStringLiteral("Vocabulary");

// Puts a removed term back from the undo bar. It holds the scope and the messenger, not the page: the user may
// have left the page by the time Undo is tapped.
QCoro::Task<> restoreRemovedTerm(QPointer<ProviderScope> scope, QPointer<SnackBarMessenger> messenger,
                                 VocabularyTerm term)
{
    if (!scope)
        co_return;
    // The undo action drops this task, so nobody would receive an exception; it becomes a flag and
    // a log line here.
    bool restored = true;
    try {
        co_await scope->read(vocabularyRepositoryProvider).restore(term);
    } catch (...) {
        restored = false;
        logLine(kVocabularyScreenTag, QStringLiteral("restore failed: ") + safeErrorText(std::current_exception()));
    }
    if (!restored && messenger)
        messenger->showToast(toastEntry(SnackBarEntry::Kind::error, vocabulary_texts::couldNotRestore(term.term)));
    // Reloads after success and failure alike. The scope is tested again because it may have gone
    // during the await.
    if (scope)
        scope->read(vocabularyListProvider).reload();
}

QVariantMap vocabularyRowOf(const VocabularyTerm &term)
{
    return QVariantMap{{QStringLiteral("id"), term.id},
                       {QStringLiteral("term"), term.term},
                       {QStringLiteral("variants"), term.variants},
                       {QStringLiteral("source"), term.source}};
}

} // namespace

VocabularyScreenModel::VocabularyScreenModel(QObject *parent)
    : QObject(parent)
{
}

VocabularyScreenModel::~VocabularyScreenModel() = default;

void VocabularyScreenModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void VocabularyScreenModel::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    m_list = &scope.read(vocabularyListProvider);
    m_repository = &scope.read(vocabularyRepositoryProvider);
    m_online = &scope.read(isOnlineProvider);
    // Seeded with the present state, so a page opened offline reloads on the first change to
    // online, while one opened online does not reload on a repeated online signal.
    m_wasOnline = m_online->isOnline();
    connect(m_list, &VocabularyListNotifier::stateChanged, this, [this] {
        emit listChanged();
        emit accessChanged();
        emit addChanged();
    });
    connect(m_online, &IsOnlineNotifier::changed, this, &VocabularyScreenModel::onOnlineChanged);
    // Bindings read before this point saw null pointers and got the loading state; these signals
    // make them read again.
    emit listChanged();
    emit accessChanged();
    emit addChanged();
}

void VocabularyScreenModel::onOnlineChanged(bool online)
{
    // A list served from the cache is replaced by a fresh one once the connection is back.
    if (online && !m_wasOnline && m_list)
        m_list->reload();
    // Stored after the comparison above, which needs the previous value to recognise a change from
    // offline to online.
    m_wasOnline = online;
    emit accessChanged();
    emit addChanged();
}

void VocabularyScreenModel::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

QList<VocabularyTerm> VocabularyScreenModel::allTerms() const
{
    // Empty both before the first list and for a vocabulary without terms; phase() tells the two
    // apart.
    if (!m_list || !m_list->state().hasValue())
        return {};
    return m_list->state().value->terms;
}

QString VocabularyScreenModel::phase() const
{
    if (!m_list)
        return QStringLiteral("loading");
    const VocabularyListNotifier::State &state = m_list->state();
    // The value is tested before the error, so a state that has both keeps showing its list
    // instead of the failure view.
    if (state.hasValue())
        return QStringLiteral("list");
    return state.hasError() ? QStringLiteral("failed") : QStringLiteral("loading");
}

QString VocabularyScreenModel::failureText() const
{
    if (!m_list || !m_list->state().hasError())
        return {};
    return friendlyErrorMessage(m_list->state().error);
}

QVariantList VocabularyScreenModel::rows() const
{
    QVariantList shown;
    for (const VocabularyTerm &term : filterVocabulary(allTerms(), m_query))
        shown.append(vocabularyRowOf(term));
    return shown;
}

QString VocabularyScreenModel::noMatchText() const
{
    const QList<VocabularyTerm> terms = allTerms();
    // An empty vocabulary is not a failed search, so it gives no text even with a query typed.
    if (terms.isEmpty() || !filterVocabulary(terms, m_query).isEmpty())
        return {};
    return vocabulary_texts::noMatch(m_query.trimmed());
}

bool VocabularyScreenModel::offline() const
{
    // A cached list counts as offline even while the connection is reported as up, which keeps
    // adding disabled until a fresh list arrives.
    const bool fromCache = m_list && m_list->state().hasValue() && m_list->state().value->fromCache;
    return fromCache || (m_online && !m_online->isOnline());
}

bool VocabularyScreenModel::full() const { return totalCount() >= kVocabularyCap; }

QString VocabularyScreenModel::addError() const
{
    // A specific error wins over the full text, which is derived here and not stored, so it goes
    // away by itself once a term is removed.
    if (m_addError.isEmpty() && full())
        return vocabulary_texts::full();
    return m_addError;
}

void VocabularyScreenModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    // rows and noMatchText depend on the query but notify through listChanged, so both signals are
    // needed.
    emit listChanged();
}

void VocabularyScreenModel::reload()
{
    if (m_list)
        m_list->reload();
}

void VocabularyScreenModel::clearAddError()
{
    if (m_addError.isEmpty())
        return;
    m_addError.clear();
    emit addChanged();
}

// An error of nullopt leaves the shown error as it is, an empty string clears it and any other
// text replaces it.
void VocabularyScreenModel::setAdding(bool adding, std::optional<QString> error)
{
    m_adding = adding;
    if (error)
        m_addError = *error;
    emit addChanged();
}

std::optional<QString> VocabularyScreenModel::addRefusal(const QList<VocabularyTerm> &terms, const QString &trimmed)
{
    // The cap comes before the duplicate test: with 100 terms saved, typing one of them again
    // reports a full list, not a duplicate.
    if (terms.size() >= kVocabularyCap)
        return vocabulary_texts::full();
    // Both sides are lowered, so "kubernetes" is refused when "Kubernetes" is saved.
    const QString lowered = trimmed.toLower();
    for (const VocabularyTerm &term : terms) {
        if (term.term.toLower() == lowered)
            return vocabulary_texts::alreadySaved(trimmed);
    }
    return std::nullopt;
}

QString VocabularyScreenModel::addFailureText(const std::exception_ptr &failure, const QString &trimmed)
{
    // Rethrowing is how the stored exception gets its type back. Any other type falls through the
    // empty handler to the transient check below.
    try {
        std::rethrow_exception(failure);
    } catch (const VocabularyAddException &refused) {
        switch (refused.error()) {
        case VocabularyAddError::duplicate: return vocabulary_texts::alreadySaved(trimmed);
        case VocabularyAddError::capReached: return vocabulary_texts::full();
        case VocabularyAddError::tooLong:
        case VocabularyAddError::failed: return vocabulary_texts::couldNotSave(trimmed);
        }
    } catch (...) {
    }
    return isTransientError(failure) ? friendlyErrorMessage(failure) : vocabulary_texts::couldNotSave(trimmed);
}

QString VocabularyScreenModel::renameFailureText(const std::exception_ptr &failure, const QString &trimmed)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PostgrestError &error) {
        // 23505 is PostgreSQL's unique violation, so the new spelling belongs to another saved
        // term. Other database codes get the general text and skip the transient check.
        return error.code() == QLatin1String("23505") ? vocabulary_texts::alreadySaved(trimmed)
                                                      : vocabulary_texts::couldNotSave(trimmed);
    } catch (...) {
    }
    return isTransientError(failure) ? friendlyErrorMessage(failure) : vocabulary_texts::couldNotSave(trimmed);
}

void VocabularyScreenModel::add(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_adding || !m_repository)
        return;
    // Refusals from the loaded list come before the connection check, so a full list or a
    // duplicate is explained offline too.
    if (const std::optional<QString> refusal = addRefusal(allTerms(), trimmed)) {
        m_addError = *refusal;
        emit addChanged();
        return;
    }
    // Without a view there is nowhere to show the offline message, and the add goes ahead
    // unchecked.
    if (m_view && !AppToast::requireOnline(m_view))
        return;
    runAdd(trimmed);
}

QCoro::Task<> VocabularyScreenModel::runAdd(QString trimmed)
{
    QPointer<VocabularyScreenModel> self(this);
    // Runs before the first suspension, so a second add() already finds m_adding set. The empty
    // string clears the last attempt's error.
    setAdding(true, QString());
    std::exception_ptr failure;
    try {
        co_await m_repository->add(trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    // The page may have been closed during the await; from here members are reached only after
    // this test.
    if (!self)
        co_return;
    if (failure) {
        self->setAdding(false, addFailureText(failure, trimmed));
        co_return;
    }
    self->setAdding(false, std::nullopt);
    emit self->added();
    if (self->m_view)
        AppToast::success(self->m_view, vocabulary_texts::added(trimmed));
}

void VocabularyScreenModel::remove(const QString &id)
{
    for (const VocabularyTerm &term : allTerms()) {
        // An id that is no longer in the list does nothing. The whole term is passed by value,
        // because undo needs more than the id and the list copy ends with this loop.
        if (term.id == id) {
            runRemove(term);
            return;
        }
    }
}

QCoro::Task<> VocabularyScreenModel::runRemove(VocabularyTerm term)
{
    // Taken before anything else: the undo below must still work once the page has gone.
    QPointer<ProviderScope> scope = m_scope;
    QPointer<SnackBarMessenger> messenger = m_view ? SnackBarMessenger::find(m_view) : nullptr;
    QPointer<VocabularyScreenModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_repository->remove(term.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // The list belongs to the scope, so it is refreshed even when the page has gone, and after a
    // failure as well, to show what is really saved.
    if (scope)
        scope->read(vocabularyListProvider).reload();
    if (!self)
        co_return;
    if (failure) {
        if (self->m_view)
            AppToast::error(self->m_view, friendlyErrorMessage(failure));
        co_return;
    }
    if (!messenger)
        co_return;
    SnackBarEntry entry = toastEntry(SnackBarEntry::Kind::undo, vocabulary_texts::removed(term.term));
    entry.subtitle = vocabulary_texts::removedSubtitle();
    entry.actionLabel = vocabulary_texts::undo();
    entry.durationMs = SnackBarMessenger::kUndoMs;
    // Captures a copy of the term and the two guarded pointers but not the model, so a tap after
    // leaving the page still finds what it needs.
    entry.action = [scope, messenger, term] { restoreRemovedTerm(scope, messenger, term); };
    messenger->showUndo(entry);
}

bool VocabularyScreenModel::canSave(const QString &current, const QString &text) const
{
    const QString trimmed = text.trimmed();
    // Compares the trimmed text, so " Kube " against "Kube" is no change and cannot be saved.
    return !m_editSaving && !trimmed.isEmpty() && trimmed != current;
}

void VocabularyScreenModel::startEdit()
{
    // Each opening of the dialog starts without the previous one's error or saving state.
    m_editSaving = false;
    m_editError.clear();
    emit editChanged();
}

void VocabularyScreenModel::clearEditError()
{
    if (m_editError.isEmpty())
        return;
    m_editError.clear();
    emit editChanged();
}

void VocabularyScreenModel::saveEdit(const QString &id, const QString &current, const QString &text)
{
    // Repeats the dialog's own test, so a second tap during a running rename is dropped by
    // m_editSaving.
    if (!canSave(current, text) || !m_repository)
        return;
    runRename(id, text.trimmed());
}

QCoro::Task<> VocabularyScreenModel::runRename(QString id, QString trimmed)
{
    QPointer<VocabularyScreenModel> self(this);
    QPointer<ProviderScope> scope = m_scope;
    m_editSaving = true;
    m_editError.clear();
    emit editChanged();
    std::exception_ptr failure;
    try {
        co_await m_repository->rename(id, trimmed);
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested before self: a rename that went through must refresh the shared list even if the page
    // was closed meanwhile.
    if (!failure && scope)
        scope->read(vocabularyListProvider).reload();
    if (!self)
        co_return;
    // Released on both outcomes and announced before editSaved, so the dialog is already unlocked
    // when it is told to close.
    self->m_editSaving = false;
    if (failure)
        self->m_editError = renameFailureText(failure, trimmed);
    emit self->editChanged();
    if (!failure)
        emit self->editSaved();
}

void VocabularyScreenModel::back()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().pop();
}

} // namespace corvella
