/*
 * Reduces free-form style names and levels to the few meanings the app tells apart, ignoring case.
 */
#include "core/models/style_level.h"

namespace corvella {

StyleLevel normalizeStyleLevel(const std::optional<QString> &level)
{
    if (!level)
        return StyleLevel::none;
    // "Light" becomes "LIGHT" and gives low, but " low" keeps its space and gives none.
    const QString upper = level->toUpper();
    if (upper == QLatin1String("LOW") || upper == QLatin1String("LIGHT"))
        return StyleLevel::low;
    if (upper == QLatin1String("MEDIUM") || upper == QLatin1String("MED"))
        return StyleLevel::medium;
    if (upper == QLatin1String("HIGH") || upper == QLatin1String("PRO"))
        return StyleLevel::high;
    return StyleLevel::none;
}

bool isKeepOriginalStyle(const std::optional<QString> &name)
{
    // Spaces around the name are ignored here, unlike in the level above.
    return name && name->trimmed().toLower() == QLatin1String("keep original");
}

} // namespace corvella
