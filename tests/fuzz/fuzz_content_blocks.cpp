// Bodies of content blocks come from members and staff: any JSON at all gives kept blocks, derived values
// and text runs without failing, and the markup of the runs shows every run's text escaped, with one link
// position per link run.

#include "domain/community/content_blocks.h"
#include "features/community/qml/rich_markup.h"
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(fuzz::bytes(data, size));
    const QJsonValue body = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    for (const QJsonObject &block : renderableBlocks(body)) {
        imageItems(block);
        aspectOf(block);
        videoWatchUrl(block);
        videoPoster(block);
        ctaShown(block);
        headingLevel(block);
        const QList<RichRun> runs = richRuns(block.value(QStringLiteral("text")));
        const RichMarkup markup = richMarkup(runs, QColor(Qt::blue));
        qsizetype links = 0;
        for (const RichRun &run : runs) {
            fuzz::require(!run.text.isEmpty(), "no empty run");
            fuzz::require(markup.html.contains(run.text.toHtmlEscaped()), "every run's text escaped in the markup");
            links += run.href.isEmpty() ? 0 : 1;
        }
        fuzz::require(markup.links.size() == links, "one link position per link run");
    }
    return 0;
}
