#pragma once

#include "providers/provider.h"

#include <QObject>

namespace corvella {

// Announces that a conversation was renamed or deleted, for lists of conversations kept outside the
// assistant (a note's conversations), which load again rather than being disposed under their views.
class ChatSessionEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void sessionsChanged();
};

extern const Provider<ChatSessionEvents> chatSessionEventsProvider;

} // namespace corvella
