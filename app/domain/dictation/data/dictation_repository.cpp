/*
 * Keeps the dictation history in two places: written takes are rows on the backend, while failed
 * and not-heard takes are a list in the preferences, with failed clips as files beside it. Work on
 * the local list goes through the m_localSteps queue, where a step reads the list, changes it and
 * writes it back before the next one starts. history merges both sources, and changes end in
 * historyChanged once they are stored. Coroutines hold the repository by QPointer and check it
 * after waiting, since it can be destroyed in the meantime.
 */
#include "domain/dictation/data/dictation_repository.h"

#include "app_folders/app_folders.h"
#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/utils/text_utils.h"
#include "domain/dictation/models/dictation_history_rules.h"
#include "domain/dictation/models/dictation_local_list.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <qcoro/qcorofuture.h>
#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace corvella {

namespace {

const QString kDictationsTable = QStringLiteral("dictations");
const QString kDictationTag = QStringLiteral("Dictation");

// A task that finishes at once, for a queue step that must return a task but has nothing left to
// do.
QCoro::Task<> dictationNoStep()
{
    co_return;
}

QSet<QString> dictationIdsOf(const QList<DictationEntry> &entries)
{
    QSet<QString> ids;
    for (const DictationEntry &entry : entries)
        ids.insert(entry.id);
    return ids;
}

} // namespace

// m_clips is built from m_options, so m_options has to be declared before it in the class; members
// are initialised in declaration order.
DictationRepository::DictationRepository(DictationRepositoryOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_clips(m_options.clipFolder)
{
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTime(); };
}

// An empty id counts as signed out, so no query is ever filtered by an empty owner.
std::optional<QString> DictationRepository::signedInUserId() const
{
    const std::optional<User> user = m_options.client->auth().currentUser();
    if (!user || user->id.isEmpty())
        return std::nullopt;
    return user->id;
}

void DictationRepository::announce()
{
    emit historyChanged();
}

// Runs only inside the queue. Drops expired entries with their clips, and clips that no entry names (a stop
// between a clip's write and its listing leaves one).
QList<DictationEntry> DictationRepository::readLocal()
{
    Preferences *preferences = m_options.preferences;
    const std::optional<QString> stored = preferences->getString(localKey);
    if (!stored) {
        // With no list stored, no clip can belong to an entry, so the whole folder is emptied.
        m_clips.sweep({});
        return {};
    }
    const DictationLocalList list = DictationLocalList::read(stored->toUtf8());
    if (list.undecodable) {
        // Kept aside rather than lost, and replaced, so that later takes are listed again.
        logLine(kDictationTag, QStringLiteral("local list unreadable; kept aside and started over"));
        // This replaces an earlier backup, so the key holds the latest unreadable text.
        preferences->setString(localBackupKey, *stored);
    }
    const QDateTime now = m_options.now();
    QList<DictationEntry> kept;
    for (const DictationEntry &entry : list.entries) {
        if (dictationExpired(entry, now))
            m_clips.remove(entry);
        else
            kept.append(entry);
    }
    // Written back only when something changed: five entries with one expired leave four, which
    // are stored. An unreadable list is replaced even if no entry came out of it, or the next read
    // would meet the same text again.
    if (list.undecodable || kept.size() != list.entries.size())
        writeLocal(kept);
    // Clips of entries past the cap are not spared, matching what writeLocal removes.
    m_clips.sweep(dictationIdsOf(kept.mid(0, DictationLocalList::maxEntries)));
    return kept;
}

// New entries are put at the front, so those past the cap are the ones added longest ago.
void DictationRepository::writeLocal(const QList<DictationEntry> &entries)
{
    // Entries past the cap leave with their clips.
    for (qsizetype i = DictationLocalList::maxEntries; i < entries.size(); ++i)
        m_clips.remove(entries.at(i));
    m_options.preferences->setString(localKey, QString::fromUtf8(DictationLocalList::write(entries)));
}

QCoro::Task<QList<DictationEntry>> DictationRepository::localEntries()
{
    // The queue runs steps without a result, so the list comes back through this shared object. It
    // stays empty if the repository is gone when the step's turn comes.
    auto entries = std::make_shared<QList<DictationEntry>>();
    QPointer<DictationRepository> self(this);
    // A lambda coroutine reads its captures from the lambda object, not from its own frame, so
    // that object must outlive the step. Keeping it in a named local holds it until the wait below
    // is over.
    const std::function<QCoro::Task<>()> step = [self, entries]() -> QCoro::Task<> {
        if (self)
            *entries = self->readLocal();
        co_return;
    };
    QCoro::Task<> stepping = m_localSteps.run(step);
    co_await std::move(stepping);
    co_return *entries;
}

// The list is read again inside the step, not passed in, so an entry added by an earlier step is
// not overwritten.
QCoro::Task<> DictationRepository::addLocal(DictationEntry entry)
{
    QPointer<DictationRepository> self(this);
    const std::function<QCoro::Task<>()> step = [self, entry]() -> QCoro::Task<> {
        if (!self)
            co_return;
        QList<DictationEntry> entries = self->readLocal();
        entries.prepend(entry);
        self->writeLocal(entries);
        co_return;
    };
    QCoro::Task<> stepping = m_localSteps.run(step);
    co_await std::move(stepping);
    if (self)
        self->announce();
}

