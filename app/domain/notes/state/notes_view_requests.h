#pragma once

#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// What the notes screen shows: a folder filter (a folder id, "__unfiled__", or none for all notes) and whether
// the to-do segment is shown instead of the notes.
struct NotesViewRecord
{
    Q_GADGET
    Q_PROPERTY(QString folderId READ folderIdOrEmpty)
    Q_PROPERTY(bool todo MEMBER todo)
public:
    std::optional<QString> folderId;
    bool todo = false;

    QString folderIdOrEmpty() const { return folderId.value_or(QString()); }
    friend bool operator==(const NotesViewRecord &, const NotesViewRecord &) = default;
};

// The notes screen's current view, published for the sidebar and the command dispatcher.
class NotesViewNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folderId READ folderId NOTIFY changed)
    Q_PROPERTY(bool todo READ todo NOTIFY changed)
public:
    using QObject::QObject;
    const NotesViewRecord &state() const { return m_state; }
    QString folderId() const { return m_state.folderIdOrEmpty(); }
    bool todo() const { return m_state.todo; }
    void set(const NotesViewRecord &record);

signals:
    void changed();

private:
    NotesViewRecord m_state;
};

// A one-slot mailbox: a sender writes a value (and usually goes to "/notes"); the notes screen, which may not
// exist yet, takes it when it is created or when it changes, and the take writes the empty value back, so
// that every request is handled once.
template<typename T>
class RequestSlot
{
public:
    const std::optional<T> &pending() const { return m_value; }
    void put(T value) { m_value = std::move(value); }
    std::optional<T> take() { return std::exchange(m_value, std::nullopt); }

private:
    std::optional<T> m_value;
};

class NotesViewRequestNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<NotesViewRecord> &pending() const { return m_slot.pending(); }
    void request(NotesViewRecord record);
    Q_INVOKABLE void requestFolder(const QString &folderId, bool todo);
    std::optional<NotesViewRecord> take();

signals:
    void requested();

private:
    RequestSlot<NotesViewRecord> m_slot;
};

// A note id for the notes screen: to open beside the list, or to select.
class NoteRequestNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<QString> &pending() const { return m_slot.pending(); }
    Q_INVOKABLE void request(const QString &noteId);
    std::optional<QString> take();

signals:
    void requested();

private:
    RequestSlot<QString> m_slot;
};

class TodoSegmentRequestNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool pending() const { return m_value; }
    Q_INVOKABLE void request();
    // Whether a request was pending; writes false back.
    bool take();

signals:
    void requested();

private:
    bool m_value = false;
};

extern const Provider<NotesViewNotifier> notesViewProvider;
extern const Provider<NotesViewRequestNotifier> notesViewRequestProvider;
// Every bump asks the shown to-do view to open its manual entry once more.
extern const Provider<RequestCounter> addTodoRequestProvider;
extern const Provider<NoteRequestNotifier> openNoteBesideRequestProvider;
extern const Provider<NoteRequestNotifier> selectNoteRequestProvider;
extern const Provider<TodoSegmentRequestNotifier> todoSegmentRequestProvider;

// The notes screen's end of the requests. Created with the screen: it first handles what is pending (a view
// request, then a to-do segment request, then a selection request), then every later request, each once.
class NotesRequestInbox : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void(const NotesViewRecord &)> showView = {};
        std::function<void()> addTodo = {};
        std::function<void(const QString &noteId)> openBeside = {};
        std::function<void(const QString &noteId)> select = {};
        std::function<void()> showTodoSegment = {};
    };

    NotesRequestInbox(ProviderScope &scope, Handlers handlers, QObject *parent = nullptr);

    // Handles the pending requests, in order, and starts listening. Call once the screen can act on them.
    void attach();

private:
    void takeView();
    void takeTodoSegment();
    void takeSelect();
    void takeOpenBeside();

    NotesViewRequestNotifier &m_view;
    RequestCounter &m_addTodo;
    NoteRequestNotifier &m_openBeside;
    NoteRequestNotifier &m_select;
    TodoSegmentRequestNotifier &m_todoSegment;
    Handlers m_handlers;
    bool m_attached = false;
};

} // namespace corvella
