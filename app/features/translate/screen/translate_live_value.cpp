/*
 * Drops changes too small to matter before announcing a new number.
 */
#include "features/translate/screen/translate_live_value.h"

namespace corvella {

void TranslateLiveValue::setValue(double value)
{
    // Both sides are shifted by one because qFuzzyCompare does not work against zero.
    if (qFuzzyCompare(value + 1.0, m_value + 1.0))
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

} // namespace corvella
