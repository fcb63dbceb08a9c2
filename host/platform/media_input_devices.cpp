#include "host/platform/media_input_devices.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace corvella {

std::optional<QString> MediaInputDevices::defaultInputName() const
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull() || device.description().isEmpty())
        return std::nullopt;
    return device.description();
}

} // namespace corvella
