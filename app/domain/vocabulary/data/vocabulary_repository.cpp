/*
 * Reads and writes the vocabulary table through the backend client and uses the local database in
 * two ways: a stored copy of the list, and an outbox for captures that hit a transient failure.
 * list saves what it read under the user's cache key, and cachedList reads it back when a later
 * request fails. capture falls back to queue, whose ids carry a prefix by which undo tells a
 * waiting operation from a stored row. add, capture and an undo on the backend emit listChanged
 * after success; remove, restore, rename and queue do not.
 */
#include "domain/vocabulary/data/vocabulary_repository.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "domain/vocabulary/models/vocabulary_add_error.h"
#include "domain/vocabulary/models/vocabulary_term_rules.h"
#include "logging/log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace corvella {

namespace {

const QString kVocabularyTable = QStringLiteral("vocabulary");
const QString kVocabularyTag = QStringLiteral("Vocabulary");
// Marks a capture id that names an outbox operation instead of a table row: sequence number 42
// gives "queued:42".
const QString kQueuedPrefix = QStringLiteral("queued:");

QString vocabularyNowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// The two callers need different strictness. A fresh answer is read whole or not at all, so one
// bad row throws; a stored copy loses only its bad rows and still shows the rest.
QList<VocabularyTerm> vocabularyTermsOf(const QJsonArray &rows, bool skipUnreadable)
{
    QList<VocabularyTerm> terms;
    for (const QJsonValue &row : rows) {
        if (!row.isObject()) {
            if (skipUnreadable)
                continue;
            throw VocabularyTermError("vocabulary row that is not an object");
        }
        try {
            terms.append(VocabularyTerm::fromJson(row.toObject()));
        } catch (const VocabularyTermError &) {
            if (!skipUnreadable)
                throw;
        }
    }
    return terms;
}

QJsonArray vocabularyRowsOf(const QList<VocabularyTerm> &terms)
{
    QJsonArray rows;
    for (const VocabularyTerm &term : terms)
        rows.append(term.toJson());
    return rows;
}

// A backend older than the cleaning columns answers an insert naming them this way.
bool lacksCleaningColumns(const PostgrestError &error)
{
    static const QRegularExpression columns(QStringLiteral("cleaned_at|clean_meta"));
    // Either sign is enough: the error code, or one of the column names in the message when the
    // code is a different one.
    return error.code() == QLatin1String("PGRST204") || columns.match(QString::fromUtf8(error.what())).hasMatch();
}

// Why the backend refused a typed term, when it is one of the reasons the screens explain.
std::optional<VocabularyAddError> addRefusal(const PostgrestError &error)
{
    // 23505 is PostgreSQL's code for a unique violation. The cap is recognised by its name inside
    // the message instead, and any other error gives no value, so that add passes it on unchanged.
    if (error.code() == QLatin1String("23505"))
        return VocabularyAddError::duplicate;
    if (QString::fromUtf8(error.what()).contains(QLatin1String("vocabulary_cap_reached")))
        return VocabularyAddError::capReached;
    return std::nullopt;
}

QCoro::Task<PostgrestResponse> insertVocabularyRow(BackendClient *client, QJsonObject row)
{
    // select and single make the insert answer with the stored row as one object, which add then
    // reads as a term.
    QCoro::Task<PostgrestResponse> writing = client->from(kVocabularyTable).insert(row).select().single().execute();
    co_return co_await std::move(writing);
}

// Inserts the row; a backend without the cleaning columns gets it again without them.
QCoro::Task<PostgrestResponse> insertTypedTerm(BackendClient *client, QJsonObject row)
{
    // C++ does not allow co_await inside a catch handler, so the handler only prepares the reduced
    // row and the second insert runs after it. An error from that second insert goes to the
    // caller.
    std::optional<QJsonObject> retry;
    try {
        co_return co_await insertVocabularyRow(client, row);
    } catch (const PostgrestError &error) {
        if (!lacksCleaningColumns(error))
            throw;
        retry = row;
        retry->remove(QStringLiteral("cleaned_at"));
        retry->remove(QStringLiteral("clean_meta"));
    }
    co_return co_await insertVocabularyRow(client, *retry);
}

} // namespace

