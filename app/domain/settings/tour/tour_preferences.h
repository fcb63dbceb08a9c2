#pragma once

#include <QString>

namespace corvella {

class Preferences;

// The preference keys of the tour. They carry no user id: the tour is the machine's, whoever signs in.
inline const QString kTourOpenedKey = QStringLiteral("tour_opened_v1");
inline const QString kTourLastStoryKey = QStringLiteral("tour_last_story_v1");

// Whether the tour page was ever opened on this machine; nothing stored counts as never.
bool tourWasOpened(const Preferences &preferences);

} // namespace corvella
