#include "features/chat/chat_markdown_controller.h"

#include "core/l10n/script_helpers.h"
#include "core/widgets/markdown_renderer.h"
#include "features/chat/chat_link_opener.h"
#include "features/chat/chat_markdown_style.h"

#include <QTextDocument>

#include <cmath>
#include <memory>

namespace corvella {

ChatMarkdownController::ChatMarkdownController(QObject *parent)
    : QObject(parent)
{
}

void ChatMarkdownController::setTextDocument(QQuickTextDocument *document)
{
    if (m_textDocument == document)
        return;
    m_textDocument = document;
    // The view is read-only: keeping every rendered run for undo would only cost time and memory.
    if (m_textDocument)
        m_textDocument->textDocument()->setUndoRedoEnabled(false);
    render();
    emit textDocumentChanged();
}

void ChatMarkdownController::setMarkdown(const QString &markdown)
{
    // A streaming answer is set on every redraw tick; an unchanged text is not laid out again.
    if (m_markdown == markdown)
        return;
    m_markdown = markdown;
    m_burmese = hasMyanmar(markdown);
    render();
    emit markdownChanged();
}

void ChatMarkdownController::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    render();
    emit darkChanged();
}

double ChatMarkdownController::bodyLineHeight() const
{
    return chatMarkdownStyle(m_dark, m_burmese).lineHeights.body;
}

void ChatMarkdownController::setMeasuresWidth(bool measures)
{
    if (m_measuresWidth == measures)
        return;
    m_measuresWidth = measures;
    // The view's width may follow the text again. Measured on the next turn, not inside this write: the view's
    // width, and through it what decides whether to measure (a bubble stops measuring once its card is as wide
    // as it goes), follows the natural width, so measuring here would feed the binding that wrote this back
    // into itself. The text is already rendered; only its width is missing.
    if (measures)
        scheduleMeasure();
    emit measuresWidthChanged();
}

void ChatMarkdownController::scheduleMeasure()
{
    if (m_measurePending)
        return;
    m_measurePending = true;
    QMetaObject::invokeMethod(this, [this] {
        if (m_measurePending)
            measureNaturalWidth();
    }, Qt::QueuedConnection);
}

void ChatMarkdownController::componentComplete()
{
    m_complete = true;
    render();
}

bool ChatMarkdownController::openLink(const QString &target)
{
    return ChatLinkOpener::openLink(target);
}

void ChatMarkdownController::render()
{
    if (!m_complete || !m_textDocument)
        return;
    QTextDocument *document = m_textDocument->textDocument();
    if (!m_measuresWidth && m_layoutWidth > 0 && document->textWidth() < 0)
        document->setTextWidth(m_layoutWidth);
    renderMarkdown(document, m_markdown, chatMarkdownStyle(m_dark, m_burmese));
    measureNaturalWidth();
}

void ChatMarkdownController::measureNaturalWidth()
{
    m_measurePending = false;
    if (!m_complete || !m_textDocument || !m_measuresWidth)
        return;
    QTextDocument *document = m_textDocument->textDocument();
    // A view still being made has not given its document a width yet, so the document is laid out unwrapped
    // already. Otherwise measured on a copy: the view's own document is laid out at the view's width, which
    // would make the width it is given depend on itself.
    double natural = 0;
    if (document->textWidth() < 0) {
        natural = std::ceil(document->idealWidth());
    } else {
        std::unique_ptr<QTextDocument> unwrapped(document->clone());
        unwrapped->setTextWidth(-1);
        natural = std::ceil(unwrapped->idealWidth());
    }
    if (!qFuzzyCompare(natural + 1, m_naturalWidth + 1)) {
        m_naturalWidth = natural;
        emit naturalWidthChanged();
    }
}

} // namespace corvella
