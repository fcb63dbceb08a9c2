#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace corvella {

// One object of another application's accessibility tree: the application's name on the accessibility bus
// and the object's path there.
struct AccessibleObject
{
    QString service;
    QString path;
    bool operator==(const AccessibleObject &) const = default;
};

// The desktop's accessibility tree as far as dictation reads it: what has the keyboard focus, and of that
// object its role, state, text and where its text lies on the screen. Every answer comes from the other
// application and may never come: each gives up after kTimeoutMs, and none (std::nullopt) then and on any
// failure. Rectangles are in the screen's coordinates, y growing downwards.
class AccessibleTree
{
public:
    static constexpr int kTimeoutMs = 250;

    // What answered the question of the focus.
    struct Focus
    {
        enum class Kind { object, nothing, unreadable };
        Kind kind = Kind::unreadable;
        AccessibleObject object;
    };

    virtual ~AccessibleTree() = default;

    // Whether the tree can be asked at all (the accessibility bus is there).
    virtual bool available() const = 0;
    // Starts and stops following the focus; only while followed does focus() know it.
    virtual void follow() = 0;
    virtual void stopFollowing() = 0;

    virtual QCoro::Task<Focus> focus() = 0;
    // The role's number in the accessibility tree's table of roles.
    virtual QCoro::Task<std::optional<int>> role(AccessibleObject object) = 0;
    // The names of the interfaces the object offers ("org.a11y.atspi.EditableText").
    virtual QCoro::Task<std::optional<QStringList>> interfaces(AccessibleObject object) = 0;
    // Whether the object's state holds the editable flag.
    virtual QCoro::Task<std::optional<bool>> editable(AccessibleObject object) = 0;
    // None at the top of the tree.
    virtual QCoro::Task<std::optional<AccessibleObject>> parent(AccessibleObject object) = 0;
    virtual QCoro::Task<std::optional<QRect>> extents(AccessibleObject object) = 0;
    virtual QCoro::Task<std::optional<int>> caretOffset(AccessibleObject object) = 0;
    // The first selection as (start, end); none also when nothing is selected.
    virtual QCoro::Task<std::optional<std::pair<int, int>>> selection(AccessibleObject object) = 0;
    virtual QCoro::Task<std::optional<QRect>> characterExtents(AccessibleObject object, int offset) = 0;
    virtual QCoro::Task<std::optional<QRect>> rangeExtents(AccessibleObject object, int start, int end) = 0;
    virtual QCoro::Task<std::optional<QString>> text(AccessibleObject object) = 0;
    virtual QCoro::Task<std::optional<int>> characterCount(AccessibleObject object) = 0;
};

} // namespace corvella
