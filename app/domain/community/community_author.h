#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// The public face of a member (a row of `community_profiles`). Views show "Member" without a name.
struct CommunityAuthor
{
    QString id;
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl;

    static CommunityAuthor fromMap(const QJsonObject &row);
    bool operator==(const CommunityAuthor &) const = default;
};

} // namespace corvella
