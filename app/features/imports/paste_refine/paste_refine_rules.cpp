#include "features/imports/paste_refine/paste_refine_rules.h"

namespace corvella {

QString textNoteTitle(const QString &text)
{
    constexpr qsizetype kMaxTitle = 60;
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (firstLine.size() <= kMaxTitle)
        return firstLine;
    return firstLine.left(kMaxTitle) + QStringLiteral("\u2026");
}

bool textNeedsSave(const QString &text, const QString &lastSaved)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != lastSaved;
}

} // namespace corvella
