/*
 * Turns one note's suggestions and chats into rows a strip can draw, and turns a tap on a row into
 * an opened chat, an opened document or a signal to the host. follow() watches two providers for
 * the note's id, and a change in either runs update(), which makes views read status() and tiles()
 * again and then records the display if it is new. Nothing is watched until both a scope and a
 * note are present, whichever comes first. Tiles and taps both index the list from shown(), so a
 * position means the same in each. Event rows are written in the background, and a counter lets
 * recorded() wait for them.
 */
#include "features/notes/suggestions/note_suggestions_strip_model.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "coro/next_emission.h"
#include "features/notes/ai_column/create_catalog_opener.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "domain/chat/state/note_documents_provider.h"
#include "features/notes/providers/note_suggestions_provider.h"
#include "features/notes/suggestions/note_suggestion_rules.h"
#include "logging/log.h"

#include <QJsonObject>
#include <QSet>

namespace corvella {

namespace {
const QString kTag = QStringLiteral("noteSuggestions");

// The icon files the tiles have; an action's icon without one of its own shows the sparkle.
QString iconFile(const QString &icon)
{
    static const QSet<QString> own{QStringLiteral("question"), QStringLiteral("magic-wand"), QStringLiteral("translate"),
                                   QStringLiteral("sparkle")};
    if (own.contains(icon))
        return icon;
    // Three list-like icons share one file: "bullets" gives "notes", while a name in neither
    // group, such as "calendar", falls through to "sparkle".
    if (icon == QLatin1String("checklist") || icon == QLatin1String("bullets") || icon == QLatin1String("lines"))
        return QStringLiteral("notes");
    return QStringLiteral("sparkle");
}

QStringList keysOf(const QList<NoteSuggestion> &items)
{
    QStringList keys;
    for (const NoteSuggestion &item : items)
        keys.append(item.key);
    return keys;
}
} // namespace

// Wired straight to shownChanged rather than to update(), so a change of language makes views read
// the texts again without going through the recording of displays.
NoteSuggestionsStripModel::NoteSuggestionsStripModel(QObject *parent)
    : QObject(parent)
{
    // The hints of questions follow the app's language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteSuggestionsStripModel::shownChanged);
}

NoteSuggestionsStripModel::NoteSuggestionsStripModel(ProviderScope &scope, QObject *parent)
    : NoteSuggestionsStripModel(parent)
{
    // With the scope known from the start, the first setNote() subscribes at once and
    // componentComplete() is not needed. The scope is held by a QPointer, not owned.
    m_scope = &scope;
}

NoteSuggestionsStripModel::~NoteSuggestionsStripModel()
{
    // QObject's own destructor drops connections too, but only after this class's members are
    // gone. Doing it here keeps a notifier that signals while the watches are released from
    // running update() on destroyed members.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
}

void NoteSuggestionsStripModel::componentComplete()
{
    // A note set while QML is still creating the object finds no scope, so its follow() stops
    // early. This call subscribes for it. A scope passed to the constructor is kept.
    if (!m_scope)
        m_scope = ProviderScope::of(this);
    follow();
}

void NoteSuggestionsStripModel::setNote(const QVariant &note)
{
    // A value that does not convert to Note is ignored: the earlier note stays and no signal is
    // sent.
    if (note.canConvert<Note>())
        setNote(note.value<Note>());
}

void NoteSuggestionsStripModel::setNote(const Note &note)
{
    // Must be worked out before m_note is overwritten. The same id with new content keeps the
    // watches and only refreshes the strip, while a new id needs new subscriptions through
    // follow().
    const bool otherNote = !m_note || m_note->id() != note.id();
    m_note = note;
    emit noteChanged();
    if (otherNote)
        follow();
    else
        update();
}

// The surface takes part in choosing the lead tiles and in the display key, so a change can alter
// the filtered list and can count as a new display.
void NoteSuggestionsStripModel::setSurface(const QString &surface)
{
    if (m_surface == surface)
        return;
    m_surface = surface;
    emit inputsChanged();
    update();
}

void NoteSuggestionsStripModel::setHideAsk(bool hide)
{
    if (m_hideAsk == hide)
        return;
    m_hideAsk = hide;
    emit inputsChanged();
    update();
}

// Starts over for the current note and can be called any number of times. The old connections go
// first, since a leftover one would run update() for a notifier the strip no longer follows, or
// twice for one it still does.
void NoteSuggestionsStripModel::follow()
{
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_suggestions = {};
    m_sessions = {};
    if (!m_scope || !m_note)
        return;
    try {
        m_suggestions = m_scope->watch(noteSuggestionsProvider, m_note->id());
        // If this second watch throws, the first one stays in place: suggestions can still show,
        // only without any known chats to tick them.
        m_sessions = m_scope->watch(noteSessionsProvider, m_note->id());
    } catch (const std::exception &error) {
        // Without the app's environment (a preview) the strip shows its fallback.
        logLine(kTag, QStringLiteral("suggestions are unavailable: ") + safeErrorText(error));
    }
    // Either watch may be empty after a failure above, so each notifier is connected only if it
    // exists.
    if (NoteSuggestionsNotifier *suggestions = m_suggestions.get())
        m_connections.append(connect(suggestions, &NoteSuggestionsNotifier::changed, this, &NoteSuggestionsStripModel::update));
    if (NoteConversationsNotifier *sessions = m_sessions.get())
        m_connections.append(connect(sessions, &NoteConversationsNotifier::changed, this, &NoteSuggestionsStripModel::update));
    // A provider may already hold its value, in which case no change signal need follow. The strip
    // is therefore refreshed at once.
    update();
}

// Empty while loading and after a failure that left no value. A loaded list with no items is a set
// optional, which callers can tell apart.
std::optional<NoteSuggestions> NoteSuggestionsStripModel::suggestions() const
{
    const NoteSuggestionsNotifier *notifier = m_suggestions.get();
    if (!notifier || !notifier->state().hasValue())
        return std::nullopt;
    return *notifier->state().value;
}

// Chats not loaded yet and no chats at all look the same here, so a tile simply stays unticked
// until the chats are known.
QList<ChatSession> NoteSuggestionsStripModel::sessions() const
{
    const NoteConversationsNotifier *notifier = m_sessions.get();
    if (!notifier || !notifier->state().hasValue())
        return {};
    return *notifier->state().value;
}

QString NoteSuggestionsStripModel::status() const
{
    // Loading means a notifier with neither a value nor an error. A missing notifier, an error
    // without a value, and a value whose items are all filtered out end as "fallback". A value
    // that is present still gives tiles even if an error stands beside it.
    const NoteSuggestionsNotifier *notifier = m_suggestions.get();
    if (notifier && !notifier->state().hasValue() && !notifier->state().hasError())
        return QStringLiteral("loading");
    return shown().isEmpty() ? QStringLiteral("fallback") : QStringLiteral("tiles");
}

bool NoteSuggestionsStripModel::whoTile() const
{
    return m_note && suggestionLeadTiles(*m_note, m_surface).who;
}

bool NoteSuggestionsStripModel::studyTiles() const
{
    return m_note && suggestionLeadTiles(*m_note, m_surface).study;
}

// Computed afresh on each call and never stored, so it follows the current note, surface and
// hideAsk setting without any cache to clear.
QList<NoteSuggestion> NoteSuggestionsStripModel::shown() const
{
    const std::optional<NoteSuggestions> got = suggestions();
    if (!got || !m_note)
        return {};
    return filterSuggestions(got->items, m_hideAsk, studyTiles());
}

QVariantList NoteSuggestionsStripModel::tiles() const
{
    QVariantList tiles;
    if (!m_note)
        return tiles;
    const QList<ChatSession> known = sessions();
    const QList<NoteSuggestion> items = shown();
    for (int position = 0; position < items.size(); ++position) {
        const NoteSuggestion &item = items.at(position);
        QString hint = item.hint.value_or(QString());
        // Tests for a missing hint, not an empty one: a suggestion that carries an empty hint
        // keeps it, and only questions get the default text.
        if (!item.hint && item.isAsk())
            hint = l10nText(QStringLiteral("Ask · answered from this note"), QStringLiteral("မေးမယ် · ဒီမှတ်စုကနေ ဖြေပေးမယ်"));
        tiles.append(QVariantMap{{QStringLiteral("label"), suggestionLabel(item, m_note->category())},
                                 {QStringLiteral("hint"), hint},
                                 {QStringLiteral("icon"), iconFile(suggestionIcon(item, m_note->category()))},
                                 {QStringLiteral("ticked"), cachedFor(item, known).has_value()},
                                 {QStringLiteral("ask"), item.isAsk()},
                                 {QStringLiteral("position"), position}});
    }
    return tiles;
}

// Views are told first and in every state. Recording comes after and only for tiles.
void NoteSuggestionsStripModel::update()
{
    emit shownChanged();
    if (!m_note || status() != QLatin1String("tiles"))
        return;
    const QList<NoteSuggestion> items = shown();
    // Asked only once the status is "tiles", so a loading or fallback state does not use up the
    // first showing. A reload that brings the same keys for the same note and surface is not
    // recorded again.
    if (!firstShowingOf(suggestionDisplayKey(m_note->id(), m_surface, keysOf(items))))
        return;
    const std::optional<NoteSuggestions> got = suggestions();
    track(QStringLiteral("note_suggestions_shown"), {{QStringLiteral("count"), int(items.size())},
                                                     {QStringLiteral("cached"), got && got->cached},
                                                     {QStringLiteral("fallback"), got && got->fallback},
                                                     {QStringLiteral("surface"), m_surface}});
    // The rows leave out the user and the note, which insertEvents() adds to each.
    QJsonArray rows;
    for (int position = 0; position < items.size(); ++position) {
        rows.append(QJsonObject{{QStringLiteral("key"), items.at(position).key},
                                {QStringLiteral("kind"), items.at(position).kind},
                                {QStringLiteral("event"), QStringLiteral("shown")},
                                {QStringLiteral("surface"), m_surface},
                                {QStringLiteral("position"), position},
                                {QStringLiteral("fallback"), got && got->fallback}});
    }
    recordEvents(rows);
}

void NoteSuggestionsStripModel::track(const QString &event, const QVariantMap &parameters)
{
    if (!m_scope)
        return;
    auto sending = m_scope->read(analyticsClientProvider).logEvent(event, parameters);
    QCoro::connect(std::move(sending), this, [] { });
}

void NoteSuggestionsStripModel::recordEvents(QJsonArray rows)
{
    // Counted before the write starts, so recorded() called right afterwards already sees it.
    // insertEvents() also finishes normally when it has nothing to write or the insert fails, and
    // the count comes down then too.
    ++m_pendingWrites;
    QCoro::connect(insertEvents(std::move(rows)), this, [this] {
        --m_pendingWrites;
        emit eventsWritten();
    });
}

QCoro::Task<> NoteSuggestionsStripModel::insertEvents(QJsonArray rows)
{
    // A QCoro task runs at once up to its first suspension, so the note is read during the
    // caller's call. No member is touched after the await, which lets the model go away while the
    // insert is under way.
    QPointer<ProviderScope> scope = m_scope;
    if (rows.isEmpty() || !scope || !m_note)
        co_return;
    const QString userId = scope->read(currentUserProvider).userId();
    if (userId.isEmpty())
        co_return;
    QJsonArray owned;
    for (const QJsonValue &row : std::as_const(rows)) {
        // The row's own fields are laid over the common ones, so on a shared name the row's value
        // would win.
        QJsonObject full{{QStringLiteral("user_id"), userId}, {QStringLiteral("note_id"), m_note->id()}};
        const QJsonObject own = row.toObject();
        for (auto it = own.begin(); it != own.end(); ++it)
            full.insert(it.key(), it.value());
        owned.append(full);
    }
    try {
        PostgrestQuery query = scope->read(supabaseClientProvider).from(QStringLiteral("note_suggestion_events"));
        query.insert(owned);
        auto sending = query.execute();
        co_await std::move(sending);
    } catch (const std::exception &error) {
        // Only a record of what was seen: nothing is retried or shown.
        logLine(kTag, QStringLiteral("recording suggestion events failed: ") + safeErrorText(error));
    }
}

QCoro::Task<> NoteSuggestionsStripModel::recorded()
{
    QPointer<NoteSuggestionsStripModel> self(this);
    // Loops because several writes can be pending: with two, the first signal leaves one and the
    // wait begins again. The ten seconds apply to each signal, not to the whole wait, and a wait
    // that ends without a signal gives up.
    while (self && self->m_pendingWrites > 0) {
        auto written = nextEmission(self.data(), &NoteSuggestionsStripModel::eventsWritten, std::chrono::milliseconds(10'000));
        if (!co_await written)
            co_return;
    }
}

void NoteSuggestionsStripModel::openMore(QQuickItem *context)
{
    if (m_scope && m_note)
        m_scope->read(createCatalogOpenerProvider).show(context, *m_note);
}

void NoteSuggestionsStripModel::open(int position, QQuickItem *context)
{
    QCoro::connect(openAndWait(position, context), this, [] { });
}

QCoro::Task<> NoteSuggestionsStripModel::openAndWait(int position, QPointer<QQuickItem> context)
{
    const QList<NoteSuggestion> items = shown();
    // The list may have shrunk since the tiles were drawn, so a position outside it does nothing
    // and records nothing.
    if (!m_note || position < 0 || position >= items.size())
        co_return;
    const NoteSuggestion suggestion = items.at(position);
    const std::optional<ChatSession> session = cachedFor(suggestion, sessions());
    track(QStringLiteral("note_suggestion_clicked"), {{QStringLiteral("kind"), suggestion.kind},
                                                      {QStringLiteral("key"), suggestion.key},
                                                      {QStringLiteral("position"), position},
                                                      {QStringLiteral("cached"), session.has_value()},
                                                      {QStringLiteral("surface"), m_surface}});
    // Recorded before anything opens, so a tap counts even when it later turns out to have no
    // question or no document request.
    recordEvents(QJsonArray{QJsonObject{{QStringLiteral("key"), suggestion.key},
                                        {QStringLiteral("kind"), suggestion.kind},
                                        {QStringLiteral("event"), QStringLiteral("clicked")},
                                        {QStringLiteral("surface"), m_surface},
                                        {QStringLiteral("position"), position}}});
    // A copy, because m_note can change while a chat or document is open.
    const Note note = *m_note;
    QPointer<NoteSuggestionsStripModel> self(this);
    if (suggestion.isAsk()) {
        const QString question = suggestionQuestion(suggestion).value_or(QString());
        if (question.isEmpty())
            co_return;
        // An existing chat comes before asking, even for a host with hostAsks set. It is opened by
        // its id without an initial prompt, so the question is not put a second time. A host that
        // sets only hostAsks still has existing chats opened here.
        if (session) {
            if (m_hostOpensSessions) {
                emit sessionRequested(session->id);
                co_return;
            }
            NoteChatRequest request;
            request.noteId = note.id();
            request.noteTitle = note.title();
            request.sessionId = session->id;
            auto opening = openNoteChat(m_scope, context, request);
            co_await std::move(opening);
            co_return;
        }
        if (m_hostAsks) {
            emit askRequested(question);
            co_return;
        }
        NoteChatRequest request;
        request.noteId = note.id();
        request.noteTitle = note.title();
        request.note = note;
        request.initialPrompt = question;
        auto opening = openNoteChat(m_scope, context, request);
        co_await std::move(opening);
    } else {
        // The cached session is passed along for the request to draw on. No request means nothing
        // opens.
        const std::optional<ChatDocumentArgs> request = suggestionDocumentRequest(suggestion, session, note);
        if (!request)
            co_return;
        if (m_hostOpensDocuments) {
            emit documentRequested(request->toVariantMap());
            co_return;
        }
        auto opening = openNoteDocument(m_scope, context, *request, note.title());
        co_await std::move(opening);
    }
    // Once the chat or document is back (at once in the page's column, which reloads again when it closes), a
    // chat made from this tile turns it into a ticked tile.
    if (!self)
        co_return;
    // Reached only after a new chat or a document was opened here, as the other branches return
    // earlier. A change the reload reports comes back through update().
    if (NoteConversationsNotifier *known = self->m_sessions.get())
        known->reload();
}

} // namespace corvella
