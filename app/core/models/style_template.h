#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// One template of the shared style catalogue (a row of `style_templates`), read-only to the app.
struct StyleTemplate
{
    QString id;
    QString name;
    QString description;
    std::optional<QString> categoryId;
    std::optional<QString> level;
    int sortOrder = 0;

    // The name and description of the first entry of an embedded `style_template_translations`, where that
    // list is there and not empty, each falling back to the row's own. Throws JsonFormatException without an
    // id, or without a name from either.
    static StyleTemplate fromJson(const QJsonObject &row);

    bool operator==(const StyleTemplate &) const = default;
};

} // namespace corvella