QCoro::Task<QList<DictationEntry>> DictationRepository::written()
{
    const std::optional<QString> user = signedInUserId();
    // Signed out is not an error: the backend part of the history is just empty, and history still
    // shows the local takes.
    if (!user)
        co_return QList<DictationEntry>{};
    PostgrestQuery query = m_options.client->from(kDictationsTable)
                               .select(QStringLiteral("id, text, app_name, duration_seconds, created_at, "
                                                      "output_language, output_style, input_language"));
    // The backend shows only the caller's rows; asking by owner keeps a shared session honest.
    query.eq(QStringLiteral("user_id"), *user);
    QCoro::Task<PostgrestResponse> reading =
        query.order(QStringLiteral("created_at"), OrderOptions{false, false, {}}).limit(500).execute();
    const PostgrestResponse response = co_await std::move(reading);
    QList<DictationEntry> entries;
    for (const QJsonValue &row : response.rows())
        entries.append(DictationEntry::fromRow(row.toObject()));
    co_return entries;
}

// Local takes are read first, so they are at hand if the backend fails.
QCoro::Task<QList<DictationEntry>> DictationRepository::history()
{
    QPointer<DictationRepository> self(this);
    QList<DictationEntry> entries = co_await localEntries();
    if (!self)
        co_return entries;
    std::exception_ptr failure;
    QList<DictationEntry> server;
    try {
        server = co_await self->written();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // With nothing local to show, the caller gets the error instead of an empty history that
        // looks real. Otherwise the failure is logged and the local takes are returned.
        if (entries.isEmpty())
            std::rethrow_exception(failure);
        logLine(kDictationTag, QStringLiteral("history read failed, showing this device's takes: ") + safeErrorText(failure));
    }
    entries.append(server);
    // Newest first. The sort is stable and local entries were placed before the backend's, so for
    // equal times the local one stays ahead.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DictationEntry &a, const DictationEntry &b) { return a.at > b.at; });
    co_return entries;
}

// Blank text, history switched off or no signed-in user each end this without a write. A failed
// insert is logged and not passed on, and no change is announced for it.
QCoro::Task<> DictationRepository::addWritten(std::optional<QString> app, DictationOutput output,
                                              std::optional<QString> spoken, QString text, double seconds)
{
    const std::optional<QString> user = signedInUserId();
    if (text.trimmed().isEmpty() || !keepHistory() || !user)
        co_return;
    QPointer<DictationRepository> self(this);
    const QJsonObject row = dictationWrittenRow(*user, app, output, spoken, text, seconds);
    try {
        QCoro::Task<PostgrestResponse> writing = m_options.client->from(kDictationsTable).insert(row).execute();
        co_await std::move(writing);
    } catch (...) {
        logLine(kDictationTag, QStringLiteral("history save failed: ") + safeErrorText(std::current_exception()));
        co_return;
    }
    if (self)
        self->announce();
}

// Unlike addWritten, this depends on neither the sign-in nor the keep-history setting, as the take
// stays on this device.
QCoro::Task<> DictationRepository::addFailed(std::optional<QString> app, QByteArray audio, QString mime, double seconds)
{
    DictationEntry entry;
    entry.id = uuidV4();
    entry.at = m_options.now();
    entry.text = QStringLiteral("failed");
    entry.app = app;
    entry.seconds = seconds;
    entry.kind = DictationKind::failed;
    entry.mime = mime;
    QPointer<DictationRepository> self(this);
    // The clip is written and listed in one step of the queue, so no other read can sweep it away between.
    const std::function<QCoro::Task<>()> step = [self, entry, audio]() {
        // This lambda is not a coroutine itself; it passes on the task of keepFailed, whose
        // by-value parameters live in that coroutine's own frame. If the repository is gone, an
        // empty task takes its place.
        return self ? self->keepFailed(entry, audio) : dictationNoStep();
    };
    QCoro::Task<> stepping = m_localSteps.run(step);
    co_await std::move(stepping);
    if (self)
        self->announce();
}

// Must run as a queue step, because it holds the list it read across the disk write; another step
// in between would have its change overwritten. A failed write still lists the take, but without
// audio, so clip later gives nothing for it.
QCoro::Task<> DictationRepository::keepFailed(DictationEntry entry, QByteArray audio)
{
    QPointer<DictationRepository> self(this);
    // Read (and swept) before the clip exists, so the sweep cannot take the new clip for an orphan.
    QList<DictationEntry> entries = readLocal();
    // The thread works on its own copy of the store, so it does not touch the repository, which
    // may be destroyed while it writes.
    const DictationClipStore clips = m_clips;
    // Off the event loop: the write waits for the disk. The thread only writes; the log line is made here.
    QFuture<std::pair<QString, QString>> writing = QtConcurrent::run([clips, entry, audio]() {
        // The pair holds the path and the error text, and one of them is empty: a written clip
        // gives (path, ""), a failed one ("", message).
        try {
            return std::pair<QString, QString>(clips.write(entry.id, entry.mime.value_or(QString()), audio), {});
        } catch (const std::exception &error) {
            return std::pair<QString, QString>({}, QString::fromUtf8(error.what()));
        }
    });
    const std::pair<QString, QString> outcome = co_await writing;
    if (!outcome.second.isEmpty())
        logLine(kDictationTag, QStringLiteral("could not keep the clip: ") + outcome.second);
    // Stopping here leaves a written clip that no entry names; the next readLocal sweeps it away.
    if (!self)
        co_return;
    if (!outcome.first.isEmpty())
        entry.audio = outcome.first;
    entries.prepend(entry);
    self->writeLocal(entries);
}

