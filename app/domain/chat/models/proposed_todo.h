#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// A to-do the assistant proposes under an answer. The text is trimmed (the reader of an answer's trailer
// drops those left empty); the due date stays text until the to-do is saved.
struct ProposedTodo
{
    QString text;
    std::optional<QString> owner;
    std::optional<QString> dueDate;
    // Given on this device when the answer's trailer is read (a random UUID) and used as the task's id, so
    // that confirming again after a partial failure never adds a to-do twice. Empty until then.
    QString clientId;

    static ProposedTodo fromJson(const QJsonObject &object);
    bool operator==(const ProposedTodo &other) const = default;
};

// Where the proposed to-dos under an answer stand: waiting for the user, being inserted, inserted, or failed
// (and can be confirmed again).
enum class TodoProposalStatus { pending, saving, added, error };

} // namespace corvella
