/*
 * Supplies the dock's fixed colours and the symbols for its icons, with the panel's symbols as the
 * fallback.
 */
#include "features/recording/dock/dock_look.h"

#include "features/recording/recorder_panel/panel_look.h"

#include <QHash>

namespace corvella {

QColor DockLook::edge(bool live, bool dark)
{
    if (live)
        return QColor(dark ? "#6B2323" : "#F5B5B5");
    return QColor(dark ? "#2F4760" : "#E3EAF0");
}

QColor DockLook::progress()
{
    return QColor("#36B7B9");
}

QColor DockLook::discardFill()
{
    return QColor("#B42318");
}

QString DockLook::glyph(const QString &icon)
{
    // Plain symbols every desktop font carries, like the panel's.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("tips"), QStringLiteral("\u263C")},
        {QStringLiteral("people"), QStringLiteral("\u263A")},
        {QStringLiteral("warning"), QStringLiteral("\u26A0")},
        {QStringLiteral("upload-file"), QStringLiteral("\u21E7")},
    };
    const auto found = glyphs.constFind(icon);
    return found != glyphs.constEnd() ? *found : panelGlyph(icon);
}

} // namespace corvella
