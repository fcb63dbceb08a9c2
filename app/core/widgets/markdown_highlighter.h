#pragma once

#include "markdown_edit_runs.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSyntaxHighlighter>

#include <QQuickTextDocument>

namespace corvella {

// Draws Markdown markers of a plain text document live: faint markers, larger bold headings, italics,
// monospace code, blue link texts. Only formats change; the text, cursor and selection are untouched.
class MarkdownHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit MarkdownHighlighter(QObject *parent = nullptr);

    // Sizes are in pixels when the field's font is set in pixels, else in points.
    void setBase(const MarkdownEditBase &base, bool pixelSizes);

    static QTextCharFormat charFormat(const MarkdownRunStyle &style, bool pixelSizes);

protected:
    void highlightBlock(const QString &text) override;

private:
    MarkdownEditBase m_base;
    bool m_pixelSizes = true;
};

} // namespace corvella
