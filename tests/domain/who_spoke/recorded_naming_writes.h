/*
 * Stands in for the writes that naming voices makes, keeping everything in memory. Each recorded
 * call adds its name to one shared list, calls, so a test can check the order across different
 * kinds of write, while the other fields keep what was passed. Tests set the refuse flags and
 * listed before saving and read the records afterwards.
 */
#pragma once

#include "domain/who_spoke/voice_naming_writes.h"

#include <QStringList>

#include <stdexcept>

namespace corvella {
namespace {

// The note's columns, the list and analytics as naming reaches them: every call written down, and each write
// refused when the test says so.
class RecordedNamingWrites final : public VoiceNamingWrites
{
public:
    bool refuseSpeakers = false;
    bool refuseCard = false;
    std::optional<Note> listed;
    QStringList calls;
    QJsonArray speakersWritten;
    QJsonObject cardWritten;
    QList<Note> published;
    QList<QVariantMap> events;
    QJsonArray renamesSent;

    QCoro::Task<std::optional<Note>> writeSpeakers(QString, QJsonArray speakers) override
    {
        // Noted before the refusal, so a refused write still appears in calls while
        // speakersWritten stays empty.
        calls << QStringLiteral("speakers");
        if (refuseSpeakers)
            throw std::runtime_error("permission denied");
        speakersWritten = speakers;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Note>> writeCard(QString noteId, QJsonObject whoSpoke) override
    {
        calls << QStringLiteral("card");
        if (refuseCard)
            throw std::runtime_error("permission denied");
        cardWritten = whoSpoke;
        // The title marks this note as the answer of the card write, so a test can tell it from
        // the note it passed in.
        co_return Note(NoteFields{.id = noteId, .title = QStringLiteral("as written"), .whoSpoke = whoSpoke});
    }
    std::optional<Note> loaded(QString) override { return listed; }
    void publish(const Note &note) override
    {
        calls << QStringLiteral("publish");
        published << note;
    }
    void track(QString event, QVariantMap properties) override
    {
        // The event name joins calls and its properties go to events, so the order of tracking
        // against the writes can be checked.
        calls << event;
        events << properties;
    }
    QCoro::Task<> applyRenames(QString, QJsonArray renames) override
    {
        calls << QStringLiteral("renames");
        renamesSent = renames;
        co_return;
    }
    QCoro::Task<> refresh(QString) override
    {
        calls << QStringLiteral("refresh");
        co_return;
    }
};

} // namespace
} // namespace corvella
