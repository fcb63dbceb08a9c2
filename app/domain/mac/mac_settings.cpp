#include "domain/mac/mac_settings.h"

#include "domain/mac/host_protocol.h"
#include "domain/mac/host_readers.h"

namespace corvella {

std::optional<MacSettings> MacSettings::fromAnswer(const QVariant &answer)
{
    std::optional<MacHostSettings> host = hostSettings(answer);
    if (!host)
        return std::nullopt;
    const QVariantMap map = answer.toMap();
    MacSettings settings;
    settings.host = std::move(*host);
    // The pane lists every call app the host names, so an entry of another type is shown as its text rather
    // than dropped; an entry without a text form (a map, a list) has nothing to show and is left out.
    settings.host.callApps.clear();
    for (const QVariant &item : map.value(host_protocol::setting::callApps).toList()) {
        const QString name = item.toString();
        if (!name.isEmpty())
            settings.host.callApps << name;
    }
    const QVariant mode = map.value(host_protocol::setting::dictationMode);
    settings.copyOnly = mode.typeId() == QMetaType::QString && mode.toString() == host_protocol::value::modeCopy;
    settings.clashes = DictationClash::listFrom(map.value(host_protocol::setting::dictationClashes));
    return settings;
}

} // namespace corvella
