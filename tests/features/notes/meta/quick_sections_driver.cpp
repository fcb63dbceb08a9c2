// Runs the Qt Quick tests of the sections around a note's summary against the stand-in backend: the app's
// backend client is replaced by one signed in there, the local cache and preferences live in folders of the
// test's own, and the seams the sections call out through (the people editor, the note's chat, document mode,
// the writing styles, analytics) record what they were asked.
#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "domain/who_spoke/people_editor.h"
#include "features/notes/meta/summary_sections_install.h"
#include "domain/notes/models/note.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

// What the seams were asked, in order: "people:<note id>", "ask:<question>", "document" with the request.
struct Calls
{
    QVariantList list;
};

class RecordingPeopleEditor : public PeopleEditor
{
public:
    explicit RecordingPeopleEditor(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
    void show(QPointer<QQuickItem>, Note note, bool) override
    {
        m_calls->list.append(QVariantMap{{"kind", "people"}, {"noteId", note.id()}});
    }

private:
    std::shared_ptr<Calls> m_calls;
};

// The assistant's chat and document mode as sheets (there is no page, so no Ask AI column).
class RecordingChat : public NoteChatSeams
{
public:
    explicit RecordingChat(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
    QCoro::Task<> showChatSheet(QPointer<QQuickItem>, NoteChatRequest request) override
    {
        m_calls->list.append(QVariantMap{{"kind", "ask"},
                                         {"question", request.initialPrompt.value_or(QString())},
                                         {"sessionId", request.sessionId.value_or(QString())}});
        co_return;
    }
    QCoro::Task<> showDocumentSheet(QPointer<QQuickItem>, ChatDocumentArgs request, QString) override
    {
        m_calls->list.append(QVariantMap{{"kind", "document"}, {"request", request.toVariantMap()}});
        co_return;
    }

private:
    std::shared_ptr<Calls> m_calls;
};

// A style library set by the test: templates by "t" ids, custom styles by "c" ids.
class FixedStyles : public NoteStyleCatalog
{
public:
    QList<StyleItem> templatesList;
    QList<StyleItem> customList;
    // One category for every category a template names, in the order they are first named.
    QList<StyleCategory> categories() const override
    {
        QList<StyleCategory> made;
        QStringList seen;
        for (const StyleItem &style : templatesList) {
            if (style.categoryId && !seen.contains(*style.categoryId)) {
                seen.append(*style.categoryId);
                made.append(StyleCategory{*style.categoryId, *style.categoryId, int(made.size())});
            }
        }
        return made;
    }

    QList<StyleItem> libraryStyles() const override { return templatesList + customList; }
    QList<StyleItem> templates() const override { return templatesList; }
    QList<StyleItem> customStyles() const override { return customList; }
};

class SectionsDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit SectionsDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        const QString preferencesFile = m_dir.filePath(QStringLiteral("preferences.json"));
        scope->overrideWith(preferencesProvider, [preferencesFile](ProviderScope &) { return std::make_unique<Preferences>(preferencesFile); });
        auto calls = m_calls;
        scope->overrideWith(peopleEditorProvider, [calls](ProviderScope &) { return std::make_unique<RecordingPeopleEditor>(calls); });
        scope->overrideWith(noteChatSeamsProvider, [calls](ProviderScope &) { return std::make_unique<RecordingChat>(calls); });
        scope->overrideWith(noteStyleCatalogProvider, [this](ProviderScope &) {
            auto styles = std::make_unique<FixedStyles>();
            m_styles = styles.get();
            return styles;
        });
        scope->overrideWith(analyticsClientProvider, [this](ProviderScope &) {
            auto analytics = std::make_unique<FakeAnalyticsClient>();
            m_analytics = analytics.get();
            return analytics;
        });
        installNoteSummarySections(*scope);
        if (!m_backend.start())
            return;
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("sections@example.com"), m_userId);
        m_client = client.get();
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    // Stores a note with these columns and gives it as the app reads it.
    Q_INVOKABLE QVariant storeNote(const QVariantMap &columns)
    {
        QJsonObject row = QJsonObject::fromVariantMap(columns);
        if (!row.contains("title"))
            row.insert("title", "Weekly");
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return QVariant::fromValue(Note::fromJson(stored.first().toObject()));
    }
    // A folder of the user's, loaded into the app's folder list; gives its id.
    Q_INVOKABLE QString createFolder(const QString &name)
    {
        return awaitTask(m_scope->read(foldersProvider).createFolder(name, QStringLiteral("blue"), std::nullopt)).id();
    }
    // A conversation of the user's about the note: kind "chat" or "document"; actionKey and styleId may be empty.
    Q_INVOKABLE QString storeSession(const QString &noteId, const QString &title, const QString &kind,
                                     const QString &actionKey, const QString &styleId)
    {
        QJsonObject row{{"title", title}, {"kind", kind}};
        if (!actionKey.isEmpty())
            row.insert("action_key", actionKey);
        if (!styleId.isEmpty())
            row.insert("style_id", styleId);
        const QString id = awaitTask(m_client->from("chat_sessions").insert(row).select().single().execute()).row()->value("id").toString();
        awaitTask(m_client->from("chat_session_notes").insert(QJsonObject{{"session_id", id}, {"note_id", noteId}}).execute());
        return id;
    }
    Q_INVOKABLE void recordDroppedEdit(const QString &noteId, const QString &text)
    {
        awaitTask(m_scope->read(localCacheDbProvider).droppedEdits().record(noteId, QStringLiteral("summary"), text, m_userId));
        m_scope->read(pendingSyncIdsProvider).set({});
    }
    Q_INVOKABLE void setStyles(const QVariantList &templates, const QVariantList &custom)
    {
        m_scope->read(noteStyleCatalogProvider);
        m_styles->templatesList = stylesOf(templates, false);
        m_styles->customList = stylesOf(custom, true);
        emit m_styles->changed();
    }
    Q_INVOKABLE QVariantList calls() const { return m_calls->list; }
    Q_INVOKABLE void clearCalls() { m_calls->list.clear(); }
    // The names and properties of the analytics events logged so far.
    Q_INVOKABLE QVariantList events() const
    {
        QVariantList events;
        if (m_analytics)
            for (const FakeAnalyticsClient::Call &call : m_analytics->events())
                events.append(QVariantMap{{"name", call.name}, {"properties", call.parameters}});
        return events;
    }

private:
    static QList<StyleItem> stylesOf(const QVariantList &list, bool custom)
    {
        QList<StyleItem> styles;
        int order = 0;
        for (const QVariant &entry : list) {
            const QVariantMap map = entry.toMap();
            StyleItem style;
            style.id = map.value("id").toString();
            style.name = map.value("name").toString();
            style.source = custom ? StyleSource::custom : StyleSource::styleTemplate;
            style.sortOrder = order++;
            if (map.contains("level"))
                style.level = map.value("level").toString();
            if (map.contains("category"))
                style.categoryId = map.value("category").toString();
            styles.append(style);
        }
        return styles;
    }

    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
    std::shared_ptr<Calls> m_calls = std::make_shared<Calls>();
    FixedStyles *m_styles = nullptr;
    FakeAnalyticsClient *m_analytics = nullptr;
};

void registerSectionsDriver()
{
    qmlRegisterSingletonType<SectionsDriver>("SectionsTest", 1, 0, "SectionsDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new SectionsDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSectionsDriver)

#include "quick_sections_driver.moc"
