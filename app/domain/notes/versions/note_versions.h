#pragma once

// A note's earlier texts, kept in the backend table "note_versions" whenever the text is replaced wholesale
// (a rewrite into another style, a restore): listing the newest of them, keeping one, and putting one back.

#include "core/state/async_value.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace corvella {

class AppLocalizations;
class BackendClient;

// How many versions are listed, newest first.
inline constexpr int kNoteVersionsListed = 20;

// The row that keeps the note's current refined text, language ("NONE" when empty) and style as a version;
// the backend fills its id, owner and time.
QJsonObject versionRowFor(const Note &note);
// The version's style name trimmed, or "Earlier version" when it has none.
QString versionTitle(const AppLocalizations &l10n, const QJsonObject &version);
// When the version was kept, as note dates are written; empty when "created_at" is missing or does not parse.
QString formatWhen(const AppLocalizations &l10n, const QJsonObject &version, const QDateTime &now);
// "Version history (n)".
QString versionHistoryTitle(const AppLocalizations &l10n, int count);

class NoteVersionsRepository
{
public:
    // The client is not owned and must outlive the repository.
    explicit NoteVersionsRepository(BackendClient *client);
    virtual ~NoteVersionsRepository() = default;

    // The note's newest versions with "id, refined_text, language, style_id, style_name, created_at". Errors
    // reach the caller.
    virtual QCoro::Task<QList<QJsonObject>> list(QString noteId);
    // Errors reach the caller.
    virtual QCoro::Task<> insert(QJsonObject row);

private:
    QPointer<BackendClient> m_client;
};

extern const Provider<NoteVersionsRepository> noteVersionsRepositoryProvider;

// One note's versions, loaded when first watched. A failed load is an empty list: the history then simply
// does not show.
class NoteVersionsNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<QJsonObject>>;

    NoteVersionsNotifier(QString noteId, NoteVersionsRepository *repository, QObject *parent = nullptr);
    const State &state() const { return m_state; }
    QList<QJsonObject> versions() const { return m_state.value.value_or(QList<QJsonObject>()); }
    QCoro::Task<> reload();

signals:
    void changed();

private:
    QString m_noteId;
    NoteVersionsRepository *m_repository;
    quint64 m_generation = 0;
    State m_state;
};

// Disposed once nothing watches it.
extern const ProviderFamily<NoteVersionsNotifier, QString> noteVersionsProvider;

// Keeps a version through the scope's repository; fails once the scope has gone.
std::function<QCoro::Task<>(QJsonObject row)> noteVersionInserter(ProviderScope &scope);
// Lists a note's versions again where a view shows them; nothing where none does.
std::function<void(QString noteId)> noteVersionsReloader(ProviderScope &scope);

// The steps a restore takes through the app: keeping a version, writing the note, telling analytics, reading
// the note again and listing its versions again.
class NoteVersionRestoreSteps
{
public:
    virtual ~NoteVersionRestoreSteps() = default;

    virtual QCoro::Task<> insertVersion(QJsonObject row) = 0;
    // Throws when refused.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) = 0;
    virtual void track(QString name, QVariantMap parameters) = 0;
    virtual QCoro::Task<> refreshOne(QString noteId) = 0;
    virtual void reloadVersions(QString noteId) = 0;
};

// Puts the version's text, language and style back on the note. A current text that is not blank is kept
// as a version first, so a restore can itself be undone. Steps run one after another; the first failure
// ends it and reaches the caller (a version kept before a failed update stays).
QCoro::Task<> restoreNoteVersion(std::unique_ptr<NoteVersionRestoreSteps> steps, Note note, QJsonObject version);

} // namespace corvella
