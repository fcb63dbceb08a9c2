/*
 * Builds a ProposedTodo from one JSON object: missing text becomes empty, a missing owner or due
 * date stays unset, and clientId is left for the caller to fill.
 */
#include "domain/chat/models/proposed_todo.h"

#include "core/models/json_read.h"

namespace corvella {

ProposedTodo ProposedTodo::fromJson(const QJsonObject &object)
{
    constexpr const char *where = "proposed to-do";
    ProposedTodo todo;
    todo.text = jsonread::optionalText(object, QStringLiteral("text"), where).value_or(QString()).trimmed();
    todo.owner = jsonread::optionalText(object, QStringLiteral("owner"), where);
    todo.dueDate = jsonread::optionalText(object, QStringLiteral("dueDate"), where);
    return todo;
}

} // namespace corvella