// The verdict is stored as the entry's text. There is no audio, so this goes through addLocal,
// which also announces the change.
QCoro::Task<> DictationRepository::addNotHeard(QString verdict)
{
    DictationEntry entry;
    entry.id = uuidV4();
    entry.at = m_options.now();
    entry.text = verdict;
    entry.kind = DictationKind::notHeard;
    co_await addLocal(entry);
}

// The kind tells where the entry lives: written ones are deleted on the backend, the others from
// the local list. A backend error reaches the caller, and then no change is announced.
QCoro::Task<> DictationRepository::remove(DictationEntry entry)
{
    QPointer<DictationRepository> self(this);
    if (entry.kind == DictationKind::written) {
        QCoro::Task<PostgrestResponse> writing =
            m_options.client->from(kDictationsTable).remove().eq(QStringLiteral("id"), entry.id).execute();
        co_await std::move(writing);
    } else {
        const std::function<QCoro::Task<>()> step = [self, entry]() -> QCoro::Task<> {
            if (!self)
                co_return;
            QList<DictationEntry> entries = self->readLocal();
            QList<DictationEntry> kept;
            for (const DictationEntry &each : entries) {
                // The listed entry is used for the clip rather than the caller's copy, because the
                // store skips an entry whose audio is unset and the caller's copy may differ.
                if (each.id == entry.id)
                    self->m_clips.remove(each);
                else
                    kept.append(each);
            }
            self->writeLocal(kept);
        };
        QCoro::Task<> stepping = m_localSteps.run(step);
        co_await std::move(stepping);
    }
    if (self)
        self->announce();
}

// Only written takes have a backend row to change; for the other kinds this returns quietly. A
// backend error reaches the caller before anything is announced.
QCoro::Task<> DictationRepository::updateText(DictationEntry entry, QString text)
{
    if (entry.kind != DictationKind::written)
        co_return;
    QPointer<DictationRepository> self(this);
    const QJsonObject changes{{QStringLiteral("text"), text}};
    QCoro::Task<PostgrestResponse> writing =
        m_options.client->from(kDictationsTable).update(changes).eq(QStringLiteral("id"), entry.id).execute();
    co_await std::move(writing);
    if (self)
        self->announce();
}

// The backend goes first: if that delete throws, the local list and its clips are still untouched.
// Signed out, only the local part is cleared.
QCoro::Task<> DictationRepository::clearAll()
{
    QPointer<DictationRepository> self(this);
    if (const std::optional<QString> user = signedInUserId()) {
        QCoro::Task<PostgrestResponse> writing =
            m_options.client->from(kDictationsTable).remove().eq(QStringLiteral("user_id"), *user).execute();
        co_await std::move(writing);
    }
    if (!self)
        co_return;
    const std::function<QCoro::Task<>()> step = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        for (const DictationEntry &entry : self->readLocal())
            self->m_clips.remove(entry);
        self->m_options.preferences->remove(localKey);
        // An empty set of ids names no clip, so this also removes files that no entry listed.
        self->m_clips.sweep({});
    };
    QCoro::Task<> stepping = m_localSteps.run(step);
    co_await std::move(stepping);
    if (self)
        self->announce();
}

// Reads the file directly on the calling thread, without a turn in the queue.
std::optional<QByteArray> DictationRepository::clip(const DictationEntry &entry) const
{
    return m_clips.read(entry);
}

// History is kept until the user switches it off, as a setting that was never stored counts as on.
bool DictationRepository::keepHistory() const
{
    return m_options.preferences->getBool(keepHistoryKey).value_or(true);
}

// Affects later calls of addWritten; takes already stored stay, and historyChanged is not emitted.
void DictationRepository::setKeepHistory(bool on)
{
    m_options.preferences->setBool(keepHistoryKey, on);
}

const Provider<DictationRepository> dictationRepositoryProvider{
    "dictationRepositoryProvider", [](ProviderScope &scope) {
        DictationRepositoryOptions options;
        // The client and the preferences are held as plain pointers and not owned, so both have to
        // outlive the repository.
        options.client = &scope.read(supabaseClientProvider);
        options.preferences = &scope.read(preferencesProvider);
        options.clipFolder = AppFolders::standard().dataFolder() + QStringLiteral("/dictation-failed");
        return std::make_unique<DictationRepository>(std::move(options));
    }};

} // namespace corvella
