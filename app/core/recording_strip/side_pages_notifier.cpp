#include "core/recording_strip/side_pages_notifier.h"



namespace corvella {

void SidePagesNotifier::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    emit openChanged();
}

const Provider<SidePagesNotifier> sidePagesProvider{"sidePagesProvider",
    [](ProviderScope &) { return std::make_unique<SidePagesNotifier>(); }};

} // namespace corvella
