#pragma once

#include "core/app_listeners/upload_services.h"
#include "domain/audio/self_heal/self_heal_result.h"
#include "domain/audio/store/local_audio_entry.h"

#include <QSet>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// Uploads again the recordings whose notes the backend lists as having no cloud audio, from the files still on
// this device, but only over Wi-Fi or Ethernet that is not metered. A pass that is not forced runs only until a
// pass of this app run has received the list, or while the last pass left notes waiting. No failure reaches
// the caller: a failed pass logs under "[SelfHeal]" and answers nothing.
class CloudAudioSelfHeal : public AudioSelfHeal
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The backend's list for the signed-in user; empty signed out. Throws when it cannot be had.
        std::function<QCoro::Task<QList<MissingAudio>>()> fetchMissing;
        std::function<QCoro::Task<std::optional<LocalAudioEntry>>(QString noteId)> localEntry;
        // The note's best recording found on disk whatever the index says.
        std::function<QCoro::Task<std::optional<QString>>(QString noteId, double durationSeconds)> findRecording;
        std::function<QCoro::Task<bool>()> isUnmetered;
        std::function<QCoro::Task<QSet<QString>>()> queuedNoteIds;
        // Throws "signed out" without a user.
        std::function<QCoro::Task<>(QString noteId, QString path, double durationSeconds, bool isMp3)> enqueueUpload;
        std::function<void(QSet<QString>)> reportMissing;
        std::function<void(QVariantMap)> trackResult;
        std::function<int()> uploadAudioKbps;
    };

    explicit CloudAudioSelfHeal(Hooks hooks, QObject *parent = nullptr);

    // runPass without waiting.
    void run(bool force = false) override;
    // None when skipped or failed.
    QCoro::Task<std::optional<SelfHealResult>> runPass(bool force = false);

private:
    QCoro::Task<SelfHealResult> heal(QList<MissingAudio> missing);
    QCoro::Task<std::optional<QString>> localFileOf(MissingAudio note, std::optional<LocalAudioEntry> entry);

    Hooks m_hooks;
    bool m_running = false;
    bool m_fetched = false;
    bool m_waiting = false;
};

} // namespace corvella
