#pragma once

// Deleting one note from its card: online, asked, still online, then deleted, with the outcome as a toast.

#include <QString>

#include <QCoroTask>

#include <functional>

namespace corvella {

struct NoteDeletePrompt
{
    // Shows its own offline or blocked toast when it answers false.
    std::function<bool()> requireOnline;
    std::function<QCoro::Task<bool>()> confirm;
    std::function<void(QString message)> showSuccess;
    std::function<void(QString message)> showError;
};

struct NoteDeleteServices
{
    // Throws on failure.
    std::function<QCoro::Task<>(QString noteId)> deleteNote;
    // Refreshes the folder counts without waiting; never throws.
    std::function<void()> recountFolders;
};

// True when the note was deleted. The services and the prompt's toasts must outlive the card that asked, so
// the outcome still shows after the list dropped the card.
QCoro::Task<bool> deleteNoteAfterAsking(NoteDeletePrompt prompt, NoteDeleteServices services, QString noteId);

} // namespace corvella
