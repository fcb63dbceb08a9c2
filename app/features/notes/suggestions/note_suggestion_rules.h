#pragma once

// The decisions of the suggestions strip, apart from its view: which suggestions show on which surface, which
// existing chat a suggestion already has, its label and icon, whether a display was already logged in this
// run, and what a tap asks the assistant for.

#include "core/models/note_suggestion.h"
#include "domain/chat/models/chat_session.h"
#include "domain/chat/models/suggested_prompt.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "domain/notes/models/note.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

// The lead tiles above the suggestions: who spoke and the study tiles, never on the chat sheet.
struct SuggestionLeadTiles
{
    bool who = false;
    bool study = false;
    bool any() const { return who || study; }
};
SuggestionLeadTiles suggestionLeadTiles(const Note &note, const QString &surface);

// Keeps the order; without questions when hideAsk, without "quiz-me" when the study tiles show (they offer
// quizzes themselves).
QList<NoteSuggestion> filterSuggestions(const QList<NoteSuggestion> &items, bool hideAsk, bool study);

// What a question suggestion asks: its prompt when it has one (even an empty one), else its label.
std::optional<QString> suggestionQuestion(const NoteSuggestion &suggestion);
// The note's existing chat for a suggestion: the chat that asked its question, or the document of its action
// key (an action) or of its style (a rewrite). Other kinds never match.
std::optional<ChatSession> cachedFor(const NoteSuggestion &suggestion, const QList<ChatSession> &sessions);

// The label, else the label of the note's action with the key, else the style name, else the key. Labels come
// from the server as plain text.
QString suggestionLabel(const NoteSuggestion &suggestion, const std::optional<QString> &category);
// The icon's name: "question", "magic-wand", "translate", the action's own icon, else "sparkle".
QString suggestionIcon(const NoteSuggestion &suggestion, const std::optional<QString> &category);

// The note's id, the surface and the shown keys, each part separated by "|" and the keys by ",".
QString suggestionDisplayKey(const QString &noteId, const QString &surface, const QStringList &keys);
// True the first time this display key is seen in this run of the app.
bool firstShowingOf(const QString &displayKey);

// The document a non-question suggestion asks for, with its existing document when there is one; none when
// the suggestion lacks what the request needs (a style id, an action prompt).
std::optional<ChatDocumentArgs> suggestionDocumentRequest(const NoteSuggestion &suggestion,
                                                          const std::optional<ChatSession> &session, const Note &note);

// The questions among the suggestions that have a prompt or a label, for the chat's own list of questions.
QList<SuggestedPrompt> suggestionAskPrompts(const std::optional<NoteSuggestions> &suggestions);

} // namespace corvella
