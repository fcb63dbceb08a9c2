#pragma once

#include "domain/who_spoke/people_names_saver.h"
#include "domain/who_spoke/voice_name_saver.h"
#include "domain/who_spoke/voice_naming_writes.h"
#include "providers/provider.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// Naming's writes over the app: the notes repository (which keeps both columns on this device and queues them
// while offline), the one notes list, analytics, and the notes API, whose renames are queued as a
// "speaker_rename" entry when the backend is out of reach.
class AppVoiceNamingWrites final : public VoiceNamingWrites
{
public:
    explicit AppVoiceNamingWrites(ProviderScope &scope);

    QCoro::Task<std::optional<Note>> writeSpeakers(QString noteId, QJsonArray speakers) override;
    QCoro::Task<std::optional<Note>> writeCard(QString noteId, QJsonObject whoSpoke) override;
    std::optional<Note> loaded(QString noteId) override;
    void publish(const Note &note) override;
    void track(QString event, QVariantMap properties) override;
    QCoro::Task<> applyRenames(QString noteId, QJsonArray renames) override;
    QCoro::Task<> refresh(QString noteId) override;

private:
    QPointer<ProviderScope> m_scope;
};

extern const Provider<VoiceNameSaver> voiceNameSaverProvider;
extern const Provider<PeopleNamesSaver> peopleNamesSaverProvider;

} // namespace corvella
