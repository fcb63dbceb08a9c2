#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// The content-block format of thread, reply and learning-post bodies: which blocks can be shown and the
// values views read from them. Nothing here fails on malformed input: a value of the wrong kind reads as its
// default, and a block that cannot be shown is dropped.

// The blocks of a body that can be shown, in order: none unless the body is an array; its object elements
// whose type is known and whose content is there (text that is not blank, a picture, a playable video).
QList<QJsonObject> renderableBlocks(const QJsonValue &body);

// A string, a number or a boolean as text; anything else the empty text.
QString blockText(const QJsonValue &value);
// A finite number, or a text holding one; else nothing.
std::optional<double> blockNumber(const QJsonValue &value);
// The number cut towards zero.
std::optional<qint64> blockInt(const QJsonValue &value);
// The plain text of a rich value: a string, a number's text, or the joined texts of a span array.
QString blockPlainText(const QJsonValue &rich);

// A heading's level: 2 when missing or unreadable.
qint64 headingLevel(const QJsonObject &block);
// The pictures of an image block: the block itself when it has a url, then each item with one.
QList<QJsonObject> imageItems(const QJsonObject &block);
// `aspect` when above 0, else width / height when both are above 0, else the fallback.
double aspectOf(const QJsonObject &values, double fallback = 16.0 / 9.0);
// A video's provider: "storage" when empty.
QString videoProvider(const QJsonObject &block);
// Where a video is watched: YouTube's or Vimeo's page of its id, else its url, else nothing.
std::optional<QString> videoWatchUrl(const QJsonObject &block);
// A video's still: its poster, else YouTube's thumbnail of its id, else nothing.
std::optional<QString> videoPoster(const QJsonObject &block);
// Whether a call-to-action block without a document shows its button.
bool ctaShown(const QJsonObject &block);

// One run of a rich value with its marks; a link's target is kept as written, for openContentLink to judge.
struct RichRun
{
    QString text;
    bool bold = false;
    // Never set on a run holding Burmese, which stays upright.
    bool italic = false;
    bool code = false;
    QString href;

    bool operator==(const RichRun &) const = default;
};

// The runs of a rich value: one for a string or a number, one per span with text for an array, else none.
QList<RichRun> richRuns(const QJsonValue &rich);

} // namespace corvella
