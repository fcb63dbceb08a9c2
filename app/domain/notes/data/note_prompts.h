#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One AI action on a note: the label shown (in the app's language at the time it was made), the English
// prompt sent to the assistant and the name of its icon (each action of a set has its own).
struct NoteAction
{
    QString key;
    QString label;
    QString prompt;
    QString icon;
};

// The actions offered for a note of this category: the meeting set for no category, "meeting", "interview" and
// "podcast"; the general set without "quiz-me" for "lecture"; the general set otherwise. Labels follow the
// current app language; prompts are always English.
QList<NoteAction> noteActionsForCategory(const std::optional<QString> &category);

// The action with this key offered for the category, else the first with that key in the meeting set and then
// the general set; none for no key or an unknown one.
std::optional<NoteAction> noteActionForKey(const std::optional<QString> &category, const std::optional<QString> &key);

} // namespace corvella
