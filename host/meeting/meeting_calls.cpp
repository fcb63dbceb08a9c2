/*
 * Builds the cards, settings and detector on the services it is given, and hands them to the
 * shell's part; the detector gets this process's id so its own recordings are skipped.
 */
#include "host/meeting/meeting_calls.h"

#include "host/meeting/meeting_shell_part.h"

#include <QCoreApplication>
#include <QDateTime>

namespace corvella {

MeetingCalls::MeetingCalls(SoundServer &server, Preferences &preferences, FloatingViewsEngine &views)
    : m_cards(views)
    , m_settings(preferences)
    , m_detector(server, QCoreApplication::applicationPid())
{
}

MeetingCalls::~MeetingCalls() = default;

std::unique_ptr<MeetingShellPart> MeetingCalls::makeShellPart()
{
    return std::make_unique<MeetingShellPart>(m_detector, m_cards, m_settings, [] { return QDateTime::currentDateTime(); });
}

} // namespace corvella
