/*
 * Turns a note's suggestions into what the strip shows and what a tap requests. Questions and
 * documents take separate paths: a question is matched to a chat by its text, while an action or
 * rewrite is matched by key or style id, and the chat found can then be passed on to build the
 * document request. Labels, icons and prompts missing from a suggestion are looked up from the
 * note's category and the action key. Apart from the record of displays already seen, the
 * functions keep no state between calls.
 */
#include "features/notes/suggestions/note_suggestion_rules.h"

#include "domain/notes/data/note_prompts.h"

#include <QSet>

namespace corvella {

namespace {

bool nonEmpty(const std::optional<QString> &text)
{
    // Absent and empty text count the same here, so an empty label falls through to the next
    // choice in suggestionLabel.
    return text && !text->isEmpty();
}

} // namespace

SuggestionLeadTiles suggestionLeadTiles(const Note &note, const QString &surface)
{
    const bool onNote = surface == QLatin1String("simple") || surface == QLatin1String("summary");
    return {onNote && whoSpokeShows(note), onNote && showsStudyPack(note)};
}

QList<NoteSuggestion> filterSuggestions(const QList<NoteSuggestion> &items, bool hideAsk, bool study)
{
    QList<NoteSuggestion> kept;
    for (const NoteSuggestion &item : items) {
        if (hideAsk && item.isAsk())
            continue;
        if (study && item.key == QLatin1String("quiz-me"))
            continue;
        kept.append(item);
    }
    return kept;
}

std::optional<QString> suggestionQuestion(const NoteSuggestion &suggestion)
{
    return suggestion.prompt ? suggestion.prompt : suggestion.label;
}

std::optional<ChatSession> cachedFor(const NoteSuggestion &suggestion, const QList<ChatSession> &sessions)
{
    if (suggestion.isAsk())
        return findAskSession(sessions, suggestionQuestion(suggestion).value_or(QString()));
    // From here on a match needs a document session, and the first one in list order wins.
    const bool action = suggestion.kind == QLatin1String("action");
    if (!action && !suggestion.isRewrite())
        return std::nullopt;
    for (const ChatSession &session : sessions) {
        if (!session.isDocument())
            continue;
        if (action && session.actionKey && *session.actionKey == suggestion.key)
            return session;
        // Both ids must be present: two absent style ids would compare equal as optionals and pair
        // unrelated documents.
        if (!action && session.styleId && suggestion.styleId && *session.styleId == *suggestion.styleId)
            return session;
    }
    return std::nullopt;
}

QString suggestionLabel(const NoteSuggestion &suggestion, const std::optional<QString> &category)
{
    if (nonEmpty(suggestion.label))
        return *suggestion.label;
    if (const std::optional<NoteAction> action = noteActionForKey(category, suggestion.key))
        return action->label;
    if (suggestion.styleName)
        return *suggestion.styleName;
    return suggestion.key;
}

QString suggestionIcon(const NoteSuggestion &suggestion, const std::optional<QString> &category)
{
    if (suggestion.isAsk())
        return QStringLiteral("question");
    if (suggestion.isRewrite())
        return QStringLiteral("magic-wand");
    // Tested before the action lookup, so a suggestion with a language gets "translate" even when
    // its key has an icon of its own.
    if (suggestion.language)
        return QStringLiteral("translate");
    if (const std::optional<NoteAction> action = noteActionForKey(category, suggestion.key))
        return action->icon;
    return QStringLiteral("sparkle");
}

QString suggestionDisplayKey(const QString &noteId, const QString &surface, const QStringList &keys)
{
    // Note "n1" on "summary" with keys a and b gives "n1|summary|a,b"; the same keys in another
    // order count as a new display.
    return noteId + QLatin1Char('|') + surface + QLatin1Char('|') + keys.join(QLatin1Char(','));
}

bool firstShowingOf(const QString &displayKey)
{
    // Shared by every strip for the life of the app: a restart logs every display again.
    static QSet<QString> loggedShown;
    if (loggedShown.contains(displayKey))
        return false;
    // Asking also records the key, so call this once per display: a second call with the same key
    // returns false.
    loggedShown.insert(displayKey);
    return true;
}

std::optional<ChatDocumentArgs> suggestionDocumentRequest(const NoteSuggestion &suggestion,
                                                          const std::optional<ChatSession> &session, const Note &note)
{
    ChatDocumentArgs request;
    request.noteId = note.id();
    const QString label = suggestionLabel(suggestion, note.category());
    // An existing document keeps its own action key and style; the suggestion supplies only the
    // prompt and the fallback label.
    if (session) {
        request.sessionId = session->id;
        request.actionKey = session->actionKey;
        request.actionPrompt = suggestion.prompt;
        if (!request.actionPrompt) {
            if (const std::optional<NoteAction> action = noteActionForKey(note.category(), session->actionKey))
                request.actionPrompt = action->prompt;
        }
        request.styleId = session->styleId;
        request.styleName = session->styleName;
        request.actionLabel = session->styleName.value_or(label);
        // The title is the style name, else the session's title, else the label.
        request.title = session->styleName ? session->styleName : session->title ? session->title : std::optional<QString>(label);
        request.outputLanguage = QStringLiteral("ORIGINAL");
        return request;
    }
    if (suggestion.isRewrite()) {
        if (!suggestion.styleId)
            return std::nullopt;
        request.styleId = suggestion.styleId;
        const QString name = suggestion.styleName.value_or(label);
        request.styleName = name;
        request.title = name;
        request.outputLanguage = suggestion.outputLanguage.value_or(QStringLiteral("ORIGINAL"));
        return request;
    }
    std::optional<QString> prompt = suggestion.prompt;
    // Only an absent prompt is looked up; an empty one is kept as given.
    if (!prompt) {
        if (const std::optional<NoteAction> action = noteActionForKey(note.category(), suggestion.key))
            prompt = action->prompt;
    }
    if (!prompt)
        return std::nullopt;
    request.actionKey = suggestion.key;
    request.actionPrompt = prompt;
    request.actionLabel = label;
    request.title = label;
    // The suggestion's language comes first: "es" with an output language of "fr" requests "es".
    request.outputLanguage = suggestion.language ? *suggestion.language
                                                 : suggestion.outputLanguage.value_or(QStringLiteral("ORIGINAL"));
    return request;
}

QList<SuggestedPrompt> suggestionAskPrompts(const std::optional<NoteSuggestions> &suggestions)
{
    QList<SuggestedPrompt> prompts;
    if (!suggestions)
        return prompts;
    for (const NoteSuggestion &item : suggestions->items) {
        // Guarantees at least one of the two texts, which the dereferences below rely on; an item
        // with only the label "Why?" shows and asks "Why?".
        if (!item.isAsk() || (!item.prompt && !item.label))
            continue;
        prompts.append({QStringLiteral("question"), item.label ? *item.label : *item.prompt,
                        item.prompt ? *item.prompt : *item.label});
    }
    return prompts;
}

} // namespace corvella
