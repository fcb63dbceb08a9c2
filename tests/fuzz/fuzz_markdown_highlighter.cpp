// The Markdown editor's live styling: the runs of any line cover it once, in order, and the highlighter
// styles a document while it is edited without changing a character.

#include "core/widgets/markdown_edit_runs.h"
#include "core/widgets/markdown_editing_controller.h"
#include "fuzz_support.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QGuiApplication>();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));

    for (const QString &line : text.split(QLatin1Char('\n'))) {
        qsizetype covered = 0;
        for (const MarkdownEditRun &run : markdownLineRuns(line, MarkdownEditBase{})) {
            fuzz::require(run.start == covered && run.length >= 0, "runs follow each other without gaps");
            covered += run.length;
        }
        fuzz::require(covered == line.size(), "the runs cover the line");
    }

    // The same edit in a document with and without the highlighter gives the same text.
    QTextDocument styled;
    MarkdownHighlighter highlighter(&styled);
    QTextDocument plain;
    for (QTextDocument *document : {&styled, &plain}) {
        document->setPlainText(text);
        QTextCursor cursor(document);
        cursor.setPosition(document->characterCount() / 2);
        cursor.insertText(QStringLiteral("**x\n# "));
    }
    fuzz::require(styled.toPlainText() == plain.toPlainText(), "styling changes no character");
    return 0;
}
