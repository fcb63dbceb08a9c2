/*
 * Passes requests to the notes screen, even ones made before it exists. A sender stores a value
 * and signals; the inbox's take methods empty the slot and call the screen's handler, and the same
 * methods serve both requests pending at attach and later ones. A slot holds one value, so a newer
 * request replaces one not yet taken. Adding a to-do is a counter instead, with nothing to take.
 */
#include "domain/notes/state/notes_view_requests.h"

namespace corvella {

void NotesViewNotifier::set(const NotesViewRecord &record)
{
    if (record == m_state)
        return;
    m_state = record;
    emit changed();
}

// Stored before the signal, because a directly connected inbox takes it while the signal is being
// emitted. Equal records are not filtered, so asking twice signals twice.
void NotesViewRequestNotifier::request(NotesViewRecord record)
{
    m_slot.put(std::move(record));
    emit requested();
}

void NotesViewRequestNotifier::requestFolder(const QString &folderId, bool todo)
{
    // An empty id becomes no folder filter, which lets QML callers, who pass a plain string, ask
    // for all notes.
    request({folderId.isEmpty() ? std::nullopt : std::optional<QString>(folderId), todo});
}

std::optional<NotesViewRecord> NotesViewRequestNotifier::take() { return m_slot.take(); }

void NoteRequestNotifier::request(const QString &noteId)
{
    m_slot.put(noteId);
    emit requested();
}

std::optional<QString> NoteRequestNotifier::take() { return m_slot.take(); }

void TodoSegmentRequestNotifier::request()
{
    // Repeated requests before a take merge into one.
    m_value = true;
    emit requested();
}

bool TodoSegmentRequestNotifier::take() { return std::exchange(m_value, false); }

const Provider<NotesViewNotifier> notesViewProvider{"notesViewProvider", [](ProviderScope &) {
    return std::make_unique<NotesViewNotifier>();
}};
const Provider<NotesViewRequestNotifier> notesViewRequestProvider{"notesViewRequestProvider", [](ProviderScope &) {
    return std::make_unique<NotesViewRequestNotifier>();
}};
const Provider<RequestCounter> addTodoRequestProvider{"addTodoRequestProvider", [](ProviderScope &) {
    return std::make_unique<RequestCounter>();
}};
const Provider<NoteRequestNotifier> openNoteBesideRequestProvider{"openNoteBesideRequestProvider", [](ProviderScope &) {
    return std::make_unique<NoteRequestNotifier>();
}};
const Provider<NoteRequestNotifier> selectNoteRequestProvider{"selectNoteRequestProvider", [](ProviderScope &) {
    return std::make_unique<NoteRequestNotifier>();
}};
const Provider<TodoSegmentRequestNotifier> todoSegmentRequestProvider{"todoSegmentRequestProvider", [](ProviderScope &) {
    return std::make_unique<TodoSegmentRequestNotifier>();
}};

// Only looks up the notifiers; nothing is taken until attach. They are held by reference, so they
// must outlive the inbox.
NotesRequestInbox::NotesRequestInbox(ProviderScope &scope, Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_view(scope.read(notesViewRequestProvider))
    , m_addTodo(scope.read(addTodoRequestProvider))
    , m_openBeside(scope.read(openNoteBesideRequestProvider))
    , m_select(scope.read(selectNoteRequestProvider))
    , m_todoSegment(scope.read(todoSegmentRequestProvider))
    , m_handlers(std::move(handlers))
{ }

void NotesRequestInbox::attach()
{
    // A second round of connections would run the add-to-do handler twice for each bump.
    if (m_attached)
        return;
    m_attached = true;
    takeView();
    takeTodoSegment();
    takeSelect();
    connect(&m_view, &NotesViewRequestNotifier::requested, this, &NotesRequestInbox::takeView);
    connect(&m_todoSegment, &TodoSegmentRequestNotifier::requested, this, &NotesRequestInbox::takeTodoSegment);
    connect(&m_select, &NoteRequestNotifier::requested, this, &NotesRequestInbox::takeSelect);
    connect(&m_openBeside, &NoteRequestNotifier::requested, this, &NotesRequestInbox::takeOpenBeside);
    // Bumps made before this point are not replayed, since only changes of the counter are heard.
    connect(&m_addTodo, &RequestCounter::valueChanged, this, [this] {
        if (m_handlers.addTodo)
            m_handlers.addTodo();
    });
}

void NotesRequestInbox::takeView()
{
    // The take comes first, so a request is used up even when no handler is set.
    if (const std::optional<NotesViewRecord> record = m_view.take(); record && m_handlers.showView)
        m_handlers.showView(*record);
}

void NotesRequestInbox::takeTodoSegment()
{
    // The flag is cleared before the handler is checked and called, so a request made inside the
    // handler is kept as a new one.
    if (m_todoSegment.take() && m_handlers.showTodoSegment)
        m_handlers.showTodoSegment();
}

void NotesRequestInbox::takeSelect()
{
    if (const std::optional<QString> id = m_select.take(); id && m_handlers.select)
        m_handlers.select(*id);
}

void NotesRequestInbox::takeOpenBeside()
{
    if (const std::optional<QString> id = m_openBeside.take(); id && m_handlers.openBeside)
        m_handlers.openBeside(*id);
}

} // namespace corvella
