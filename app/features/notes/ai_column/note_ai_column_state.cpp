#include "features/notes/ai_column/note_ai_column_state.h"

#include "features/notes/detail/note_detail_screen_state.h"
#include "core/errors/error_helpers.h"
#include "features/notes/providers/note_documents_provider.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickItem>

namespace corvella {

namespace {

QVariantMap chatViewFor(const QPointer<ProviderScope> &scope, const NoteChatRequest &request, bool insideColumn)
{
    QVariantMap properties{{QStringLiteral("noteId"), request.noteId},
                           {QStringLiteral("title"), request.noteTitle},
                           {QStringLiteral("autofocus"), request.autofocus},
                           {QStringLiteral("insideColumn"), insideColumn}};
    if (request.sessionId)
        properties.insert(QStringLiteral("sessionId"), *request.sessionId);
    if (request.initialPrompt)
        properties.insert(QStringLiteral("initialPrompt"), *request.initialPrompt);
    if (request.note)
        properties.insert(QStringLiteral("note"), QVariant::fromValue(*request.note));
    return {{QStringLiteral("component"), scope ? scope->read(noteChatSeamsProvider).chatViewComponent() : QString()},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("key"), request.key()}};
}

} // namespace

const QString NoteAiColumnState::kColumnChatKey = QStringLiteral("column-chat");

NoteAiColumnState::NoteAiColumnState(NoteDetailScreenState *page)
    : QObject(page)
    , m_page(page)
{
    setObjectName(QStringLiteral("noteAiColumn"));
    connect(page, &NoteDetailScreenState::conditionsChanged, this, &NoteAiColumnState::changed);
    connect(page, &NoteDetailScreenState::noteChanged, this, &NoteAiColumnState::changed);
}

