#include "domain/mac/mac_dictation_signals.h"

#include "providers/provider_scope.h"

// The provider's virtual table is made here and names readForQml, which this header defines: without it an
// optimised library is left without it, since no other source reads this provider.
#include "providers/provider_scope.h"

namespace corvella {

void MacDictationSignals::setDictationOn(bool on)
{
    if (m_dictationOn.isValid() && m_dictationOn.toBool() == on)
        return;
    m_dictationOn = on;
    emit dictationOnChanged();
}

void MacDictationSignals::countClash()
{
    ++m_clashes;
    emit dictationClashesChanged();
}

void MacDictationSignals::setMicLevel(double level)
{
    const QVariant next = level < 0 ? QVariant() : QVariant(level);
    if (next == m_micLevel)
        return;
    m_micLevel = next;
    emit micLevelChanged();
}

const Provider<MacDictationSignals> macDictationSignalsProvider{"macDictationSignalsProvider",
    [](ProviderScope &) { return std::make_unique<MacDictationSignals>(); }};

} // namespace corvella
