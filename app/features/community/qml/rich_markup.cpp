#include "features/community/qml/rich_markup.h"

namespace corvella {

RichMarkup richMarkup(const QList<RichRun> &runs, const QColor &linkColor)
{
    RichMarkup markup;
    // Spaces and line breaks stand as typed: a run of one space between two words is part of the text.
    markup.html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const RichRun &run : runs) {
        QString piece = run.text.toHtmlEscaped();
        if (run.code)
            piece = QStringLiteral("<span style=\"font-family:monospace\">") + piece + QStringLiteral("</span>");
        if (run.italic)
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.bold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        if (!run.href.isEmpty()) {
            piece = QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:underline\">")
                        .arg(QString::number(markup.links.size()), linkColor.name(QColor::HexRgb))
                    + piece + QStringLiteral("</a>");
            markup.links << run.href;
        }
        markup.html += piece;
    }
    markup.html += QStringLiteral("</span>");
    return markup;
}

} // namespace corvella
