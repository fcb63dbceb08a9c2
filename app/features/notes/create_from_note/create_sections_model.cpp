#include "features/notes/create_from_note/create_sections_model.h"

#include "analytics/analytics_client.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "features/notes/create_from_note/create_rules.h"
#include "features/notes/detail/note_chip_texts.h"
#include "features/notes/providers/note_documents_provider.h"

#include <QCoroTask>

namespace corvella {

using namespace create_from_note;

namespace {

// The request's optional fields by their key in the map.
const std::pair<const char *, std::optional<QString> NoteDocumentRequest::*> kOptionalFields[] = {
    {"sessionId", &NoteDocumentRequest::sessionId},     {"actionKey", &NoteDocumentRequest::actionKey},
    {"actionPrompt", &NoteDocumentRequest::actionPrompt}, {"actionLabel", &NoteDocumentRequest::actionLabel},
    {"styleId", &NoteDocumentRequest::styleId},         {"styleName", &NoteDocumentRequest::styleName},
    {"title", &NoteDocumentRequest::title},
};

} // namespace

QVariantMap documentRequestMap(const NoteDocumentRequest &request)
{
    QVariantMap map{{QStringLiteral("noteId"), request.noteId}, {QStringLiteral("language"), request.language}};
    for (const auto &[key, field] : kOptionalFields) {
        if (const std::optional<QString> &value = request.*field)
            map.insert(QString::fromLatin1(key), *value);
    }
    return map;
}

NoteDocumentRequest documentRequestFromMap(const QVariantMap &map)
{
    NoteDocumentRequest request;
    request.noteId = map.value(QStringLiteral("noteId")).toString();
    request.language = map.value(QStringLiteral("language")).toString();
    for (const auto &[key, field] : kOptionalFields) {
        const QString name = QString::fromLatin1(key);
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
    return QVariantMap{{QStringLiteral("id"), style.id},
                       {QStringLiteral("name"), styleDisplayName(l10n, style.name)},
                       {QStringLiteral("level"), style.level.value_or(QString())},
                       {QStringLiteral("dotColor"), styleLevelColor(style.level)},
                       {QStringLiteral("cached"), cached}};
}

CreateSectionsModel::CreateSectionsModel(QObject *parent)
    : QObject(parent)
{
}

CreateSectionsModel::~CreateSectionsModel() = default;

void CreateSectionsModel::componentComplete()
{
    attach(ProviderScope::of(this));
}

void CreateSectionsModel::attach(ProviderScope *scope)
{
    if (!scope || m_scope)
        return;
    m_scope = scope;
    connect(&scope->read(noteStyleCatalogProvider), &NoteStyleCatalog::changed, this, &CreateSectionsModel::changed);
    follow();
    // What was read before the scope was there (the styles, the documents) reads again.
    emit changed();
}

void CreateSectionsModel::setNoteValue(const QVariant &value)
{
    const std::optional<Note> note = value.canConvert<Note>() ? std::optional<Note>(value.value<Note>()) : std::nullopt;
    const bool otherNote = (note ? note->id() : QString()) != (m_note ? m_note->id() : QString());
    m_note = note;
    if (otherNote)
        follow();
    emit changed();
}

void CreateSectionsModel::setLanguageCode(const QString &code)
{
    if (code == m_languageCode)
        return;
    m_languageCode = code;
    emit changed();
}

void CreateSectionsModel::follow()
{
    disconnect(m_sessionsConnection);
    m_sessions = {};
    if (m_scope && m_note) {
        m_sessions = m_scope->watch(noteSessionsProvider, m_note->id());
        if (NoteConversationsNotifier *sessions = m_sessions.get())
            m_sessionsConnection = connect(sessions, &NoteConversationsNotifier::changed, this, &CreateSectionsModel::changed);
    }
}

QList<ChatSession> CreateSectionsModel::sessions() const
{
    NoteConversationsNotifier *sessions = m_sessions.get();
    return sessions && sessions->state().hasValue() ? *sessions->state().value : QList<ChatSession>();
}

QList<StyleItem> CreateSectionsModel::shownStyles() const
{
    if (!m_scope || !m_note)
        return {};
    const NoteStyleCatalog &catalog = m_scope->read(noteStyleCatalogProvider);
    return sectionStyles(catalog.libraryStyles(), catalog.usage(), m_note->hasOverview());
}

QVariantList CreateSectionsModel::actions() const
{
    if (!m_note)
        return {};
    const QHash<QString, ChatSession> cached = cachedActions(sessions());
    QVariantList list;
    for (const NoteAction &action : noteActionsForCategory(m_note->category()))
        list.append(actionChipEntry(action, cached.contains(action.key)));
    return list;
}

QVariantList CreateSectionsModel::styles() const
{
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    const QHash<QString, ChatSession> cached = cachedStyles(sessions());
    QVariantList list;
    for (const StyleItem &style : shownStyles())
        list.append(styleChipEntry(l10n, style, cached.contains(style.id)));
    return list;
}

void CreateSectionsModel::tapAction(int index, QQuickItem *context)
{
    if (!m_note)
        return;
    const QList<NoteAction> all = noteActionsForCategory(m_note->category());
    if (index < 0 || index >= all.size())
        return;
    const NoteAction &action = all.at(index);
    const QHash<QString, ChatSession> cached = cachedActions(sessions());
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    dispatch(cached.contains(action.key) ? argsForCachedDoc(l10n, *m_note, cached.value(action.key))
                                         : argsForAction(*m_note, action),
             context);
}

void CreateSectionsModel::tapStyle(int index, QQuickItem *context)
{
    const QList<StyleItem> all = shownStyles();
    if (!m_note || index < 0 || index >= all.size())
        return;
    const StyleItem &style = all.at(index);
    const QHash<QString, ChatSession> cached = cachedStyles(sessions());
    const AppLocalizations &l10n = lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode);
    dispatch(cached.contains(style.id) ? argsForCachedDoc(l10n, *m_note, cached.value(style.id)) : argsForStyle(*m_note, style),
             context);
}

void CreateSectionsModel::dispatch(const NoteDocumentRequest &request, QQuickItem *context)
{
    if (!m_scope || !m_note)
        return;
    auto sending = m_scope->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("note_quick_action_clicked"), quickActionEventProperties(request, m_surface));
    QCoro::connect(std::move(sending), this, [] { });
    if (m_ownHandler)
        emit documentRequested(documentRequestMap(request));
    else
        m_scope->read(noteDocumentOpenerProvider).showDocument(context, request, m_note->title());
}

void CreateSectionsModel::catalogOpened()
{
    if (!m_scope)
        return;
    auto sending = m_scope->read(analyticsClientProvider)
                       .logEvent(QStringLiteral("note_catalog_opened"), {{QStringLiteral("surface"), m_surface}});
    QCoro::connect(std::move(sending), this, [] { });
}

} // namespace corvella
