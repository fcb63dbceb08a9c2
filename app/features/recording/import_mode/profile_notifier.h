#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The part of the signed-in user's profile the recorder reads; the profile feature fills it in.
class ProfileNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<QString> &defaultStyleId() const { return m_defaultStyleId; }
    void setDefaultStyleId(std::optional<QString> styleId);

signals:
    void changed();

private:
    std::optional<QString> m_defaultStyleId;
};

extern const Provider<ProfileNotifier> profileProvider;

} // namespace corvella
