#pragma once

#include "core/models/style_template.h"
#include "core/models/user_style.h"

#include <QString>

#include <optional>

namespace corvella {

// Where a style comes from: a catalogue template (added to or removed from the library) or one of the user's
// own (edited and deleted).
enum class StyleSource { styleTemplate, custom };

// One entry of the unified style list every style view and picker shows.
struct StyleItem
{
    QString id;
    StyleSource source = StyleSource::styleTemplate;
    QString name;
    QString description;
    std::optional<QString> level;
    // Templates only: a category filter never matches a custom style.
    std::optional<QString> categoryId;
    int sortOrder = 0;

    bool isCustom() const { return source == StyleSource::custom; }

    static StyleItem fromTemplate(const StyleTemplate &style);
    // The instruction stays with the custom style: lists never need it.
    static StyleItem fromCustom(const UserStyle &style);

    bool operator==(const StyleItem &) const = default;
};

} // namespace corvella
