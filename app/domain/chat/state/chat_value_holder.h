#pragma once

#include "domain/chat/state/chat_holder_signal.h"

#include <utility>

namespace corvella {

// One value of the assistant's shared state (a switch, a text handed from one screen to another), announced
// on change.
template<class T>
class ChatValueHolder : public ChatHolderSignal
{
public:
    explicit ChatValueHolder(T initial = T(), QObject *parent = nullptr)
        : ChatHolderSignal(parent)
        , m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }
    void set(T value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        emit changed();
    }

private:
    T m_value;
};

} // namespace corvella
