#include "features/community/qml/rich_markup.h"

namespace corvella {
namespace {

// Appends a run's text escaped, with its spaces and line breaks standing as typed in both formats: the styled
// format folds a run of white space into one space, so a space that follows another (or starts a line) is
// written as a no-break space, and a line break as <br>. `afterSpace` carries over from run to run, as the
// folding does.
void appendTextAsTyped(QString &out, const QString &text, bool &afterSpace)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += QStringLiteral("<br>");
            afterSpace = true;
        } else if (c == QChar::Nbsp) {
            out += QStringLiteral("&nbsp;");
            afterSpace = false;
        } else if (c.isSpace()) {
            out += afterSpace ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            afterSpace = true;
        } else {
            switch (c.unicode()) {
            case '<': out += QStringLiteral("&lt;"); break;
            case '>': out += QStringLiteral("&gt;"); break;
            case '&': out += QStringLiteral("&amp;"); break;
            case '"': out += QStringLiteral("&quot;"); break;
            default: out += c;
            }
            afterSpace = false;
        }
    }
}

} // namespace

RichMarkup richMarkup(const QList<RichRun> &runs, const QColor &linkColor)
{
    RichMarkup markup;
    // The full format keeps white space as typed only inside this span; the styled format skips the span.
    markup.html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    bool afterSpace = true;
    for (const RichRun &run : runs) {
        QString piece;
        appendTextAsTyped(piece, run.text, afterSpace);
        if (run.code) {
            piece = QStringLiteral("<span style=\"font-family:monospace\">") + piece + QStringLiteral("</span>");
            markup.needsRichText = true;
        }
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
