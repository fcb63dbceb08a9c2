/*
 * Feeds the create-from-note sections and carries out their taps. Changes of the note, its
 * conversations or the style catalogue lead to refresh(), which compares both lists with their
 * last values and emits what changed. A tap finds its item by index, chooses between a request for
 * an existing document and one for a new document, and passes it to dispatch(), which logs it and
 * then hands it on. The chip and map helpers at the top are free functions, so that the
 * catalogue's model can build the same chips.
 */
#include "features/notes/create_from_note/create_sections_model.h"

#include "analytics/analytics_client.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "features/notes/ai_column/note_chat_opening.h"
#include "features/notes/create_from_note/create_rules.h"
#include "features/notes/detail/note_chip_texts.h"

#include <QCoroTask>

namespace corvella {

using namespace create_from_note;

namespace {

// The request's optional fields by their key in its map (ChatDocumentArgs::toVariantMap).
const std::pair<const char *, std::optional<QString> ChatDocumentArgs::*> kOptionalFields[] = {
    {"sessionId", &ChatDocumentArgs::sessionId},     {"actionKey", &ChatDocumentArgs::actionKey},
    {"actionPrompt", &ChatDocumentArgs::actionPrompt}, {"actionLabel", &ChatDocumentArgs::actionLabel},
    {"styleId", &ChatDocumentArgs::styleId},         {"styleName", &ChatDocumentArgs::styleName},
    {"title", &ChatDocumentArgs::title},
};

} // namespace

// Reverses toVariantMap for the fields listed in kOptionalFields and the two plain ones. An
// optional field added to the request must be listed there too, or it is lost on the way back.
ChatDocumentArgs documentRequestFromMap(const QVariantMap &map)
{
    ChatDocumentArgs request;
    request.noteId = map.value(QStringLiteral("noteId")).toString();
    request.outputLanguage = map.value(QStringLiteral("outputLanguage")).toString();
    for (const auto &[key, field] : kOptionalFields) {
        const QString name = QString::fromLatin1(key);
        // An absent key leaves the field unset rather than set to an empty string. The difference
        // matters: quickActionEventProperties, for one, reads a set sessionId as a cached
        // document.
        if (map.contains(name))
            request.*field = map.value(name).toString();
    }
    return request;
}

QVariantMap actionChipEntry(const NoteAction &action, bool cached)
{
    return QVariantMap{{QStringLiteral("key"), action.key},
                       {QStringLiteral("label"), action.label},
                       {QStringLiteral("icon"), actionIconAddress(action.icon)},
                       {QStringLiteral("cached"), cached}};
}

QVariantMap styleChipEntry(const AppLocalizations &l10n, const StyleItem &style, bool cached)
{
    // The name is the translated one for the pass-through style, so code that needs to recognise a
    // style must use the id. A style without a level gives an empty string.
    return QVariantMap{{QStringLiteral("id"), style.id},
                       {QStringLiteral("name"), styleDisplayName(l10n, style.name)},
                       {QStringLiteral("level"), style.level.value_or(QString())},
                       {QStringLiteral("dotColor"), styleLevelColor(style.level)},
                       {QStringLiteral("cached"), cached}};
}

// Follows all conversations, chats included; cachedActions and cachedStyles pick out the
// documents.
CreateSectionsModel::CreateSectionsModel(QObject *parent)
    : NoteSectionModel(Conversations::all, parent)
{
    // The note, the view's language and the note's conversations reach both lists, and so does where the
    // section sits.
    connect(this, &NoteSectionModel::changed, this, &CreateSectionsModel::refresh);
    connect(this, &CreateSectionsModel::surfaceChanged, this, &CreateSectionsModel::refresh);
    connect(this, &CreateSectionsModel::ownHandlerChanged, this, &CreateSectionsModel::refresh);
}

void CreateSectionsModel::refresh()
{
    // The cached marks are part of the compared values, so a new document for an action emits
    // actionsChanged() although the actions themselves are the same.
    if (m_actionsGroup.changedTo({actions()}))
        emit actionsChanged();
    if (m_stylesGroup.changedTo({styles()}))
        emit stylesChanged();
}

void CreateSectionsModel::attached(ProviderScope &scope)
{
    // Made here and not in the constructor because the catalogue is read from the scope. It brings
    // in changed styles and usage counts, which can reorder the templates.
    connect(&scope.read(noteStyleCatalogProvider), &NoteStyleCatalog::changed, this, &CreateSectionsModel::refresh);
}

QList<StyleItem> CreateSectionsModel::shownStyles() const
{
    if (!scope() || !note())
        return {};
    const NoteStyleCatalog &catalog = scope()->read(noteStyleCatalogProvider);
    return sectionStyles(catalog.libraryStyles(), catalog.usage(), note()->hasOverview());
}

QVariantList CreateSectionsModel::actions() const
{
    if (!note())
        return {};
    // The map is built once before the loop, so that the sessions are not searched again for each
    // action.
    const QHash<QString, ChatSession> cached = cachedActions(conversations());
    QVariantList list;
    for (const NoteAction &action : noteActionsForCategory(note()->category()))
        list.append(actionChipEntry(action, cached.contains(action.key)));
    return list;
}

QVariantList CreateSectionsModel::styles() const
{
    const QHash<QString, ChatSession> cached = cachedStyles(conversations());
    QVariantList list;
    for (const StyleItem &style : shownStyles())
        list.append(styleChipEntry(l10n(), style, cached.contains(style.id)));
    return list;
}

void CreateSectionsModel::tapAction(int index, QQuickItem *context)
{
    if (!note())
        return;
    // The list is built as in actions(), so the view's index fits as long as the note's category
    // is the same. An index outside it, such as -1, does nothing.
    const QList<NoteAction> all = noteActionsForCategory(note()->category());
    if (index < 0 || index >= all.size())
        return;
    const NoteAction &action = all.at(index);
    const QHash<QString, ChatSession> cached = cachedActions(conversations());
    // With a document at hand the request carries its sessionId and takes its label from the
    // session; otherwise it carries the action's own prompt and label.
    dispatch(cached.contains(action.key) ? argsForCachedDoc(l10n(), *note(), cached.value(action.key))
                                         : argsForAction(*note(), action),
             context);
}

void CreateSectionsModel::tapStyle(int index, QQuickItem *context)
{
    // Ranking depends on usage, so the index is resolved against the order at the time of the tap.
    // shownStyles() is empty without a scope or a note, which leaves no valid index.
    const QList<StyleItem> all = shownStyles();
    if (!note() || index < 0 || index >= all.size())
        return;
    const StyleItem &style = all.at(index);
    const QHash<QString, ChatSession> cached = cachedStyles(conversations());
    dispatch(cached.contains(style.id) ? argsForCachedDoc(l10n(), *note(), cached.value(style.id)) : argsForStyle(*note(), style),
             context);
}

void CreateSectionsModel::dispatch(const ChatDocumentArgs &request, QQuickItem *context)
{
    if (!scope() || !note())
        return;
    // Logged before the handler is chosen, so that both ways count the tap, with m_surface telling
    // where it came from.
    auto sending = scope()->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("note_quick_action_clicked"), quickActionEventProperties(request, m_surface));
    // The empty callback means nothing waits for the result: the request goes on without knowing
    // whether the event was sent.
    QCoro::connect(std::move(sending), this, [] { });
    // The own handler gets the request as a map, which documentRequestFromMap can turn back.
    // Returning here keeps document mode from opening as well.
    if (m_ownHandler) {
        emit documentRequested(request.toVariantMap());
        return;
    }
    // The request holds the note's id but not its title, so the title is passed along separately.
    auto opening = openNoteDocument(scope(), context, request, note()->title());
    QCoro::connect(std::move(opening), this, [] { });
}

void CreateSectionsModel::catalogOpened()
{
    if (!scope())
        return;
    // Needs a scope but no note, since the event carries the surface alone.
    auto sending = scope()->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("note_catalog_opened"), {{QStringLiteral("surface"), m_surface}});
    QCoro::connect(std::move(sending), this, [] { });
}

} // namespace corvella
