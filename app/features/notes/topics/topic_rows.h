#pragma once

// Where the topic chips of a note go for one width: a plain wrap while they fit on three lines, else up to
// three rows of about equal width that scroll sideways. Each topic's text is measured once for a list of
// topics, and the rows are worked out again only when the width changes.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvella {

class TopicRows
{
public:
    // The chip's room around its text: 10 px insets on both sides, the 4 px gap and 12 px icon, the border.
    static constexpr qreal kChipInsets = 20;
    static constexpr qreal kIconWithGap = 16;
    static constexpr qreal kBorders = 2;
    static constexpr qreal kSpacing = 6;
    static constexpr int kMaxWrapLines = 3;
    static constexpr int kMaxRows = 3;

    // The width of a text laid out on one line, without limit.
    using Measure = std::function<qreal(const QString &text)>;

    explicit TopicRows(Measure measure);

    // A different list (or a different measure, after a font change) forgets what was measured and laid out.
    void setTopics(const QStringList &topics);
    void setMeasure(Measure measure);
    const QStringList &topics() const { return m_topics; }

    // The chip of topic i: its text, room and border, capped at the width.
    qreal chipWidth(int index, qreal width);
    // The lines a wrap of the first n chips with 6 px spacing takes at this width.
    int linesFor(int n, qreal width);
    // The topics (by index, in order) in at most three rows of about equal width.
    QList<QList<int>> balancedRows(qreal width);

    struct Layout
    {
        qreal width = -1;
        bool balanced = false;
        // Balanced: the rows; wrap: one list of every topic.
        QList<QList<int>> rows;
        // The width of each chip, by topic.
        QList<qreal> chipWidths;
    };
    // The layout for this width; the same width again gives the kept one.
    const Layout &layoutFor(qreal width);

private:
    qreal textWidth(int index);

    Measure m_measure;
    QStringList m_topics;
    QList<qreal> m_textWidths; // negative: not measured yet
    Layout m_layout;
};

} // namespace corvella
