/*
 * Builds the tool list anew on each call; only the labels depend on language, the ids and icon
 * names are fixed.
 */
#include "domain/chat/state/chat_tools.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QList<ChatTool> availableTools()
{
    return {
        {QStringLiteral("web_search"), l10nText(QStringLiteral("Web"), QStringLiteral("ဝဘ်")), QStringLiteral("globe")},
        {QStringLiteral("image_search"), l10nText(QStringLiteral("Images"), QStringLiteral("ပုံများ")), QStringLiteral("image-outline")},
    };
}

} // namespace corvella
