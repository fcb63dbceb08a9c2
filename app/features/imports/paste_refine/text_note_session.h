#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// What a text note asks of the app around it: the connection, the guest note limit, the writing style and the
// analytics.
class TextNoteSession
{
public:
    virtual ~TextNoteSession() = default;

    virtual bool isOnline() const = 0;
    // The guest note limit when the user has reached it, else none.
    virtual std::optional<int> reachedGuestLimit() const = 0;
    virtual std::optional<QString> styleId() const = 0;
    virtual void track(const QString &name, const QVariantMap &parameters) = 0;
};

} // namespace corvella
