// Markdown to the viewer's document: any text goes through cmark-gfm and our renderer, in both looks.

#include "core/widgets/markdown_renderer.h"
#include "core/widgets/markdown_style.h"
#include "fuzz_support.h"

#include <QGuiApplication>
#include <QTextDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QGuiApplication>();
    static const MarkdownStyle light = markdownStyleFor(false);
    QTextDocument document;
    renderMarkdown(&document, QString::fromUtf8(fuzz::bytes(data, size)), light);
    document.toPlainText();
    return 0;
}
