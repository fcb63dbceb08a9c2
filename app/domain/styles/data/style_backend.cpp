/*
 * Builds one table query per method, awaits it and, where rows are read, turns them into models
 * through their fromJson. Template reads share one row parser, and the two custom-style writes
 * that return a row share another. The methods are coroutines and take their texts by value, so
 * the texts live in the coroutine while it is suspended, whatever happens to the caller's own. No
 * result is cached between calls; the client pointer is the only member.
 */
#include "domain/styles/data/style_backend.h"

#include "backend_client/backend_client.h"
#include "core/models/json_format_exception.h"
#include "core/session/session_providers.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace corvella {

namespace {

// Also the key under which library() looks for the embedded template in each row, so it has to
// match the name in that select.
const QString kTemplatesTable = QStringLiteral("style_templates");
const QString kLibraryTable = QStringLiteral("user_style_library");
const QString kCustomTable = QStringLiteral("user_styles");

QList<StyleTemplate> templatesOf(const PostgrestResponse &response)
{
    QList<StyleTemplate> templates;
    for (const QJsonValue &row : response.rows())
        templates.append(StyleTemplate::fromJson(row.toObject()));
    return templates;
}

// Both the plain insert and the upsert build their rows here; these two columns are also the
// conflict target upsertLibrary() names.
QJsonObject libraryPair(const QString &userId, const QString &templateId)
{
    QJsonObject row;
    row.insert(QStringLiteral("user_id"), userId);
    row.insert(QStringLiteral("style_template_id"), templateId);
    return row;
}

// Reads the row a custom-style write asks back; an answer without one throws instead of passing on
// an empty style.
UserStyle customOf(const PostgrestResponse &response)
{
    const std::optional<QJsonObject> row = response.row();
    if (!row)
        throw JsonFormatException(QStringLiteral("user_styles: no row came back"));
    return UserStyle::fromJson(*row);
}

} // namespace

StyleBackend::StyleBackend(BackendClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
}

QCoro::Task<QList<StyleTemplate>> StyleBackend::templates()
{
    PostgrestQuery query = m_client->from(kTemplatesTable);
    query.select(QStringLiteral("*")).order(QStringLiteral("sort_order"));
    const PostgrestResponse response = co_await query.execute();
    co_return templatesOf(response);
}

QCoro::Task<QList<StyleCategory>> StyleBackend::categories()
{
    PostgrestQuery query = m_client->from(QStringLiteral("style_categories"));
    query.select(QStringLiteral("id, name")).order(QStringLiteral("sort_order"));
    const PostgrestResponse response = co_await query.execute();
    QList<StyleCategory> categories;
    for (const QJsonValue &row : response.rows()) {
        StyleCategory category = StyleCategory::fromJson(row.toObject());
        // The select asks for id and name only, so the position in the ordered answer stands in
        // for the sort order: the third row gets 2, the size before it is appended.
        category.sortOrder = int(categories.size());
        categories.append(std::move(category));
    }
    co_return categories;
}

QCoro::Task<QList<StyleTemplate>> StyleBackend::defaultTemplates()
{
    PostgrestQuery query = m_client->from(kTemplatesTable);
    query.select(QStringLiteral("*")).eq(QStringLiteral("is_default"), true).order(QStringLiteral("sort_order"));
    const PostgrestResponse response = co_await query.execute();
    co_return templatesOf(response);
}

QCoro::Task<QList<StyleTemplate>> StyleBackend::firstTemplates(int limit)
{
    PostgrestQuery query = m_client->from(kTemplatesTable);
    // The limit cuts the sorted list, so 3 gives the first three by sort order and not three
    // arbitrary rows.
    query.select(QStringLiteral("*")).order(QStringLiteral("sort_order")).limit(limit);
    const PostgrestResponse response = co_await query.execute();
    co_return templatesOf(response);
}

QCoro::Task<QList<StyleTemplate>> StyleBackend::library(QString userId)
{
    OrderOptions embedOrder;
    embedOrder.foreignTable = kTemplatesTable;
    PostgrestQuery query = m_client->from(kLibraryTable);
    // The embed brings each template along with its library row, so one request is enough and no
    // second query by template id is needed.
    query.select(QStringLiteral("*, style_templates(*)"))
        .eq(QStringLiteral("user_id"), userId)
        .order(QStringLiteral("sort_order"), embedOrder);
    const PostgrestResponse response = co_await query.execute();
    QList<StyleTemplate> templates;
    for (const QJsonValue &row : response.rows()) {
        const QJsonValue embedded = row.toObject().value(kTemplatesTable);
        // A row without its template has no object here; parsing it anyway would hand fromJson an
        // empty object.
        if (embedded.isObject())
            templates.append(StyleTemplate::fromJson(embedded.toObject()));
    }
    // The order asked for above orders the embedded rows, not the library's rows.
    std::stable_sort(templates.begin(), templates.end(),
                     [](const StyleTemplate &a, const StyleTemplate &b) { return a.sortOrder < b.sortOrder; });
    co_return templates;
}

