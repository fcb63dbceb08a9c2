#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The app around a note the panel saved: whose it is, which note page is open, who waits for the save, and
// where the new note opens.
class SavedNoteHandoff
{
public:
    virtual ~SavedNoteHandoff() = default;

    // None while nobody is signed in.
    virtual std::optional<QString> signedInUserId() const = 0;
    virtual std::optional<QString> activeNoteId() const = 0;
    virtual void publishSavedNote(const QString &noteId) = 0;
    virtual void openRoute(const QString &route) = 0;
};

} // namespace corvella
