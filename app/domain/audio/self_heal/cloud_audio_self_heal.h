#pragma once

#include "core/app_listeners/upload_services.h"
#include "domain/audio/self_heal/self_heal_actions.h"
#include "domain/audio/self_heal/self_heal_result.h"
#include "domain/audio/self_heal/self_heal_sources.h"
#include "domain/audio/store/local_audio_entry.h"

#include <QSet>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>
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
    // Both are owned.
    CloudAudioSelfHeal(std::unique_ptr<SelfHealSources> sources, std::unique_ptr<SelfHealActions> actions,
                       QObject *parent = nullptr);

    // runPass without waiting.
    void run(bool force = false) override;
    // None when skipped or failed.
    QCoro::Task<std::optional<SelfHealResult>> runPass(bool force = false);

private:
    QCoro::Task<SelfHealResult> heal(QList<MissingAudio> missing);
    QCoro::Task<std::optional<QString>> localFileOf(MissingAudio note, std::optional<LocalAudioEntry> entry);

    std::unique_ptr<SelfHealSources> m_sources;
    std::unique_ptr<SelfHealActions> m_actions;
    bool m_running = false;
    bool m_fetched = false;
    bool m_waiting = false;
};

} // namespace corvella
