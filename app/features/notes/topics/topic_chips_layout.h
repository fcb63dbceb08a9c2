#pragma once

// The topic chips' layout for a view: measures each topic once in the chip's font (13 px, weight 500) and
// gives, for the width the section gets, either a plain wrap or three balanced rows, with each chip's width.

#include "core/state/property_group_values.h"
#include "features/notes/topics/topic_rows.h"

#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

class TopicChipsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList topics READ topics WRITE setTopics NOTIFY topicsChanged)
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    // The chip text's font; the views draw the chips in it.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(bool balanced READ balanced NOTIFY layoutChanged)
    // Lists of topic indexes: the balanced rows, or one list of all topics for the wrap.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY layoutChanged)
    // The width of each chip, by topic.
    Q_PROPERTY(QVariantList chipWidths READ chipWidths NOTIFY layoutChanged)

public:
    explicit TopicChipsLayout(QObject *parent = nullptr);

    // The chip text's font in the app's family: 13 px, weight 500.
    static QFont chipFont();

    const QStringList &topics() const { return m_rows.topics(); }
    void setTopics(const QStringList &topics);
    qreal availableWidth() const { return m_width; }
    void setAvailableWidth(qreal width);
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font);

    bool balanced() const { return m_layout.balanced; }
    QVariantList rows() const;
    QVariantList chipWidths() const;

    // How many texts were measured so far, for checking that a layout measures no more than it must.
    int measured() const { return m_measured; }

signals:
    void topicsChanged();
    void availableWidthChanged();
    void fontChanged();
    // The rows, whether they are balanced, and the chips' widths.
    void layoutChanged();

private:
    void relayout();
    TopicRows::Measure measureIn(const QFont &font);

    QFont m_font;
    qreal m_width = 0;
    int m_measured = 0;
    TopicRows m_rows;
    TopicRows::Layout m_layout;
    PropertyGroupValues m_layoutGroup;
};

} // namespace corvella
