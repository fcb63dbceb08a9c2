/*
 * Turns the backend's reply into notes to heal, and a pass's counts into analytics parameters and
 * a log line. Both outputs draw on one list of named counts, so a count added there appears in
 * both.
 */
#include "domain/audio/self_heal/self_heal_result.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace corvella {

namespace {

QList<std::pair<QString, int>> orderedCounts(const SelfHealResult &result)
{
    return {{QStringLiteral("missing"), result.missing},
            {QStringLiteral("queued"), result.queued},
            {QStringLiteral("no_local_copy"), result.noLocalCopy},
            {QStringLiteral("waiting_for_wifi"), result.waitingForWifi},
            {QStringLiteral("already_queued"), result.alreadyQueued}};
}

} // namespace

QList<MissingAudio> missingAudioFromReply(const QJsonValue &reply)
{
    if (!reply.isArray())
        throw std::runtime_error("the missing-audio list is not a list");
    QList<MissingAudio> missing;
    for (const QJsonValue &element : reply.toArray()) {
        const QJsonObject item = element.toObject();
        const QJsonValue noteId = item.value(QLatin1String("note_id"));
        // toObject() gives an empty object for anything else, so the reads above cannot fail. A
        // bad element is skipped without losing the rest.
        if (!element.isObject() || !noteId.isString())
            continue;
        missing.append({noteId.toString(), item.value(QLatin1String("audio_duration_seconds")).toDouble(0)});
    }
    return missing;
}

QVariantMap SelfHealResult::toParams() const
{
    QVariantMap params;
    // QVariantMap sorts by key, so the list's order survives only in the log text.
    for (const auto &[name, count] : orderedCounts(*this))
        params.insert(name, count);
    return params;
}

QString SelfHealResult::toLogText() const
{
    QStringList pairs;
    for (const auto &[name, count] : orderedCounts(*this))
        pairs.append(name + QStringLiteral(": ") + QString::number(count));
    // Gives, for example, {missing: 3, queued: 2, no_local_copy: 1, waiting_for_wifi: 0,
    // already_queued: 0}.
    return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace corvella
