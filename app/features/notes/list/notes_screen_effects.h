#pragma once

#include "domain/notes/state/notes_view_requests.h"

#include <QString>

namespace corvella {

// What the notes screen's state asks of the world around it. The screen's model carries the effects out over
// its providers and views; tests write them down.
class NotesScreenEffects
{
public:
    virtual ~NotesScreenEffects() = default;

    // Start loading a folder window without waiting.
    virtual void loadFolder(const QString &key) = 0;
    // Whether the folder window of the key was served from the device's cache.
    virtual bool folderFromCache(const QString &key) const = 0;
    // The list jumps back to its top.
    virtual void scrollToTop() = 0;
    // The search field takes or loses the keyboard focus.
    virtual void focusSearch(bool focused) = 0;
    // Hands a query to the search screen and opens it.
    virtual void escalate(const QString &query) = 0;
    // Opens a route ("/note/<id>").
    virtual void push(const QString &route) = 0;
    // A failure, a folder change or the network's return forgets the last failed page load.
    virtual void clearPagingFailure() = 0;
    // The view changed: for notesViewProvider.
    virtual void publishView(const NotesViewRecord &view) = 0;
};

} // namespace corvella
