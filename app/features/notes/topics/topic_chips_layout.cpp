/*
 * Turns the topics, font and width that a view sets into chip rows and chip widths it can read as
 * QML lists. A setter given a real change stores it, emits its own signal and runs relayout, which
 * asks TopicRows for the layout. layoutChanged follows only if m_layoutGroup reports that the
 * derived values changed.
 */
#include "features/notes/topics/topic_chips_layout.h"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace corvella {

// m_font is declared before m_rows, so it is already set when the measure is built from it.
TopicChipsLayout::TopicChipsLayout(QObject *parent)
    : QObject(parent)
    , m_font(chipFont())
    , m_rows(measureIn(m_font))
{
}

QFont TopicChipsLayout::chipFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

TopicRows::Measure TopicChipsLayout::measureIn(const QFont &font)
{
    return [this, metrics = QFontMetricsF(font)](const QString &text) {
        ++m_measured;
        return metrics.horizontalAdvance(text);
    };
}

void TopicChipsLayout::setTopics(const QStringList &topics)
{
    if (topics == m_rows.topics())
        return;
    m_rows.setTopics(topics);
    emit topicsChanged();
    relayout();
}

void TopicChipsLayout::setAvailableWidth(qreal width)
{
    // Both sides are shifted by 1 because qFuzzyCompare does not work against 0.
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    m_width = width;
    emit availableWidthChanged();
    relayout();
}

void TopicChipsLayout::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_rows.setMeasure(measureIn(m_font));
    emit fontChanged();
    relayout();
}

void TopicChipsLayout::relayout()
{
    // Nothing to lay out before the section has a width.
    m_layout = m_width > 0 ? m_rows.layoutFor(m_width) : TopicRows::Layout();
    if (m_layoutGroup.changedTo({balanced(), rows(), chipWidths()}))
        emit layoutChanged();
}

QVariantList TopicChipsLayout::rows() const
{
    QVariantList rows;
    for (const QList<int> &row : m_layout.rows) {
        QVariantList indexes;
        for (int index : row)
            indexes.append(index);
        // Without the QVariant wrap, append would splice the indexes into the outer list instead
        // of nesting them.
        rows.append(QVariant(indexes));
    }
    return rows;
}

QVariantList TopicChipsLayout::chipWidths() const
{
    QVariantList widths;
    for (qreal width : m_layout.chipWidths)
        widths.append(width);
    return widths;
}

} // namespace corvella
