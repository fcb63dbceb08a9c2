/*
 * Runs a rewrite from the style picker to the refreshed note. The rewriter asks for a choice,
 * marks the note as running and hands rewriteNote a set of steps that reach the server, the
 * versions and the page. The reveal step comes back to the rewriter, which stores the growing text
 * per note and emits changed. A generation number per note tells the latest reveal from older
 * ones. Success and failure end in the same cleanup.
 */
#include "features/notes/overflow/qml/note_page_rewriter.h"

#include "core/api/note_text_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/edit/qml/note_page_calls.h"
#include "features/notes/overflow/note_rewrite.h"
#include "features/notes/overflow/overflow_seams.h"
#include "domain/notes/versions/note_versions.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QCoroTimer>

namespace corvella {

// The rewrite through the note text functions, the versions, the page's calls and this rewriter's reveal.
class NotePageRewriter::PageRewriteSteps : public NoteRewriteSteps
{
public:
    // The steps are shared with a rewrite that may outlast the page, so the rewriter, context and
    // API are guarded pointers and the rest is owned here.
    PageRewriteSteps(QPointer<NotePageRewriter> rewriter, QPointer<QQuickItem> context, QPointer<NoteTextApi> api,
                     NotePageCalls calls, std::function<QCoro::Task<>(QJsonObject row)> insertVersion,
                     std::function<void(QString noteId)> reloadVersions)
        : m_rewriter(rewriter)
        , m_context(context)
        , m_api(api)
        , m_calls(std::move(calls))
        , m_insertVersion(std::move(insertVersion))
        , m_reloadVersions(std::move(reloadVersions))
    {
    }
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        return refineWith(m_api, std::move(language), std::move(styleId), std::move(text));
    }
    QCoro::Task<> insertVersion(QJsonObject row) override { return m_insertVersion(std::move(row)); }
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        return m_calls.updateColumns(std::move(noteId), std::move(columns));
    }
    void track(QString name, QVariantMap parameters) override
    {
        m_calls.track(std::move(name), std::move(parameters));
    }
    QCoro::Task<> reveal(QString noteId, QString text) override
    {
        return revealOn(m_rewriter, m_context, std::move(noteId), std::move(text));
    }
    QCoro::Task<> refreshOne(QString noteId) override { return m_calls.refreshOne(std::move(noteId)); }
    void reloadVersions(QString noteId) override
    {
        if (m_reloadVersions)
            m_reloadVersions(std::move(noteId));
    }

private:
    // This helper and revealOn are static and take their pointers as parameters. The coroutine
    // frame then holds its own copies and does not depend on this object after a wait.
    static QCoro::Task<RefineResult> refineWith(QPointer<NoteTextApi> api, QString language, std::optional<QString> styleId,
                                                QString text)
    {
        // A missing API is an error, since there is no text to go on with. A missing rewriter in
        // revealOn merely ends the reveal, because only the display is lost.
        if (!api)
            throw std::runtime_error("the backend is no longer available");
        auto refining = api->refine(language, styleId, text);
        co_return co_await std::move(refining);
    }
    static QCoro::Task<> revealOn(QPointer<NotePageRewriter> rewriter, QPointer<QQuickItem> context, QString id, QString text)
    {
        if (!rewriter)
            co_return;
        auto revealing = rewriter->reveal(context, id, text);
        co_await std::move(revealing);
    }

    QPointer<NotePageRewriter> m_rewriter;
    QPointer<QQuickItem> m_context;
    QPointer<NoteTextApi> m_api;
    NotePageCalls m_calls;
    std::function<QCoro::Task<>(QJsonObject row)> m_insertVersion;
    std::function<void(QString noteId)> m_reloadVersions;
};

