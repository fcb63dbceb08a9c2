/*
 * Decides which composer controls are shown or active from the configuration and state passed in,
 * keeping nothing between calls.
 */
#include "features/chat/chat_composer_rules.h"

#include "core/services/app_config.h"

namespace corvella {

bool chatToolsRowHasChips(const AppConfig &config, bool showScopeChip)
{
    return showScopeChip || config.enableChatLanguageToggle || config.enableWebSearch || config.enableImageSearch;
}

QList<ChatTool> chatShownTools(const AppConfig &config)
{
    QList<ChatTool> shown;
    for (const ChatTool &tool : availableTools()) {
        // Only these two ids are tied to a switch; a tool with another id is shown regardless, and
        // the order of availableTools() is kept.
        if (tool.id == QLatin1String("web_search") && !config.enableWebSearch)
            continue;
        if (tool.id == QLatin1String("image_search") && !config.enableImageSearch)
            continue;
        shown.append(tool);
    }
    return shown;
}

bool chatSendButtonActive(bool hasField, bool streaming, bool tapToOpen, bool enabled, const QString &text, bool busy)
{
    // Comes first because the button then stops the answer, which must work even with an empty or
    // disabled field.
    if (streaming)
        return true;
    return hasField && !tapToOpen && enabled && !text.trimmed().isEmpty() && !busy;
}

} // namespace corvella
