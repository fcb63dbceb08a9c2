/*
 * Turns a note, its sessions and the style catalogue into ordered styles, chips and document
 * requests. The functions keep no state between calls, so a caller runs them again when an input
 * changes. The sections combine sectionStyles with the cached maps and the args functions, while
 * the catalogue combines catalogStyles with filteredStyles, cachedFor and the pick functions. A
 * request for an existing document is told from a new one by its sessionId. Session lists must
 * come newest first, because the lookups keep the first match.
 */
#include "features/notes/create_from_note/create_rules.h"

#include "core/l10n/app_localizations.h"
#include "core/models/target_language.h"

#include <algorithm>

namespace corvella {

bool isPassthroughStyleName(const QString &name)
{
    // The comparison uses the stored English name, so "  Keep ORIGINAL " matches while the
    // translated display name does not.
    return name.trimmed().toLower() == QLatin1String("keep original");
}

namespace create_from_note {

QString styleDisplayName(const AppLocalizations &l10n, const QString &name)
{
    // For display alone: requests carry the stored name, see argsForStyle.
    return isPassthroughStyleName(name) ? l10n.text(QStringLiteral("Keep Original"), QStringLiteral("မူလအတိုင်း ထားမယ်")) : name;
}

QString actionIconAddress(const QString &icon)
{
    // The keys are icon names of actions, not file names, and the two sets overlap: "bullets"
    // gives checklist.svg, while "checklist" gives check-done.svg.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("lines"), QStringLiteral("text-lines")},   {QStringLiteral("bullets"), QStringLiteral("checklist")},
        {QStringLiteral("book"), QStringLiteral("graduation-cap")}, {QStringLiteral("bulb"), QStringLiteral("light-bulb")},
        {QStringLiteral("checklist"), QStringLiteral("check-done")}, {QStringLiteral("mail"), QStringLiteral("document")},
        {QStringLiteral("gavel"), QStringLiteral("people")},
    };
    return QStringLiteral("qrc:/qt/qml/Corvella/Notes/icons/") + glyphs.value(icon, QStringLiteral("sparkle"))
        + QStringLiteral(".svg");
}

namespace {

QHash<QString, ChatSession> mostRecentBy(const QList<ChatSession> &sessions,
                                         const std::optional<QString> ChatSession::*field)
{
    QHash<QString, ChatSession> found;
    for (const ChatSession &session : sessions) {
        // The member pointer selects the field to group by, which lets actions and styles share
        // this loop. Chats that are no documents, and sessions with a missing or empty key, are
        // passed over.
        const std::optional<QString> &key = session.*field;
        // The list is newest first: the first document of a key is its most recent one.
        if (session.isDocument() && key && !key->isEmpty() && !found.contains(*key))
            found.insert(*key, session);
    }
    return found;
}

} // namespace

QList<StyleItem> rankedStyles(const QList<StyleItem> &styles, const QHash<QString, int> &usage)
{
    QList<StyleItem> ranked = styles;
    // The comparison falls through to the next criterion only on a tie, and the id at the end
    // makes the order independent of the input order. With usage {b: 2}, b comes before a even if
    // a has the lower sortOrder, since an id missing from usage counts as 0.
    std::stable_sort(ranked.begin(), ranked.end(), [&usage](const StyleItem &a, const StyleItem &b) {
        const int usedA = usage.value(a.id, 0);
        const int usedB = usage.value(b.id, 0);
        if (usedA != usedB)
            return usedA > usedB;
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        // compare gives 0 for names that differ only in case, such as "Recap" and "recap"; the id
        // then decides.
        if (const int byName = a.name.compare(b.name, Qt::CaseInsensitive))
            return byName < 0;
        return a.id < b.id;
    });
    return ranked;
}

QList<StyleItem> sectionStyles(const QList<StyleItem> &library, const QHash<QString, int> &usage, bool noteHasOverview)
{
    constexpr int kShown = 5;
    QList<StyleItem> customs;
    QList<StyleItem> templates;
    for (const StyleItem &style : library) {
        // Skipped before the split and the cut to five, so the pass-through style does not take up
        // a place.
        if (noteHasOverview && isPassthroughStyleName(style.name))
            continue;
        (style.isCustom() ? customs : templates).append(style);
    }
    // Custom styles keep their order and come first, so they can crowd out the templates: with two
    // of them three templates follow, with five or more none does.
    QList<StyleItem> shown = customs + rankedStyles(templates, usage);
    return shown.mid(0, kShown);
}

QList<StyleItem> catalogStyles(const QList<StyleItem> &templates, const QList<StyleItem> &customStyles,
                               const QHash<QString, int> &usage, bool noteHasOverview)
{
    QList<StyleItem> all;
    for (const StyleItem &style : templates) {
        // The test covers templates alone; a custom style named "Keep Original" stays in the
        // catalogue even for a note with an overview.
        if (!(noteHasOverview && isPassthroughStyleName(style.name)))
            all.append(style);
    }
    all += customStyles;
    return rankedStyles(all, usage);
}

QHash<QString, ChatSession> cachedActions(const QList<ChatSession> &sessions)
{
    return mostRecentBy(sessions, &ChatSession::actionKey);
}

QHash<QString, ChatSession> cachedStyles(const QList<ChatSession> &sessions)
{
    return mostRecentBy(sessions, &ChatSession::styleId);
}

ChatDocumentArgs argsForAction(const Note &note, const NoteAction &action)
{
    // sessionId stays unset, which marks the request as one without an existing document.
    // pickAction starts from this request and replaces the language.
    ChatDocumentArgs request;
    request.noteId = note.id();
    request.actionKey = action.key;
    request.actionPrompt = action.prompt;
    request.actionLabel = action.label;
    request.outputLanguage = TargetLanguage::kOriginal;
    request.title = action.label;
    return request;
}

ChatDocumentArgs argsForStyle(const Note &note, const StyleItem &style)
{
    ChatDocumentArgs request;
    request.noteId = note.id();
    request.styleId = style.id;
    request.styleName = style.name;
    request.outputLanguage = TargetLanguage::kOriginal;
    request.title = style.name;
    return request;
}

ChatDocumentArgs argsForCachedDoc(const AppLocalizations &l10n, const Note &note, const ChatSession &session)
{
    // The prompt is not taken from the session but looked up by its key in the note's category;
    // without a match it stays empty.
    const std::optional<NoteAction> action = noteActionForKey(note.category(), session.actionKey);
    ChatDocumentArgs request;
    request.noteId = note.id();
    request.sessionId = session.id;
    request.actionKey = session.actionKey;
    request.actionPrompt = action ? std::optional<QString>(action->prompt) : std::nullopt;
    // The first text that is not empty becomes the label: a session with an empty styleName and
    // the title "Exam recap" is labelled "Exam recap". If nothing is found the label stays unset,
    // and only the title falls back to "Untitled".
    if (session.styleName && !session.styleName->isEmpty())
        request.actionLabel = session.styleName;
    else if (session.title && !session.title->isEmpty())
        request.actionLabel = session.title;
    else if (action)
        request.actionLabel = action->label;
    request.styleId = session.styleId;
    request.styleName = session.styleName;
    request.outputLanguage = TargetLanguage::kOriginal;
    request.title = request.actionLabel.value_or(l10n.text(QStringLiteral("Untitled"), QStringLiteral("ခေါင်းစဉ်မဲ့")));
    return request;
}

std::optional<ChatSession> cachedFor(const QList<ChatSession> &documents, const QString &outputLanguage,
                                     const std::optional<QString> &actionKey, const std::optional<QString> &styleId)
{
    // A document in the note's own language is no answer to a request for a translation.
    if (outputLanguage != TargetLanguage::kOriginal)
        return std::nullopt;
    for (const ChatSession &session : documents) {
        // The tests for a set key are needed because two empty optionals compare equal: without
        // them a style lookup, which passes no actionKey, would match the first session that has
        // no action key.
        if ((actionKey && session.actionKey == actionKey) || (styleId && session.styleId == styleId))
            return session;
    }
    return std::nullopt;
}

ChatDocumentArgs pickAction(const Note &note, const NoteAction &action, const QList<ChatSession> &documents,
                               const QString &outputLanguage)
{
    ChatDocumentArgs request = argsForAction(note, action);
    // While translating, cachedFor finds nothing, so the request has no sessionId even when a
    // document in the note's language exists.
    if (const std::optional<ChatSession> cached = cachedFor(documents, outputLanguage, action.key, std::nullopt))
        request.sessionId = cached->id;
    // Set after argsForAction, which has filled in "ORIGINAL".
    request.outputLanguage = outputLanguage;
    return request;
}

ChatDocumentArgs pickStyle(const Note &note, const StyleItem &style, const QList<ChatSession> &documents,
                              const QString &outputLanguage)
{
    ChatDocumentArgs request = argsForStyle(note, style);
    if (const std::optional<ChatSession> cached = cachedFor(documents, outputLanguage, std::nullopt, style.id))
        request.sessionId = cached->id;
    request.outputLanguage = outputLanguage;
    return request;
}

QString translateTargetFor(const Note &note)
{
    // Either sign is enough: a dominant language whose text contains "burmese" in any case, or the
    // note's own language code. A note without a dominant language is judged by the code alone.
    const bool burmese = note.dominantLanguage().value_or(QString()).toLower().contains(QLatin1String("burmese"))
        || note.language() == TargetLanguage::kBurmese;
    return burmese ? QStringLiteral("ENGLISH") : TargetLanguage::kBurmese;
}

QList<LanguageChip> languageChips(const QString &translateTarget, const QString &outputLanguage)
{
    QList<LanguageChip> chips;
    const QList<TargetLanguage> featured = TargetLanguage::popular();
    const bool targetFeatured = std::any_of(featured.cbegin(), featured.cend(),
                                            [&](const TargetLanguage &language) { return language.code() == translateTarget; });
    // A target that is not featured would have no chip in the loop below, so it gets one of its
    // own at the front.
    if (!targetFeatured)
        chips.append(LanguageChip{translateTarget, true, true});
    for (const TargetLanguage &language : featured) {
        // "ORIGINAL" is no language to translate into, so it gets no chip if the featured list
        // holds it.
        if (language.code() != TargetLanguage::kOriginal)
            chips.append(LanguageChip{language.code(), language.code() == outputLanguage, false});
    }
    return chips;
}

QList<FilterChip> filterChips(const AppLocalizations &l10n, const QList<StyleItem> &styles,
                              const QList<StyleCategory> &categories, const QString &filter)
{
    // The empty id doubles as the empty filter, which makes "All" the selected chip at the start.
    QList<FilterChip> chips{FilterChip{QString(), l10n.text(QStringLiteral("All"), QStringLiteral("အားလုံး")), filter.isEmpty()}};
    if (std::any_of(styles.cbegin(), styles.cend(), [](const StyleItem &style) { return style.isCustom(); }))
        chips.append(FilterChip{kMineFilter, l10n.text(QStringLiteral("My styles"), QStringLiteral("ကိုယ်ပိုင် Style များ")),
                                filter == kMineFilter});
    QList<StyleCategory> ordered = categories;
    // Sorts a copy; categories with the same sortOrder keep the order in which they came.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StyleCategory &a, const StyleCategory &b) { return a.sortOrder < b.sortOrder; });
    for (const StyleCategory &category : ordered) {
        const bool backed = std::any_of(styles.cbegin(), styles.cend(),
                                        [&](const StyleItem &style) { return style.categoryId == category.id; });
        if (backed)
            chips.append(FilterChip{category.id, category.name, filter == category.id});
    }
    return chips;
}

QList<StyleItem> filteredStyles(const QList<StyleItem> &styles, const QString &filter)
{
    if (filter.isEmpty())
        return styles;
    QList<StyleItem> kept;
    for (const StyleItem &style : styles) {
        // A category leaves custom styles out even when their categoryId matches; they are reached
        // through "All" and kMineFilter.
        const bool keep = filter == kMineFilter ? style.isCustom() : (!style.isCustom() && style.categoryId == filter);
        if (keep)
            kept.append(style);
    }
    return kept;
}

QVariantMap quickActionEventProperties(const ChatDocumentArgs &request, const QString &surface)
{
    const bool styled = request.styleId.has_value();
    // The cached property follows from sessionId: argsForCachedDoc sets it, argsForAction and
    // argsForStyle do not.
    return QVariantMap{
        {QStringLiteral("kind"), styled ? QStringLiteral("style") : QStringLiteral("action")},
        {QStringLiteral("key"), request.actionKey.value_or(request.styleId.value_or(QString()))},
        {QStringLiteral("cached"), request.sessionId.has_value()},
        {QStringLiteral("surface"), surface},
    };
}

} // namespace create_from_note
} // namespace corvella
