/*
 * Answers accessibility questions from a table of nodes keyed by path, with no bus and nothing to
 * await. A query copies the node stored for the object's path and returns one of its fields. A
 * path that is not in the table yields a default node with its optional fields empty, so an
 * unknown object and a fact left out both read as no answer.
 */
#pragma once

#include "host/platform/accessible_tree.h"

#include <QHash>
#include <QMap>

namespace corvella {

// An accessibility tree made of objects a test describes; what a test leaves out is what the tree cannot
// answer. Objects are named by their path.
class FakeAccessibleTree final : public AccessibleTree
{
public:
    struct Node
    {
        std::optional<int> role;
        std::optional<QStringList> interfaces;
        // A plain bool cannot say "unknown", so editable() tells that case by whether the path is
        // in nodes at all.
        bool editable = false;
        std::optional<QString> parent;
        std::optional<QRect> extents;
        std::optional<int> caret;
        std::optional<std::pair<int, int>> selection;
        QMap<int, QRect> characterExtents;
        // By (start, end).
        QMap<std::pair<int, int>, QRect> rangeExtents;
        std::optional<QString> text;
        std::optional<int> characterCount;

        static Node ofRole(int role)
        {
            Node node;
            node.role = role;
            return node;
        }
    };

    // Only reported by available(): the queries keep answering from nodes when it is false.
    bool isAvailable = true;
    Focus focused;
    QHash<QString, Node> nodes;
    // Asked for every call, so a test can change what the box holds between polls.
    std::function<void(const QString &path)> onText;

    // The bus name is the same for all objects made here, and lookups go by path alone.
    static AccessibleObject object(const QString &path) { return AccessibleObject{QStringLiteral(":1.7"), path}; }
    // Gives path the focus.
    void focusOn(const QString &path) { focused = Focus{Focus::Kind::object, object(path)}; }

    bool available() const override { return isAvailable; }
    void follow() override { }
    void stopFollowing() override { }
    QCoro::Task<Focus> focus() override { co_return focused; }
    QCoro::Task<std::optional<int>> role(AccessibleObject at) override { co_return node(at).role; }
    QCoro::Task<std::optional<QStringList>> interfaces(AccessibleObject at) override { co_return node(at).interfaces; }
    QCoro::Task<std::optional<bool>> editable(AccessibleObject at) override
    {
        if (!nodes.contains(at.path))
            co_return std::nullopt;
        co_return node(at).editable;
    }
    QCoro::Task<std::optional<AccessibleObject>> parent(AccessibleObject at) override
    {
        // The parent's path need not be in nodes; the object is returned all the same, and
        // questions about it then find nothing.
        const std::optional<QString> up = node(at).parent;
        if (!up)
            co_return std::nullopt;
        co_return object(*up);
    }
    QCoro::Task<std::optional<QRect>> extents(AccessibleObject at) override { co_return node(at).extents; }
    QCoro::Task<std::optional<int>> caretOffset(AccessibleObject at) override { co_return node(at).caret; }
    QCoro::Task<std::optional<std::pair<int, int>>> selection(AccessibleObject at) override
    {
        co_return node(at).selection;
    }
    QCoro::Task<std::optional<QRect>> characterExtents(AccessibleObject at, int offset) override
    {
        const Node found = node(at);
        // Asked first because value() would give a null rectangle for a missing offset, which the
        // caller would take for an answer.
        if (!found.characterExtents.contains(offset))
            co_return std::nullopt;
        co_return found.characterExtents.value(offset);
    }
    QCoro::Task<std::optional<QRect>> rangeExtents(AccessibleObject at, int start, int end) override
    {
        const Node found = node(at);
        // The pair has to match exactly: extents stored for (0, 5) do not answer for (0, 4).
        if (!found.rangeExtents.contains({start, end}))
            co_return std::nullopt;
        co_return found.rangeExtents.value({start, end});
    }
    QCoro::Task<std::optional<QString>> text(AccessibleObject at) override
    {
        // Runs before the node is read, so text the hook stores in nodes is what this same call
        // returns.
        if (onText)
            onText(at.path);
        co_return node(at).text;
    }
    QCoro::Task<std::optional<int>> characterCount(AccessibleObject at) override { co_return node(at).characterCount; }

private:
    // Returns a copy and adds nothing to nodes for an unknown path.
    Node node(const AccessibleObject &at) const { return nodes.value(at.path); }
};

} // namespace corvella
