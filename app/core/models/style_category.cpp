/*
 * Builds a style category from a backend row, strict about its id and name and lenient about its
 * place in the order.
 */
#include "core/models/style_category.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

namespace corvella {

StyleCategory StyleCategory::fromJson(const QJsonObject &row)
{
    const std::optional<QString> id = jsonread::optionalText(row, QStringLiteral("id"), "style_categories");
    const std::optional<QString> name = jsonread::optionalText(row, QStringLiteral("name"), "style_categories");
    if (!id || !name)
        throw JsonFormatException(QStringLiteral("style_categories: \"id\" or \"name\" is missing"));
    const QJsonValue order = row.value(QStringLiteral("sort_order"));
    // A missing, fractional or non-numeric order gives 0 instead of an exception, unlike the
    // template reader, which throws on a wrong type.
    return StyleCategory{*id, *name, jsonread::isInteger(order) ? int(jsonread::truncatedInteger(order)) : 0};
}

} // namespace corvella
