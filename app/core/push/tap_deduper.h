#pragma once

#include <QStringList>

namespace corvella {

// The ids of the push messages already handled, so that a message reported twice (as the launch message and
// on the opened stream) is handled once. Keeps the latest 20.
class TapDeduper
{
public:
    static constexpr int kCapacity = 20;

    // True for a missing or empty id (such messages cannot be told apart) and for an id not seen yet, which
    // is then remembered; false for an id seen before.
    bool firstTime(const QString &messageId);

private:
    QStringList m_ids;
};

} // namespace corvella
