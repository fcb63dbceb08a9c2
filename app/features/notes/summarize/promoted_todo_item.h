#pragma once

#include <QString>

#include <optional>

namespace corvella {

// One action item handed to the to-dos.
struct PromotedTodoItem
{
    std::optional<QString> id;
    std::optional<QString> owner;
    QString text;

    bool operator==(const PromotedTodoItem &) const = default;
};

} // namespace corvella
