#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace corvella {

// A note the backend lists as having no cloud audio, with its recorded duration (0 when none was given).
struct MissingAudio
{
    QString noteId;
    double durationSeconds = 0;

    bool operator==(const MissingAudio &) const = default;
};

// The backend's list: every element that is an object with a text "note_id". Throws when the answer is not a
// list at all.
QList<MissingAudio> missingAudioFromReply(const QJsonValue &reply);

// What one self-heal pass found.
struct SelfHealResult
{
    // Notes the backend listed.
    int missing = 0;
    // Uploads queued in this pass.
    int queued = 0;
    // Listed notes without any audio file on this device.
    int noLocalCopy = 0;
    // Not queued because the connection is metered, or because queueing failed.
    int waitingForWifi = 0;
    // Already in the upload queue.
    int alreadyQueued = 0;

    // The analytics parameters "missing", "queued", "no_local_copy", "waiting_for_wifi", "already_queued".
    QVariantMap toParams() const;
    // The same pairs in that order, for the log.
    QString toLogText() const;

    bool operator==(const SelfHealResult &) const = default;
};

} // namespace corvella
