#pragma once

#include <QString>
#include <QStringList>

namespace corvella {

// The sections of the translate language picker for one search: Auto (only while nothing is searched, and
// only where offered), the recent languages (only while nothing is searched), the featured languages not
// already recent, and every other language. `exclude` (the other side's language) is in none of them.
struct TranslateLangSections
{
    bool showAuto = false;
    QStringList recent;
    QStringList featured;
    QStringList all;

    bool operator==(const TranslateLangSections &) const = default;
};

namespace translate_lang {

// Whether a code answers a search: the trimmed, lower-cased query within the lower-cased native name, the
// display name in the app language, or the table code ("none" finds Burmese, "scots_gaelic" Scots Gaelic).
bool matches(const QString &code, const QString &query);

TranslateLangSections sections(const QString &query, const QString &exclude, const QStringList &recent, bool allowAuto);

} // namespace translate_lang

} // namespace corvella
