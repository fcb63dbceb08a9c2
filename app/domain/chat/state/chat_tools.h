#pragma once

#include <QList>
#include <QString>

namespace corvella {

// A tool the user can switch on for a question: the id sent in "enabledTools", its label and its icon's name.
struct ChatTool
{
    QString id;
    QString label;
    QString icon;

    bool operator==(const ChatTool &other) const = default;
};

// Web search, then image search; labels in the language of the call.
QList<ChatTool> availableTools();

} // namespace corvella
