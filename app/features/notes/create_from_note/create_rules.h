#pragma once

// What the create-from-note sections and the catalogue offer for a note and which request a tap makes: the
// styles in their order, the documents made before, the output language and the filters, and the analytics
// of a tap. Views only show what these give.

#include "domain/chat/models/chat_session.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "domain/notes/data/note_prompts.h"
#include "domain/notes/models/note.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

class AppLocalizations;

// The style that leaves the text as it is: "keep original" in any case, blanks around it ignored.
bool isPassthroughStyleName(const QString &name);

namespace create_from_note {

// A style's name as shown: the pass-through style's in the app language, any other as the user wrote it.
QString styleDisplayName(const AppLocalizations &l10n, const QString &name);

// The address of the glyph an action's icon name stands for; the sparkle for a name without one.
QString actionIconAddress(const QString &icon);

// A sorted copy: more notes written in a style first, then sort order, then name (case aside), then id.
QList<StyleItem> rankedStyles(const QList<StyleItem> &styles, const QHash<QString, int> &usage);

// The styles under the summary: the custom styles in library order, then the templates ranked, five at most;
// the pass-through style is left out of the templates and custom styles alike for a note with an overview.
QList<StyleItem> sectionStyles(const QList<StyleItem> &library, const QHash<QString, int> &usage, bool noteHasOverview);

// The catalogue's styles: every template (less the pass-through style for a note with an overview) and every
// custom style, ranked together.
QList<StyleItem> catalogStyles(const QList<StyleItem> &templates, const QList<StyleItem> &customStyles,
                               const QHash<QString, int> &usage, bool noteHasOverview);

// The most recent document of each action key and of each style id among the note's sessions.
QHash<QString, ChatSession> cachedActions(const QList<ChatSession> &sessions);
QHash<QString, ChatSession> cachedStyles(const QList<ChatSession> &sessions);

// The requests of the sections, always in the note's own language.
ChatDocumentArgs argsForAction(const Note &note, const NoteAction &action);
ChatDocumentArgs argsForStyle(const Note &note, const StyleItem &style);
ChatDocumentArgs argsForCachedDoc(const AppLocalizations &l10n, const Note &note, const ChatSession &session);

// The catalogue's document for an action key or a style id: none while translating, else the most recent
// of the note's documents with that key or id.
std::optional<ChatSession> cachedFor(const QList<ChatSession> &documents, const QString &outputLanguage,
                                     const std::optional<QString> &actionKey, const std::optional<QString> &styleId);
ChatDocumentArgs pickAction(const Note &note, const NoteAction &action, const QList<ChatSession> &documents,
                               const QString &outputLanguage);
ChatDocumentArgs pickStyle(const Note &note, const StyleItem &style, const QList<ChatSession> &documents,
                              const QString &outputLanguage);

// The language "Translate" offers first: English for a Burmese note, else Burmese.
QString translateTargetFor(const Note &note);

struct LanguageChip
{
    QString code;
    bool selected = false;
    // The chip of a target outside the featured languages: its tap opens the language picker.
    bool opensPicker = false;

    bool operator==(const LanguageChip &) const = default;
};
// The language chips while translating, before "More".
QList<LanguageChip> languageChips(const QString &translateTarget, const QString &outputLanguage);

// The style filter: all styles, the user's own, or one category.
inline const QString kMineFilter = QStringLiteral("MINE");

struct FilterChip
{
    // Empty for "All".
    QString id;
    QString label;
    bool selected = false;

    bool operator==(const FilterChip &) const = default;
};
QList<FilterChip> filterChips(const AppLocalizations &l10n, const QList<StyleItem> &styles,
                              const QList<StyleCategory> &categories, const QString &filter);
QList<StyleItem> filteredStyles(const QList<StyleItem> &styles, const QString &filter);

// The properties of "note_quick_action_clicked" for a section's request.
QVariantMap quickActionEventProperties(const ChatDocumentArgs &request, const QString &surface);

} // namespace create_from_note
} // namespace corvella