NoteAiColumnState *NoteAiColumnState::existing(const NoteDetailScreenState *page)
{
    return page ? page->findChild<NoteAiColumnState *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

NoteAiColumnState *NoteAiColumnState::of(NoteDetailScreenState *page)
{
    if (!page)
        return nullptr;
    if (NoteAiColumnState *column = existing(page))
        return column;
    auto *column = new NoteAiColumnState(page);
    QQmlEngine::setObjectOwnership(column, QQmlEngine::CppOwnership);
    return column;
}

bool NoteAiColumnState::available() const
{
    return m_page && m_page->conditions().aiColumnAvailable;
}

bool NoteAiColumnState::docked() const
{
    return m_page && m_page->conditions().dockedRoom;
}

bool NoteAiColumnState::shown() const
{
    return available() && m_page->conditions().aiColumnVisible;
}

QString NoteAiColumnState::chatKey() const
{
    return m_chat ? kColumnChatKey : QStringLiteral("chat:fresh:") + QString::number(m_chatSerial);
}

QVariantMap NoteAiColumnState::chatView() const
{
    if (m_chat)
        return *m_chat;
    NoteChatRequest fresh;
    if (m_page && m_page->shownNote()) {
        fresh.noteId = m_page->shownNote()->id();
        fresh.noteTitle = m_page->shownNote()->title();
        fresh.note = *m_page->shownNote();
    } else if (m_page) {
        fresh.noteId = m_page->noteId();
    }
    fresh.autofocus = false;
    QVariantMap view = chatViewFor(m_page ? ProviderScope::of(m_page) : nullptr, fresh, true);
    view.insert(QStringLiteral("key"), chatKey());
    return view;
}

QString NoteAiColumnState::panelKey() const
{
    return m_panel ? QStringLiteral("column-panel:") + QString::number(m_panelSerial) : QString();
}

void NoteAiColumnState::setOpen(bool open)
{
    if (!m_page)
        return;
    m_page->setAiColumnClosed(!open);
    m_page->setAiOverlayOpen(open);
}

void NoteAiColumnState::open(const QVariantMap &chatView)
{
    m_panel.reset();
    m_chat = chatView;
    setOpen(true);
    emit changed();
}

void NoteAiColumnState::openPanel(const QVariantMap &view)
{
    m_panel = view;
    ++m_panelSerial;
    setOpen(true);
    emit changed();
}

void NoteAiColumnState::reloadNoteChats()
{
    ProviderScope *scope = m_page ? ProviderScope::of(m_page) : nullptr;
    if (!scope || m_page->noteId().isEmpty())
        return;
    try {
        scope->read(noteSessionsProvider, m_page->noteId()).reload();
    } catch (const std::exception &error) {
        logLine(QStringLiteral("noteAi"), QStringLiteral("reloading the note's chats failed: ") + safeErrorText(error));
    }
}

void NoteAiColumnState::close()
{
    m_panel.reset();
    reloadNoteChats();
    if (m_page) {
        if (docked())
            m_page->setAiColumnClosed(true);
        else
            m_page->setAiOverlayOpen(false);
    }
    emit changed();
}

void NoteAiColumnState::newChat()
{
    m_panel.reset();
    reloadNoteChats();
    m_chat.reset();
    ++m_chatSerial;
    emit changed();
}

void NoteAiColumnState::back()
{
    if (!m_panel)
        return;
    m_panel.reset();
    emit changed();
}

void NoteAiColumnState::toggle()
{
    if (!available())
        return;
    m_panel.reset();
    if (docked())
        m_page->setAiColumnClosed(!m_page->aiColumnClosed());
    else
        m_page->setAiOverlayOpen(!m_page->aiOverlayOpen());
    emit changed();
}

void NoteAiColumnState::pageRemoved(const QString &key)
{
    if (key != kColumnChatKey && key.startsWith(QStringLiteral("column-panel:")))
        back();
}

NoteAiColumnState *NoteAiColumnScope::maybeOf(const QObject *context)
{
    for (const QObject *at = context; at;) {
        const QVariant page = at->property("page");
        if (auto *state = page.value<NoteDetailScreenState *>())
            return state->conditions().aiColumnAvailable ? NoteAiColumnState::of(state) : nullptr;
        if (auto *pageItself = qobject_cast<const NoteDetailScreenState *>(at))
            return pageItself->conditions().aiColumnAvailable ? NoteAiColumnState::of(const_cast<NoteDetailScreenState *>(pageItself)) : nullptr;
        const auto *item = qobject_cast<const QQuickItem *>(at);
        at = item && item->parentItem() ? static_cast<const QObject *>(item->parentItem()) : at->parent();
    }
    return nullptr;
}

QCoro::Task<> openNoteChat(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, NoteChatRequest request)
{
    if (NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context)) {
        column->open(chatViewFor(scope, request, true));
        co_return;
    }
    if (!scope)
        co_return;
    auto showing = scope->read(noteChatSeamsProvider).showChatSheet(context, request);
    co_await std::move(showing);
}

QCoro::Task<> openNoteDocument(QPointer<ProviderScope> scope, QPointer<QQuickItem> context, ChatDocumentArgs request,
                               QString noteTitle)
{
    if (NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context)) {
        QVariantMap properties{{QStringLiteral("noteId"), request.noteId},
                               {QStringLiteral("title"), noteTitle},
                               {QStringLiteral("insideColumn"), true},
                               {QStringLiteral("document"), request.toVariantMap()}};
        column->open({{QStringLiteral("component"), scope ? scope->read(noteChatSeamsProvider).chatViewComponent() : QString()},
                      {QStringLiteral("properties"), properties},
                      {QStringLiteral("key"), QStringLiteral("document:") + request.sessionId.value_or(request.actionKey.value_or(request.styleId.value_or(QString())))}});
        co_return;
    }
    if (!scope)
        co_return;
    auto showing = scope->read(noteChatSeamsProvider).showDocumentSheet(context, request, noteTitle);
    co_await std::move(showing);
}

bool openInNoteColumn(QQuickItem *context, const QVariantMap &view)
{
    NoteAiColumnState *column = NoteAiColumnScope::maybeOf(context);
    if (!column)
        return false;
    column->openPanel(view);
    return true;
}

} // namespace corvella