VocabularyRepository::VocabularyRepository(BackendClient *client, LocalCacheDb *cache, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
{
}

// An empty id counts as signed out, so callers get either no value or an id they can use as an
// owner and in a cache key.
std::optional<QString> VocabularyRepository::signedInUserId() const
{
    const std::optional<User> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty())
        return std::nullopt;
    return user->id;
}

QCoro::Task<VocabularySnapshot> VocabularyRepository::list()
{
    const std::optional<QString> user = signedInUserId();
    // Signed out, the key stays empty. The answer is then not stored, and a failure cannot be
    // covered by a stored list.
    const QString key = user ? cacheKey(*user) : QString();
    LocalCacheDb *cache = m_cache;
    std::exception_ptr failure;
    try {
        PostgrestQuery query = m_client->from(kVocabularyTable).select();
        // The backend shows only the caller's rows; asking for them by owner keeps a shared session honest.
        if (user)
            query.eq(QStringLiteral("user_id"), *user);
        QCoro::Task<PostgrestResponse> reading =
            query.order(QStringLiteral("last_seen_at"), OrderOptions{false, false, {}}).execute();
        const PostgrestResponse response = co_await std::move(reading);
        // The rows are parsed before the cache is written, so an answer with an unreadable row
        // throws here and does not replace the stored copy.
        VocabularySnapshot snapshot{vocabularyTermsOf(response.rows(), false), false};
        if (!key.isEmpty())
            co_await cache->putEntry(key, vocabularyRowsOf(snapshot.terms));
        co_return snapshot;
    } catch (...) {
        // The failure is kept and dealt with after the block, because cachedList has to be awaited
        // and a handler cannot do that.
        failure = std::current_exception();
    }
    co_return co_await cachedList(key, failure);
}

QCoro::Task<VocabularySnapshot> VocabularyRepository::cachedList(QString key, std::exception_ptr failure)
{
    // Only a transient failure with a signed-in user may be answered from the cache. Otherwise,
    // and also when no list is stored under the key, the original exception goes on to the caller
    // with its type intact.
    if (key.isEmpty() || !isTransientError(failure))
        std::rethrow_exception(failure);
    const std::optional<QJsonValue> entry = co_await m_cache->getEntry(key);
    if (!entry || !entry->isArray())
        std::rethrow_exception(failure);
    // The second field is true for a list from the cache and false for one that list has just
    // read, so the caller can tell them apart.
    co_return VocabularySnapshot{vocabularyTermsOf(entry->toArray(), true), true};
}

// Checks the typed text before anything is sent, then returns the term as the backend stored it,
// not as it was typed. Refusals that addRefusal knows become a VocabularyAddException.
QCoro::Task<VocabularyTerm> VocabularyRepository::add(QString text)
{
    const QString term = text.trimmed();
    // The length is taken after trimming and counts UTF-16 units, so a character outside the basic
    // plane counts as two. A term exactly at the limit passes.
    if (term.size() > kVocabularyTermMaxLength)
        throw VocabularyAddException(VocabularyAddError::tooLong);
    const std::optional<QString> user = signedInUserId();
    if (!user)
        throw VocabularyAddException(VocabularyAddError::failed);
    const QJsonObject row{
        {QStringLiteral("user_id"), *user},
        {QStringLiteral("term"), term},
        {QStringLiteral("variants"), QJsonArray()},
        {QStringLiteral("source"), QStringLiteral("manual")},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("seen_count"), 1},
        {QStringLiteral("cleaned_at"), vocabularyNowIso()},
        {QStringLiteral("clean_meta"), QJsonObject{{QStringLiteral("method"), QStringLiteral("user_add")}}},
    };
    // The repository may be destroyed while the insert runs. The signal depends on this pointer,
    // but the result does not, because it is built from the response the coroutine itself holds.
    QPointer<VocabularyRepository> self(this);
    PostgrestResponse response;
    try {
        response = co_await insertTypedTerm(m_client, row);
    } catch (const PostgrestError &error) {
        if (const std::optional<VocabularyAddError> refusal = addRefusal(error))
            throw VocabularyAddException(*refusal);
        throw;
    }
    if (self)
        emit self->listChanged();
    co_return VocabularyTerm::fromJson(response.data.toObject());
}

