#pragma once

#include "domain/chat/models/chat_session.h"
#include "domain/study/models/study_kind.h"

#include <QList>

#include <optional>

namespace corvella {

// The session whose practice set has this kind and the latest creation time; of two made at the same time,
// the earlier in the list (which the backend orders newest message first). None when there is none.
std::optional<ChatSession> latestStudySet(const QList<ChatSession> &sessions, StudyKind kind);

} // namespace corvella
