#pragma once

#include <QJsonObject>
#include <QString>

namespace corvella {

// One category of the style catalogue (a row of `style_categories`), in the catalogue's order.
struct StyleCategory
{
    QString id;
    QString name;
    int sortOrder = 0;

    // Both id and name are required: throws JsonFormatException without either.
    static StyleCategory fromJson(const QJsonObject &row);

    bool operator==(const StyleCategory &) const = default;
};

} // namespace corvella
