/*
 * Reads and writes a note's kept versions as plain JSON rows, and phrases them for display. The
 * repository does the queries and lets errors through; the notifier calls it, turns a failure into
 * an empty list and drops answers that a newer reload has overtaken. The two factory functions
 * wrap repository and notifier in callbacks that check whether the scope still exists. A restore
 * uses such steps in a fixed order: keep the current text, overwrite the note, then read both
 * again.
 */
#include "domain/notes/versions/note_versions.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/models/timestamp.h"
#include "core/session/session_providers.h"
#include "domain/notes/presentation/note_time_phrases.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kTable = QStringLiteral("note_versions");

QJsonValue textOrNull(const std::optional<QString> &text)
{
    // A default QJsonValue is JSON null, so a note without a style stores null and not an empty
    // string.
    return text ? QJsonValue(*text) : QJsonValue();
}

} // namespace

QJsonObject versionRowFor(const Note &note)
{
    return QJsonObject{
        {QStringLiteral("note_id"), note.id()},
        {QStringLiteral("refined_text"), note.refinedText()},
        {QStringLiteral("language"), note.language().isEmpty() ? QStringLiteral("NONE") : note.language()},
        {QStringLiteral("style_id"), textOrNull(note.styleId())},
        {QStringLiteral("style_name"), textOrNull(note.styleName())},
    };
}

QString versionTitle(const AppLocalizations &l10n, const QJsonObject &version)
{
    // A missing or null name reads as an empty string, and one of blanks becomes empty by
    // trimming, so these all get the fallback title.
    const QString name = version.value(QStringLiteral("style_name")).toString().trimmed();
    return name.isEmpty() ? l10n.text(QStringLiteral("Earlier version"), QStringLiteral("အရင်ဗားရှင်း")) : name;
}

QString formatWhen(const AppLocalizations &l10n, const QJsonObject &version, const QDateTime &now)
{
    const std::optional<Timestamp> at = Timestamp::tryParse(version.value(QStringLiteral("created_at")).toString());
    if (!at)
        return {};
    return formatNoteDateTime(l10n, at->toLocal().toDateTime(), now);
}

QString versionHistoryTitle(const AppLocalizations &l10n, int count)
{
    return l10n.text(QStringLiteral("Version history ("), QStringLiteral("ဗားရှင်းမှတ်တမ်း (")) + QString::number(count)
           + QLatin1Char(')');
}

NoteVersionsRepository::NoteVersionsRepository(BackendClient *client)
    : m_client(client)
{
}

QCoro::Task<QList<QJsonObject>> NoteVersionsRepository::list(QString noteId)
{
    if (!m_client)
        throw std::runtime_error("the backend client is gone");
    // The order decides which rows survive the limit: of 25 versions the 5 oldest are left out,
    // where ascending order would drop the 5 newest.
    OrderOptions newestFirst;
    newestFirst.ascending = false;
    PostgrestQuery query = m_client->from(kTable);
    query.select(QStringLiteral("id, refined_text, language, style_id, style_name, created_at"))
        .eq(QStringLiteral("note_id"), noteId)
        .order(QStringLiteral("created_at"), newestFirst)
        .limit(kNoteVersionsListed);
    QCoro::Task<PostgrestResponse> sending = query.execute();
    const PostgrestResponse response = co_await std::move(sending);
    QList<QJsonObject> versions;
    for (const QJsonValue &row : response.rows())
        versions.append(row.toObject());
    co_return versions;
}

QCoro::Task<> NoteVersionsRepository::insert(QJsonObject row)
{
    if (!m_client)
        throw std::runtime_error("the backend client is gone");
    PostgrestQuery insert = m_client->from(kTable);
    insert.insert(row);
    QCoro::Task<PostgrestResponse> sending = insert.execute();
    co_await std::move(sending);
}

const Provider<NoteVersionsRepository> noteVersionsRepositoryProvider{
    "noteVersionsRepositoryProvider", [](ProviderScope &scope) {
        return std::make_unique<NoteVersionsRepository>(&scope.read(supabaseClientProvider));
    }};

