/*
 * Holds the chat and the panel of a note page's AI column and works out from the page's conditions
 * whether and where it shows. Being open is not stored here: the actions write two flags on the
 * page, and shown() reads the result back from its conditions. Changes of place or panel go
 * through refresh, which emits only for values that moved, while chatChanged is emitted directly
 * by whatever changes the chat.
 */
#include "features/notes/ai_column/note_ai_column_state.h"

#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/detail/note_detail_screen_state.h"
#include "core/errors/error_helpers.h"
#include "domain/chat/state/note_documents_provider.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickItem>

namespace corvella {

const QString NoteAiColumnState::kColumnChatKey = QStringLiteral("column-chat");

NoteAiColumnState::NoteAiColumnState(NoteDetailScreenState *page)
    : QObject(page)
    , m_page(page)
{
    setObjectName(QStringLiteral("noteAiColumn"));
    connect(page, &NoteDetailScreenState::conditionsChanged, this, &NoteAiColumnState::refresh);
    // A fresh chat is about the note as the page shows it; a chat handed in keeps its own view.
    connect(page, &NoteDetailScreenState::noteChanged, this, [this] {
        if (!m_chat)
            emit chatChanged();
    });
    // Records the first values, so that later calls have something to compare with.
    refresh();
}

void NoteAiColumnState::refresh()
{
    if (m_place.changedTo({available(), docked(), shown(), columnWidth()}))
        emit placeChanged();
    // A new panel always takes a new serial, so its key and serial tell every change of its view.
    if (m_panelValues.changedTo({hasPanel(), panelKey(), m_panelSerial}))
        emit panelChanged();
}

NoteAiColumnState *NoteAiColumnState::existing(const NoteDetailScreenState *page)
{
    // Only direct children are searched, as the constructor makes the page the column's parent.
    return page ? page->findChild<NoteAiColumnState *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

NoteAiColumnState *NoteAiColumnState::of(NoteDetailScreenState *page)
{
    if (!page)
        return nullptr;
    if (NoteAiColumnState *column = existing(page))
        return column;
    auto *column = new NoteAiColumnState(page);
    // The page deletes the column as its child; stating C++ ownership keeps the JavaScript engine
    // from doing so after handing it to QML.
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
    // The number sets fresh chats apart: the first is "chat:fresh:0" and the one after newChat
    // "chat:fresh:1". Chats handed in share one key, so a switch between two of them shows only
    // through chatChanged.
    return m_chat ? kColumnChatKey : QStringLiteral("chat:fresh:") + QString::number(m_chatSerial);
}

QVariantMap NoteAiColumnState::chatView() const
{
    if (m_chat)
        return *m_chat;
    NoteChatRequest fresh;
    // Until the page has a note to show, the chat gets only its id; noteChanged later makes views
    // read this again.
    if (m_page && m_page->shownNote()) {
        fresh.noteId = m_page->shownNote()->id();
        fresh.noteTitle = m_page->shownNote()->title();
        fresh.note = *m_page->shownNote();
    } else if (m_page) {
        fresh.noteId = m_page->noteId();
    }
    fresh.autofocus = false;
    QVariantMap view = noteChatView(m_page ? ProviderScope::of(m_page) : nullptr, fresh, true);
    // Inserted last, so that this key replaces one the view may already carry.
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
    // Both flags are written because the docked and the floating column each follow their own; the
    // column thus stays open when the page changes from one to the other.
    m_page->setAiColumnClosed(!open);
    m_page->setAiOverlayOpen(open);
}

void NoteAiColumnState::open(const QVariantMap &chatView)
{
    m_panel.reset();
    m_chat = chatView;
    setOpen(true);
    emit chatChanged();
    refresh();
}

void NoteAiColumnState::openPanel(const QVariantMap &view)
{
    m_panel = view;
    // Opening the same view twice still moves the key, from "column-panel:1" to "column-panel:2",
    // which is how refresh notices it.
    ++m_panelSerial;
    setOpen(true);
    refresh();
}

void NoteAiColumnState::reloadNoteChats()
{
    ProviderScope *scope = m_page ? ProviderScope::of(m_page) : nullptr;
    if (!scope || m_page->noteId().isEmpty())
        return;
    // A failure is only logged, so that close and newChat can finish their own work.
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
        // Unlike setOpen, this touches only the flag of the present layout. m_chat is left alone,
        // so the next opening shows the same chat.
        if (docked())
            m_page->setAiColumnClosed(true);
        else
            m_page->setAiOverlayOpen(false);
    }
    refresh();
}

void NoteAiColumnState::newChat()
{
    m_panel.reset();
    reloadNoteChats();
    m_chat.reset();
    // Raised even if the chat shown was already a fresh one, so that its key changes and the new
    // chat can be told from the old.
    ++m_chatSerial;
    emit chatChanged();
    refresh();
}

void NoteAiColumnState::back()
{
    if (!m_panel)
        return;
    m_panel.reset();
    refresh();
}

void NoteAiColumnState::toggle()
{
    // This also proves m_page non-null for the lines below, since available() is false without a
    // page.
    if (!available())
        return;
    m_panel.reset();
    if (docked())
        m_page->setAiColumnClosed(!m_page->aiColumnClosed());
    else
        m_page->setAiOverlayOpen(!m_page->aiOverlayOpen());
    refresh();
}

void NoteAiColumnState::pageRemoved(const QString &key)
{
    // Losing a chat page changes nothing here. When the header's back has already cleared the
    // panel, the later report of its lost page finds none and does nothing.
    if (key != kColumnChatKey && key.startsWith(QStringLiteral("column-panel:")))
        back();
}

} // namespace corvella