// Asks the backend function to record a corrected spelling and returns the id of the row with the
// term. A failed call is not thrown on: a transient failure goes to queue, and any other is logged
// and gives no value.
QCoro::Task<std::optional<VocabularyCaptured>> VocabularyRepository::capture(QString term, QString variant,
                                                                            std::optional<QString> noteId)
{
    QPointer<VocabularyRepository> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<PostgrestResponse> calling =
            m_client->rpc(QStringLiteral("capture_vocabulary_term"),
                          QJsonObject{{QStringLiteral("p_term"), term},
                                      {QStringLiteral("p_variant"), variant},
                                      {QStringLiteral("p_note_id"), noteId ? QJsonValue(*noteId) : QJsonValue()},
                                      {QStringLiteral("p_source"), QStringLiteral("fix")}})
                .execute();
        const PostgrestResponse response = co_await std::move(calling);
        // The answer may be the row itself or a list holding it, so {"id":"a"} and [{"id":"a"}]
        // both give "a". An empty list stays an array and ends below as nothing captured, without
        // a signal.
        QJsonValue reply = response.data;
        if (reply.isArray() && !reply.toArray().isEmpty())
            reply = reply.toArray().first();
        if (!reply.isObject())
            co_return std::nullopt;
        const QJsonValue id = reply.toObject().value(QStringLiteral("id"));
        // A row without a text id could not be undone later, so it is thrown into the handler
        // below and takes the same path as a failed call.
        if (!id.isString())
            throw VocabularyTermError("capture answered without a text id");
        if (self)
            emit self->listChanged();
        co_return VocabularyCaptured{id.toString(), term};
    } catch (...) {
        failure = std::current_exception();
    }
    // queue works on members, so it is entered only while the repository still exists.
    if (isTransientError(failure) && self)
        co_return co_await self->queue(noteId, term, variant);
    logLine(kVocabularyTag, QStringLiteral("capture failed: ") + safeErrorText(failure));
    co_return std::nullopt;
}

// Stores the capture in the outbox and returns an id built from the operation's sequence number,
// which undo can later take apart.
QCoro::Task<std::optional<VocabularyCaptured>> VocabularyRepository::queue(std::optional<QString> noteId, QString term,
                                                                          QString variant)
{
    // An operation is filed under its owner, so nothing can be queued while signed out.
    const std::optional<QString> user = signedInUserId();
    if (!user)
        co_return std::nullopt;
    // The arguments are made before the await: GCC cannot keep string literals alive across one.
    const QJsonObject payload{{QStringLiteral("term"), term}, {QStringLiteral("variant"), variant}};
    const QString op = QStringLiteral("capture");
    const QString entity = QStringLiteral("vocabulary");
    try {
        QCoro::Task<qint64> queueing = m_cache->outbox().enqueueOp(noteId.value_or(QString()), op, payload, *user, entity);
        const qint64 seq = co_await std::move(queueing);
        co_return VocabularyCaptured{kQueuedPrefix + QString::number(seq), term};
    } catch (const std::exception &error) {
        logLine(kVocabularyTag, QStringLiteral("queue failed: ") + safeErrorText(error));
    }
    co_return std::nullopt;
}

