/*
 * Builds a style template from a catalogue row that may carry embedded translations. Each text is
 * looked up in the first translation and then in the row, and the required ones are checked before
 * the template is filled, so a caller gets a complete template or an exception.
 */
#include "core/models/style_template.h"

#include "core/models/json_format_exception.h"
#include "core/models/json_read.h"

#include <QJsonArray>

namespace corvella {

namespace {

constexpr const char *kTemplateWhere = "style_templates";

int sortOrderOf(const QJsonObject &row, const char *where)
{
    const QJsonValue value = row.value(QStringLiteral("sort_order"));
    // An absent order is allowed and gives 0, but a value such as 3.5 or "3" throws; 3.0 reads as
    // 3.
    if (value.isUndefined() || value.isNull())
        return 0;
    if (!jsonread::isInteger(value))
        throw JsonFormatException(QStringLiteral("%1: \"sort_order\" is not a whole number").arg(QLatin1String(where)));
    return int(jsonread::truncatedInteger(value));
}

} // namespace

StyleTemplate StyleTemplate::fromJson(const QJsonObject &row)
{
    // Stays empty when there is no translation. Lookups in an empty object find nothing, so the
    // fallbacks below need no separate case.
    QJsonObject translation;
    const QJsonValue translations = row.value(QStringLiteral("style_template_translations"));
    if (translations.isArray() && !translations.toArray().isEmpty())
        translation = translations.toArray().first().toObject();

    const std::optional<QString> id = jsonread::optionalText(row, QStringLiteral("id"), kTemplateWhere);
    if (!id)
        throw JsonFormatException(QStringLiteral("style_templates: \"id\" is missing"));
    std::optional<QString> name = jsonread::optionalText(translation, QStringLiteral("name"), kTemplateWhere);
    // Only a missing or null translated name falls back to the row. An empty text counts as a name
    // and wins.
    if (!name)
        name = jsonread::optionalText(row, QStringLiteral("name"), kTemplateWhere);
    if (!name)
        throw JsonFormatException(QStringLiteral("style_templates: \"name\" is missing"));
    std::optional<QString> description = jsonread::optionalText(translation, QStringLiteral("description"), kTemplateWhere);
    if (!description)
        description = jsonread::optionalText(row, QStringLiteral("description"), kTemplateWhere);

    StyleTemplate style;
    style.id = *id;
    style.name = *name;
    // A missing description becomes empty text, while category and level keep the difference
    // between absent and empty.
    style.description = description.value_or(QString());
    style.categoryId = jsonread::optionalText(row, QStringLiteral("category_id"), kTemplateWhere);
    style.level = jsonread::optionalText(row, QStringLiteral("level"), kTemplateWhere);
    style.sortOrder = sortOrderOf(row, kTemplateWhere);
    return style;
}

} // namespace corvella
