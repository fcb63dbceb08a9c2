#pragma once

// The ask card of the home screen's side column: its heading, its three prompts and what a tapped prompt
// opens.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// A question the user can start with a tap: the chip shows the label, the conversation sends the prompt.
struct HomePrompt
{
    QString icon;
    QString label;
    QString prompt;
};

// The first three of the library-wide prompts, in the app language.
QList<HomePrompt> homeAskPrompts(const AppLocalizations &l10n);

// What the card needs to know of one of the user's conversations.
struct AskSession
{
    QString id;
    QString title;
    // "all" for a conversation over all notes.
    QString scope;
    // "document" for a conversation about one document; anything else is a chat.
    QString kind;
    std::optional<QDateTime> lastMessageAt;
};

// The first chat over all notes whose trimmed title is the trimmed label and whose last message is from
// today's local date; none for a blank label.
std::optional<AskSession> findTodaysAskSession(const QList<AskSession> &sessions, const QString &label,
                                               const QDateTime &now);

// Where a tapped prompt leads: back to today's conversation of the same label, so that the user sees the
// answer instead of asking again, or to a new conversation over all notes that sends the prompt first.
struct AskStep
{
    QString route;
    // Set for a new conversation: its title and the question it sends as soon as it opens.
    std::optional<QString> title;
    std::optional<QString> pendingPrompt;
    bool autofocus = false;
};
AskStep askStep(const QList<AskSession> &sessions, const HomePrompt &prompt, const QDateTime &now);

// The read-only composer's tap: a new, empty conversation over all notes with the input focused.
AskStep composerStep();

// "Chat with your notes", "Ask anything about your note", "Ask anything across your <N> notes".
QString askHeading(const AppLocalizations &l10n, int noteCount);
QString askComposerHint(const AppLocalizations &l10n);

} // namespace corvella