// Chooses the way back by the form of the id: "queued:42" removes operation 42 from the outbox and
// calls nothing on the backend, while any other id is sent as a row id. Standard exceptions from
// either path are logged and not passed on.
QCoro::Task<> VocabularyRepository::undo(QString captureId)
{
    QPointer<VocabularyRepository> self(this);
    try {
        if (captureId.startsWith(kQueuedPrefix)) {
            bool ok = false;
            const qint64 seq = captureId.mid(kQueuedPrefix.size()).toLongLong(&ok);
            // A prefix followed by something that is not a number removes nothing. It still
            // returns below, so such an id is not sent to the backend.
            if (ok)
                co_await m_cache->outbox().removeOp(seq);
            co_return;
        }
        QCoro::Task<PostgrestResponse> calling =
            m_client->rpc(QStringLiteral("undo_vocabulary_capture"), QJsonObject{{QStringLiteral("p_vocabulary_id"), captureId}})
                .execute();
        co_await std::move(calling);
        if (self)
            emit self->listChanged();
    } catch (const std::exception &error) {
        logLine(kVocabularyTag, QStringLiteral("undo failed: ") + safeErrorText(error));
    }
}

QCoro::Task<> VocabularyRepository::remove(QString id)
{
    // The filter on the id limits the delete; without it the request would address every row the
    // caller may delete.
    QCoro::Task<PostgrestResponse> writing = m_client->from(kVocabularyTable).remove().eq(QStringLiteral("id"), id).execute();
    co_await std::move(writing);
}

QCoro::Task<> VocabularyRepository::restore(VocabularyTerm term)
{
    QJsonObject row = term.toJson();
    // The row goes back to whoever is signed in now, never to an owner the copy happens to name.
    const std::optional<QString> user = signedInUserId();
    // This check comes before the request, so nothing is written while signed out and the caller
    // gets an exception.
    if (!user)
        throw VocabularyAddException(VocabularyAddError::failed);
    row.insert(QStringLiteral("user_id"), *user);
    QCoro::Task<PostgrestResponse> writing = m_client->from(kVocabularyTable).insert(row).execute();
    co_await std::move(writing);
}

QCoro::Task<> VocabularyRepository::rename(QString id, QString term)
{
    // Only these three columns change; variants, status and counts stay as they are. The cleaning
    // columns are written together with the term, so the row records that its present spelling
    // came from the user.
    const QJsonObject changes{
        {QStringLiteral("term"), term},
        {QStringLiteral("cleaned_at"), vocabularyNowIso()},
        {QStringLiteral("clean_meta"), QJsonObject{{QStringLiteral("method"), QStringLiteral("user_edit")}}},
    };
    QCoro::Task<PostgrestResponse> writing =
        m_client->from(kVocabularyTable).update(changes).eq(QStringLiteral("id"), id).execute();
    co_await std::move(writing);
}

// Finds terms by a part of their text or of one of their variants, ignoring case, so "ann" finds
// "Joanna". The order of the list is kept, and a blank query returns the whole list.
QList<VocabularyTerm> filterVocabulary(const QList<VocabularyTerm> &terms, const QString &query)
{
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return terms;
    QList<VocabularyTerm> kept;
    for (const VocabularyTerm &term : terms) {
        bool matches = term.term.contains(needle, Qt::CaseInsensitive);
        // Variants are tried only when the term itself does not match, and the loop stops at the
        // first hit, so a term is added at most once.
        for (qsizetype i = 0; !matches && i < term.variants.size(); ++i)
            matches = term.variants.at(i).contains(needle, Qt::CaseInsensitive);
        if (matches)
            kept.append(term);
    }
    return kept;
}

const Provider<VocabularyRepository> vocabularyRepositoryProvider{
    "vocabularyRepositoryProvider", [](ProviderScope &scope) {
        // The repository receives plain pointers to the scope's client and cache, so both have to
        // outlive it.
        return std::make_unique<VocabularyRepository>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider));
    }};

} // namespace corvella
