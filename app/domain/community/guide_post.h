#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

// One published learning post in one language, as the guide list shows it.
struct GuidePost
{
    Q_GADGET
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 videos MEMBER videos CONSTANT)
    Q_PROPERTY(qint64 videoSeconds MEMBER videoSeconds CONSTANT)
    Q_PROPERTY(qint64 documents MEMBER documents CONSTANT)

public:
    // The post's identity across its languages.
    QString slug;
    std::optional<QString> locale;
    // "guide" when the row has none.
    QString kind;
    QString title;
    std::optional<QString> excerpt;
    std::optional<QString> coverImageUrl;
    // From `media_summary`: the picture used without a cover, and what the post holds.
    std::optional<QString> thumb;
    qint64 videos = 0;
    qint64 videoSeconds = 0;
    qint64 documents = 0;

    static GuidePost fromMap(const QJsonObject &row);
    bool operator==(const GuidePost &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::GuidePost)