// An empty id list still sends a request, with an empty array of rows.
QCoro::Task<> StyleBackend::upsertLibrary(QString userId, QStringList templateIds)
{
    QJsonArray rows;
    for (const QString &id : templateIds)
        rows.append(libraryPair(userId, id));
    PostgrestQuery query = m_client->from(kLibraryTable);
    // The conflict columns are the pair itself, so a template already in this user's library meets
    // its own row instead of failing as it does in insertLibrary().
    query.upsert(rows, QStringLiteral("user_id,style_template_id"));
    co_await query.execute();
}

QCoro::Task<> StyleBackend::insertLibrary(QString userId, QString templateId)
{
    PostgrestQuery query = m_client->from(kLibraryTable);
    query.insert(libraryPair(userId, templateId));
    co_await query.execute();
}

QCoro::Task<> StyleBackend::deleteLibrary(QString userId, QString templateId)
{
    PostgrestQuery query = m_client->from(kLibraryTable);
    // Both filters are needed: the user alone would select the whole library, the template alone
    // the rows of other users too.
    query.remove().eq(QStringLiteral("user_id"), userId).eq(QStringLiteral("style_template_id"), templateId);
    co_await query.execute();
}

QCoro::Task<> StyleBackend::setDefaultStyle(QString userId, QString styleId)
{
    QJsonObject values;
    values.insert(QStringLiteral("default_style_id"), styleId);
    PostgrestQuery query = m_client->from(QStringLiteral("profiles"));
    // A profile row is found by its own id, which is the user's id; there is no user_id filter as
    // in the style tables.
    query.update(values).eq(QStringLiteral("id"), userId);
    co_await query.execute();
}

QCoro::Task<> StyleBackend::setDefaultStyleIfUnset(QString userId, QString styleId)
{
    QJsonObject values;
    values.insert(QStringLiteral("default_style_id"), styleId);
    PostgrestQuery query = m_client->from(QStringLiteral("profiles"));
    // The null test is part of the update's filter, so no other write can slip in between a check
    // and the change. When a default is already set no row matches, nothing is written and the
    // caller is not told.
    query.update(values).eq(QStringLiteral("id"), userId).isNull(QStringLiteral("default_style_id"));
    co_await query.execute();
}

QCoro::Task<QList<UserStyle>> StyleBackend::customStyles(QString userId)
{
    OrderOptions nullsLast;
    // Styles without a sort order go after the numbered ones; the creation time then decides
    // between equal or missing sort orders.
    nullsLast.nullsFirst = false;
    PostgrestQuery query = m_client->from(kCustomTable);
    query.select(QStringLiteral("*"))
        .eq(QStringLiteral("user_id"), userId)
        .order(QStringLiteral("sort_order"), nullsLast)
        .order(QStringLiteral("created_at"), nullsLast);
    const PostgrestResponse response = co_await query.execute();
    QList<UserStyle> styles;
    for (const QJsonValue &row : response.rows())
        styles.append(UserStyle::fromJson(row.toObject()));
    co_return styles;
}

QCoro::Task<UserStyle> StyleBackend::insertCustom(QString userId, QString name, QString description, QString prompt,
                                                  QString level, int sortOrder)
{
    QJsonObject row;
    row.insert(QStringLiteral("user_id"), userId);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("description"), description);
    row.insert(QStringLiteral("prompt_instruction"), prompt);
    row.insert(QStringLiteral("level"), level);
    row.insert(QStringLiteral("sort_order"), sortOrder);
    PostgrestQuery query = m_client->from(kCustomTable);
    // The stored row is asked back because the id is not among the values sent, and later updates
    // and deletes need it.
    query.insert(row).select(QStringLiteral("*")).single();
    const PostgrestResponse response = co_await query.execute();
    co_return customOf(response);
}

QCoro::Task<UserStyle> StyleBackend::updateCustom(QString userId, QString styleId, QString name, QString description,
                                                  QString prompt, QString level)
{
    // The sort order is left out on purpose of the update, so an edited style keeps its place in
    // the list.
    QJsonObject values;
    values.insert(QStringLiteral("name"), name);
    values.insert(QStringLiteral("description"), description);
    values.insert(QStringLiteral("prompt_instruction"), prompt);
    values.insert(QStringLiteral("level"), level);
    values.insert(QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    PostgrestQuery query = m_client->from(kCustomTable);
    // The user filter stands beside the id, so another user's style matches no row and fails just
    // like an unknown id.
    query.update(values).eq(QStringLiteral("id"), styleId).eq(QStringLiteral("user_id"), userId).select(QStringLiteral("*")).single();
    const PostgrestResponse response = co_await query.execute();
    co_return customOf(response);
}

QCoro::Task<> StyleBackend::deleteCustom(QString userId, QString styleId)
{
    PostgrestQuery query = m_client->from(kCustomTable);
    // No row is asked back, so unlike updateCustom() an id that matches nothing is not reported.
    query.remove().eq(QStringLiteral("id"), styleId).eq(QStringLiteral("user_id"), userId);
    co_await query.execute();
}

// The backend only borrows the client: its QPointer turns null if the client is destroyed first.
const Provider<StyleBackend> styleBackendProvider{"styleBackendProvider", [](ProviderScope &scope) {
    return std::make_unique<StyleBackend>(&scope.read(supabaseClientProvider));
}};

} // namespace corvella