// The body card's revealed text of one note, while this reveal is the note's latest and its view is shown.
class NotePageRewriter::PageReveal : public TypewriterView
{
public:
    PageReveal(QPointer<NotePageRewriter> rewriter, QPointer<QQuickItem> context, QString noteId, quint64 generation)
        : m_rewriter(rewriter)
        , m_context(context)
        , m_noteId(std::move(noteId))
        , m_generation(generation)
    {
    }
    bool alive() const override
    {
        // An unknown note reads as generation 0, and the first reveal gets 1, so a missing entry
        // does not match a reveal. If a second reveal raises the number to 2, the first, still
        // holding 1, is no longer alive.
        return m_rewriter && m_context && m_rewriter->m_revealGeneration.value(m_noteId) == m_generation;
    }
    void show(const QString &revealed) override
    {
        if (!m_rewriter)
            return;
        // Only the rewriter's existence is checked here; alive is what tells a superseded reveal
        // apart, so it has to be asked before each show.
        m_rewriter->m_revealed.insert(m_noteId, revealed);
        emit m_rewriter->changed();
    }
    QCoro::Task<> tick() override
    {
        auto waiting = QCoro::sleepFor(kTypewriterTick);
        co_await std::move(waiting);
    }

private:
    QPointer<NotePageRewriter> m_rewriter;
    QPointer<QQuickItem> m_context;
    QString m_noteId;
    quint64 m_generation;
};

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
    // A note already marked as running is left alone, and without a context there is nowhere to
    // show the picker.
    if (m_running.contains(note.id()) || !m_scope || !context)
        co_return;
    if (!AppToast::requireOnline(context))
        co_return;
    QPointer<NotePageRewriter> self(this);
    QPointer<ProviderScope> scope = m_scope;
    std::optional<RewriteChoice> choice;
    {
        // A note with an empty language starts the picker at "ORIGINAL"; one with "en" starts it
        // at "en".
        auto picking = scope->read(rewriteStylePickerProvider)
                           .pick(context, note.language().isEmpty() ? QStringLiteral("ORIGINAL") : note.language(), note.styleId());
        choice = co_await std::move(picking);
    }
    // The picker waits for the user, and the page or the scope can go in the meantime, so
    // everything is checked again. The note is not yet marked as running, so returning here leaves
    // nothing to undo.
    if (!self || !scope || !context || !choice)
        co_return;
    const QString noteId = note.id();
    m_running.insert(noteId);
    emit changed();

    // All that needs the scope is fetched now, before the next wait.
    QPointer<NoteTextApi> api(&scope->read(noteTextApiProvider));
    NotePageCalls calls(*scope);
    auto insertVersion = noteVersionInserter(*scope);
    auto reloadVersions = noteVersionsReloader(*scope);
    auto steps = std::make_shared<PageRewriteSteps>(self, context, api, std::move(calls), std::move(insertVersion),
                                                    std::move(reloadVersions));
    try {
        auto rewriting = rewriteNote(steps, note, *choice);
        co_await std::move(rewriting);
    } catch (...) {
        logLine(QStringLiteral("notes"), QStringLiteral("rewriting a note failed: ") + safeErrorText(std::current_exception()));
        if (context)
            AppToast::error(context, friendlyErrorMessage(std::current_exception()));
    }
    // The rewriter may have been destroyed during the wait, so its members are reached only
    // through self from here on.
    if (!self)
        co_return;
    // The body card shows the refreshed note again.
    self->m_running.remove(noteId);
    // This cleanup runs after a failure too. A note left in m_running would be refused at the next
    // rewrite, and leftover revealed text would stay stored for it.
    self->m_revealed.remove(noteId);
    // Raising the number stops a reveal still under way: one started as 1 finds 2 and is no longer
    // alive, so it does not put its text back after the removal above.
    ++self->m_revealGeneration[noteId];
    emit self->changed();
}

QCoro::Task<> NotePageRewriter::reveal(QPointer<QQuickItem> context, QString noteId, QString text)
{
    QPointer<NotePageRewriter> self(this);
    // Taking a new number before starting ends an earlier reveal of the same note; reveals of
    // other notes keep their own numbers.
    const quint64 generation = ++m_revealGeneration[noteId];
    auto running = runTypewriter(text, std::make_shared<PageReveal>(self, context, noteId, generation));
    co_await std::move(running);
}

} // namespace corvella
