/*
 * Lays chips out by first counting the lines a wrap would take and then, past kMaxWrapLines,
 * splitting them into balanced rows. Both steps take their sizes from chipWidth, which reads text
 * widths through the cache in m_textWidths. New topics or a new measure reset that cache together
 * with the kept layout.
 */
#include "features/notes/topics/topic_rows.h"

#include <algorithm>

namespace corvella {

TopicRows::TopicRows(Measure measure)
    : m_measure(std::move(measure))
{
}

void TopicRows::setTopics(const QStringList &topics)
{
    if (topics == m_topics)
        return;
    m_topics = topics;
    m_textWidths = QList<qreal>(topics.size(), -1);
    m_layout = Layout();
}

void TopicRows::setMeasure(Measure measure)
{
    m_measure = std::move(measure);
    m_textWidths = QList<qreal>(m_topics.size(), -1);
    m_layout = Layout();
}

qreal TopicRows::textWidth(int index)
{
    // A reference into the cache, so the assignment below stores the measured width for later
    // calls.
    qreal &known = m_textWidths[index];
    if (known < 0)
        known = m_measure ? m_measure(m_topics.at(index)) : 0;
    return known;
}

qreal TopicRows::chipWidth(int index, qreal width)
{
    // A 50 px text gives 50 + 20 + 16 + 2 = 88, or 80 when the width is 80.
    return std::min(textWidth(index) + kChipInsets + kIconWithGap + kBorders, width);
}

int TopicRows::linesFor(int n, qreal width)
{
    int lines = 1;
    qreal used = 0;
    for (int i = 0; i < std::min(n, int(m_topics.size())); ++i) {
        const qreal w = chipWidth(i, width);
        // A line's first chip never wraps. At width 200, two 97 px chips fit, as 97 + 6 + 97 =
        // 200.
        if (used > 0 && used + w > width) {
            ++lines;
            used = 0;
        }
        used += w + kSpacing;
    }
    return lines;
}

QList<QList<int>> TopicRows::balancedRows(qreal width)
{
    const int n = int(m_topics.size());
    QList<qreal> widths;
    widths.reserve(n);
    qreal total = 0;
    for (int i = 0; i < n; ++i) {
        widths.append(chipWidth(i, width) + kSpacing);
        total += widths.last();
    }
    QList<QList<int>> rows{QList<int>()};
    qreal rowWidth = 0;
    for (int i = 0; i < n; ++i) {
        // Six chips of 100 with spacing total 600, a third being 200: the third chip's middle is
        // at 250, so it opens row two, and the fifth opens row three, giving 2, 2, 2.
        const bool roomForRow = !rows.last().isEmpty() && rows.size() < kMaxRows;
        // A new row starts where the chip's middle would pass a third of the total, or where the topics left
        // are only enough for one per row still to open.
        const bool pastThird = widths.at(i) / 2 + rowWidth > total / kMaxRows;
        // Three topics always get a row each: at i = 1, two are left and two rows can still open.
        const bool fewLeft = n - i <= kMaxRows - rows.size();
        if (roomForRow && (pastThird || fewLeft)) {
            rows.append(QList<int>());
            rowWidth = 0;
        }
        rows.last().append(i);
        rowWidth += widths.at(i);
    }
    return rows;
}

const TopicRows::Layout &TopicRows::layoutFor(qreal width)
{
    if (m_layout.width == width)
        return m_layout;
    Layout layout;
    layout.width = width;
    const int n = int(m_topics.size());
    for (int i = 0; i < n; ++i)
        layout.chipWidths.append(chipWidth(i, width));
    layout.balanced = linesFor(n, width) > kMaxWrapLines;
    if (layout.balanced) {
        layout.rows = balancedRows(width);
    } else {
        QList<int> all;
        for (int i = 0; i < n; ++i)
            all.append(i);
        layout.rows = {all};
    }
    m_layout = layout;
    return m_layout;
}

} // namespace corvella
