#pragma once

#include "domain/chat/state/chat_tools.h"

#include <QList>
#include <QString>

namespace corvella {

struct AppConfig;

// Whether the tools row has a chip to show: the scope chip, the language switch, or one of the two tools. A
// caller without chips puts the suggestions button inside the field instead, so that it shows exactly once.
bool chatToolsRowHasChips(const AppConfig &config, bool showScopeChip);
// The tools on offer: web and image search, each only while its remote switch is on.
QList<ChatTool> chatShownTools(const AppConfig &config);

// Whether the composer's send button can be pressed: always while an answer streams (it stops it), else only
// in input mode with a field that takes input, holds more than white space, and no send running. Without a
// text field it never can.
bool chatSendButtonActive(bool hasField, bool streaming, bool tapToOpen, bool enabled, const QString &text, bool busy);

} // namespace corvella
