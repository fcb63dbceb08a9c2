#pragma once

#include <QObject>

namespace corvella {

// The change signal of the assistant's plain value holders (ChatValueHolder), which as templates cannot
// declare signals of their own.
class ChatHolderSignal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

} // namespace corvella
