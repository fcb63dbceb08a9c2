#pragma once

#include <QString>

namespace corvella {

// A reminder's time of day as the app writes times of day ("8:30 AM").
QString reminderTimeLabel(int hour, int minute);

} // namespace corvella
