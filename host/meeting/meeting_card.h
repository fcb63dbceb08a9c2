#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace corvella {

// The two cards of a call: the one that offers to record it, and the one that counts down to the stop after it.
enum class MeetingCardKind { started, ended };

// One card on the screen, floating in the top-right corner of the main screen without taking the focus.
class MeetingCard
{
public:
    virtual ~MeetingCard() = default;
    // Shows the card with its view's properties (its texts); the button the user presses comes to `chosen`
    // by the name its view gives it.
    virtual void show(const QVariantMap &properties, std::function<void(const QString &choice)> chosen) = 0;
    // Changes one property of the view while it is shown.
    virtual void update(const QString &property, const QVariant &value) = 0;
    // Takes the card off the screen; nothing when it is not shown.
    virtual void close() = 0;
};

// Makes the cards, one window each.
class MeetingCards
{
public:
    virtual ~MeetingCards() = default;
    virtual std::unique_ptr<MeetingCard> make(MeetingCardKind kind) = 0;
};

} // namespace corvella
