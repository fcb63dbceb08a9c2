#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// One release's note as the backend sends it with an update check or the release history.
struct AppReleaseNote
{
    QString version; // empty when missing
    std::optional<qint64> build;
    std::optional<QDateTime> liveAt; // in the time zone it was sent in
    std::optional<QString> title; // trimmed, absent when blank
    std::optional<QString> notes; // Markdown, trimmed, absent when blank
    std::optional<QString> why; // one line on why the release matters
    std::optional<QString> learnPostSlug;
    bool showOnOpen = false; // only for the JSON value true
    std::optional<QString> platform;
    std::optional<QString> groupId;

    // A wrong type for version, build or live_at throws JsonFormatException; the texts are read leniently.
    static AppReleaseNote fromJson(const QJsonObject &object);
    // version, build, live_at, title, notes_md, why, learn_post_slug and show_on_open (not platform or group).
    QJsonObject toJson() const;

    bool operator==(const AppReleaseNote &) const = default;
};

} // namespace corvella
