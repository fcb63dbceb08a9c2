#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The counted and parameterised texts of the folder manager and the move sheet, in the current app language.
// The plural choice is by the number itself: exactly 1 takes the one-form, every other number the other.

// The manager's title line: "1 folder", "3 folders".
QString folderCountText(int count);
// Under a folder's name: "1 note", "12 notes".
QString folderNoteCountText(int count);

struct FolderDeleteConfirmation
{
    QString title;
    QString message;
};

// What the delete dialog asks. The message says what happens to the folder's notes; without a count counted
// on the server it speaks of "any notes", since a number from the cache may be wrong.
FolderDeleteConfirmation folderDeleteConfirmation(const QString &folderName, std::optional<int> noteCount);
QString folderDeletedText(const QString &folderName);
QString folderOrderSavedText();
QString folderOrderFailedText(const QString &reason);

// The move sheet's title: "Move to folder" for one note, "Move 3 notes" for several.
QString moveSheetTitle(int noteCount);
// The toast after a move; no folder name means the notes were taken out of their folders.
QString movedToast(int noteCount, const std::optional<QString> &folderName);

} // namespace corvella
