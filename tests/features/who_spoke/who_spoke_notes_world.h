/*
 * Lets models run against a real NotesNotifier with no backend. NotesWorld feeds the notifier from
 * the in-memory WorldSource and waits for the list to start, after which a test completes its
 * model and edits the list. The card and note builders supply matching data, and the unnamed
 * namespace gives each including test program its own copy.
 */
#pragma once

// A provider scope on an engine whose notes list holds the notes a test gives it: reloading a note answers what
// the test stored for it last, and is counted.

#include "await_task.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>

#include <memory>
#include <stdexcept>

namespace {

using namespace corvella;

// Answers from its public fields, which a test may change at any time. Updates and deletes leave
// those fields untouched.
class WorldSource final : public NotesListSource
{
public:
    QList<Note> listed;
    QHash<QString, Note> reloaded;
    int reloads = 0;

    QCoro::Task<NotesPage> fetchPage(int, std::optional<Timestamp>, NotesScope) override
    {
        NotesPage page;
        page.notes = listed;
        // The paging arguments are ignored, so a further page would repeat the same notes; this
        // marks the first as the last.
        page.reachedEnd = true;
        co_return page;
    }
    QCoro::Task<std::optional<Note>> fetchOne(QString id) override
    {
        // Counted before the lookup, so a reload of an unknown id counts too. A note that is only
        // in listed is not found here.
        ++reloads;
        if (reloaded.contains(id))
            co_return reloaded.value(id);
        co_return std::nullopt;
    }
    QCoro::Task<QList<Note>> hydrate() override { co_return QList<Note>{}; }
    QCoro::Task<qint64> countNotes(NotesScope) override { co_return qint64(listed.size()); }
    // Not a coroutine, as it has no co_return: it throws at the call itself, not when a task is
    // awaited.
    QCoro::Task<Note> insert(QJsonObject) override { throw std::logic_error("not used"); }
    QCoro::Task<Note> updateFull(Note note) override { co_return note; }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject) override { co_return std::nullopt; }
    QCoro::Task<> deleteNote(QString) override { co_return; }
    QCoro::Task<> deleteMany(QStringList) override { co_return; }
};

// A card of the given status with two voices: the first long, the second short.
QJsonObject twoVoiceCard(const QString &status, std::optional<QString> namesSuggestedAt = std::nullopt)
{
    // The stretches fill the total, 130000 + 60000 = 190000, while the voices' own times add up to
    // 180000. Tests can thus tell which figure a text was made from.
    QJsonObject card{
        {"status", status},
        {"total_ms", 190000},
        {"voices", QJsonArray{QJsonObject{{"label", "Voice 1"}, {"share", 0.7}, {"ms", 130000}, {"turns", 9},
                                          {"sample", QJsonObject{{"start_ms", 1000}, {"end_ms", 1400}}}},
                              QJsonObject{{"label", "Voice 2"}, {"share", 0.3}, {"ms", 50000}, {"turns", 4},
                                          {"sample", QJsonObject{{"start_ms", 9000}, {"end_ms", 14000}}},
                                          {"guess", QJsonObject{{"name", "Mya"}}}}}},
        {"timeline", QJsonArray{QJsonArray{0, 130000, 0}, QJsonArray{130000, 190000, 1}}},
    };
    if (namesSuggestedAt)
        card.insert("names_suggested_at", *namesSuggestedAt);
    return card;
}

Note worldNote(const QString &id, std::optional<QJsonObject> card, QList<NoteSpeaker> speakers = {},
               std::optional<QString> audioPath = QStringLiteral("u1/audio.m4a"))
{
    NoteFields fields;
    fields.id = id;
    fields.userId = QStringLiteral("u1");
    fields.title = QStringLiteral("Planning");
    // A fixed instant, so that notes built twice from the same arguments have equal times.
    fields.createdAt = Timestamp::fromUsecsSinceEpoch(1'780'000'000'000'000);
    fields.updatedAt = fields.createdAt;
    fields.speakers = std::move(speakers);
    fields.whoSpoke = std::move(card);
    fields.audioStoragePath = std::move(audioPath);
    return Note(std::move(fields));
}

class NotesWorld
{
public:
    // The source outlives the list that reads it.
    WorldSource source;
    // Members are destroyed in reverse order: the scope goes before the engine it is attached to.
    QQmlEngine engine;
    ProviderScope scope;

    explicit NotesWorld(QList<Note> notes)
    {
        source.listed = notes;
        scope.attachTo(&engine);
        // The override comes before the first read of the provider, which creates the notifier. It
        // captures this, so the world must stay where it was built.
        scope.overrideWith(notesProvider, [this](ProviderScope &) { return std::make_unique<NotesNotifier>(source); });
        awaitTask(scope.read(notesProvider).start(QStringLiteral("u1")));
    }

    NotesNotifier &notes() { return scope.read(notesProvider); }

    // Gives the object the engine's context, so that completing it finds the scope, and completes it.
    template<typename T>
    void complete(T &object)
    {
        QQmlEngine::setContextForObject(&object, engine.rootContext());
        // QML calls this for objects it creates; a model built in C++ needs the call made by hand,
        // after its properties are set if completion is to see them.
        object.componentComplete();
    }
};

} // namespace
