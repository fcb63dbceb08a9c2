#include "features/notes/overflow/qml/note_page_rewriter.h"

#include "core/api/note_text_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "features/notes/edit/qml/note_page_calls.h"
#include "features/notes/overflow/note_rewrite.h"
#include "features/notes/overflow/overflow_seams.h"
#include "domain/notes/versions/note_versions.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroTimer>

namespace corvella {

NotePageRewriter::NotePageRewriter(ProviderScope &scope, QObject *parent)
    : NoteRewriter(parent)
    , m_scope(&scope)
{
}

void NotePageRewriter::rewrite(QPointer<QQuickItem> context, Note note)
{
    QCoro::connect(rewriteAndWait(std::move(context), std::move(note)), this, [] { });
}

QCoro::Task<> NotePageRewriter::rewriteAndWait(QPointer<QQuickItem> context, Note note)
{
    if (m_running.contains(note.id()) || !m_scope || !context)
        co_return;
    if (!AppToast::requireOnline(context))
        co_return;
    QPointer<NotePageRewriter> self(this);
    QPointer<ProviderScope> scope = m_scope;
    std::optional<RewriteChoice> choice;
    {
        auto picking = scope->read(rewriteStylePickerProvider)
                           .pick(context, note.language().isEmpty() ? QStringLiteral("ORIGINAL") : note.language(), note.styleId());
        choice = co_await std::move(picking);
    }
    if (!self || !scope || !context || !choice)
        co_return;
    const QString noteId = note.id();
    m_running.insert(noteId);
    emit changed();

    QPointer<NoteTextApi> api(&scope->read(noteTextApiProvider));
    const NotePageCalls calls = notePageCalls(*scope);
    RewriteServices services;
    services.refine = [api](QString language, std::optional<QString> styleId, QString text) -> QCoro::Task<RefineResult> {
        if (!api)
            throw std::runtime_error("the backend is no longer available");
        auto refining = api->refine(language, styleId, text);
        co_return co_await std::move(refining);
    };
    services.insertVersion = noteVersionInserter(*scope);
    services.updateColumns = calls.updateColumns;
    services.track = calls.track;
    services.reveal = [self, context](QString id, QString text) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto revealing = self->reveal(context, id, text);
        co_await std::move(revealing);
    };
    services.refreshOne = calls.refreshOne;
    services.reloadVersions = noteVersionsReloader(*scope);
    try {
        auto rewriting = rewriteNote(services, note, *choice);
        co_await std::move(rewriting);
    } catch (...) {
        logLine(QStringLiteral("notes"), QStringLiteral("rewriting a note failed: ") + safeErrorText(std::current_exception()));
        if (context)
            AppToast::error(context, friendlyErrorMessage(std::current_exception()));
    }
    if (!self)
        co_return;
    // The body card shows the refreshed note again.
    self->m_running.remove(noteId);
    self->m_revealed.remove(noteId);
    ++self->m_revealGeneration[noteId];
    emit self->changed();
}

QCoro::Task<> NotePageRewriter::reveal(QPointer<QQuickItem> context, QString noteId, QString text)
{
    QPointer<NotePageRewriter> self(this);
    const quint64 generation = ++m_revealGeneration[noteId];
    TypewriterHooks hooks;
    hooks.alive = [self, context, noteId, generation] {
        return self && context && self->m_revealGeneration.value(noteId) == generation;
    };
    hooks.show = [self, noteId](const QString &revealed) {
        if (!self)
            return;
        self->m_revealed.insert(noteId, revealed);
        emit self->changed();
    };
    hooks.tick = []() -> QCoro::Task<> {
        auto waiting = QCoro::sleepFor(kTypewriterTick);
        co_await std::move(waiting);
    };
    auto running = runTypewriter(text, hooks);
    co_await std::move(running);
}

} // namespace corvella
