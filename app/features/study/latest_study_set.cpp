#include "features/study/latest_study_set.h"

namespace corvella {

std::optional<ChatSession> latestStudySet(const QList<ChatSession> &sessions, StudyKind kind)
{
    std::optional<ChatSession> latest;
    for (const ChatSession &session : sessions) {
        if (!session.practice || session.practice->kind != kind)
            continue;
        // Strictly later only: a tie keeps the one met first.
        if (!latest || session.createdAt > latest->createdAt)
            latest = session;
    }
    return latest;
}

} // namespace corvella