NoteVersionsNotifier::NoteVersionsNotifier(QString noteId, NoteVersionsRepository *repository, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_repository(repository)
{
    // The load starts with construction and goes on by itself; its result is announced through
    // changed.
    reload();
}

QCoro::Task<> NoteVersionsNotifier::reload()
{
    QPointer<NoteVersionsNotifier> self(this);
    // Numbers this load. If loads 1 and 2 overlap and 1 answers last, 1 no longer equals
    // m_generation and its rows are dropped.
    const quint64 generation = ++m_generation;
    m_state = m_state.reloading();
    emit changed();
    QList<QJsonObject> versions;
    try {
        QCoro::Task<QList<QJsonObject>> listing = m_repository->list(m_noteId);
        versions = co_await std::move(listing);
    } catch (...) {
        logLine(QStringLiteral("notes"), QStringLiteral("listing note versions failed: ") + safeErrorText(std::current_exception()));
        versions.clear();
    }
    // self is tested first because the notifier may have been destroyed during the wait, and
    // m_generation is one of its members.
    if (!self || generation != m_generation)
        co_return;
    m_state = State::data(versions);
    emit changed();
}

const ProviderFamily<NoteVersionsNotifier, QString> noteVersionsProvider{
    "noteVersionsProvider", [](ProviderScope &scope, const QString &noteId) {
        return std::make_unique<NoteVersionsNotifier>(noteId, &scope.read(noteVersionsRepositoryProvider));
    }};

std::function<QCoro::Task<>(QJsonObject row)> noteVersionInserter(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded(&scope);
    NoteVersionsRepository *repository = &scope.read(noteVersionsRepositoryProvider);
    // The captures live in the closure, not in the coroutine's frame, so they are used only before
    // the first suspension. The scope is tested on each call, ahead of the stored repository
    // pointer.
    return [guarded, repository](QJsonObject row) -> QCoro::Task<> {
        if (!guarded)
            throw std::runtime_error("the backend is no longer available");
        auto inserting = repository->insert(row);
        co_await std::move(inserting);
    };
}

std::function<void(QString noteId)> noteVersionsReloader(ProviderScope &scope)
{
    QPointer<ProviderScope> guarded(&scope);
    return [guarded](QString noteId) {
        // Reading the provider would create a notifier and load a list that nobody shows, hence
        // the test for an existing one first.
        if (guarded && guarded->exists(noteVersionsProvider, noteId))
            QCoro::connect(guarded->read(noteVersionsProvider, noteId).reload(), guarded.data(), [] { });
    };
}

QCoro::Task<> restoreNoteVersion(std::unique_ptr<NoteVersionRestoreSteps> steps, Note note, QJsonObject version)
{
    // Must finish before the update, or a failed insert would leave the old text overwritten and
    // lost. A blank text is not worth a version.
    if (!note.refinedText().trimmed().isEmpty()) {
        auto keeping = steps->insertVersion(versionRowFor(note));
        co_await std::move(keeping);
    }
    // As the version holds them: a missing value is written as none.
    QJsonObject columns;
    // Inserting an undefined value into a QJsonObject removes the key, and the note would then
    // keep its present value. A version without "style_id" therefore sends null, which clears the
    // style.
    for (const QString &key : {QStringLiteral("refined_text"), QStringLiteral("language"), QStringLiteral("style_id"),
                               QStringLiteral("style_name")})
        columns.insert(key, version.value(key).isUndefined() ? QJsonValue() : version.value(key));
    auto updating = steps->updateColumns(note.id(), columns);
    co_await std::move(updating);
    steps->track(QStringLiteral("note_version_restored"), {{QStringLiteral("note_id"), note.id()}});
    auto refreshing = steps->refreshOne(note.id());
    co_await std::move(refreshing);
    // Comes last so that the new listing includes the version kept in the first step.
    steps->reloadVersions(note.id());
}

} // namespace corvella
