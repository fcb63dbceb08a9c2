#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// The rules the section views lay out by: how many rows of a section show, and a section's fill and outline
// from its colour.
class ExtractionLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int shownRowCount(int rows, bool expanded, bool forced) const;
    Q_INVOKABLE bool showsShowAll(int rows, bool expanded, bool forced) const;
    // The colour at alpha 0.11 on dark, 0.10 on light.
    Q_INVOKABLE QColor sectionTint(const QColor &base, bool dark) const;
    // The colour at alpha 0.22 on dark, 0.16 on light.
    Q_INVOKABLE QColor sectionLine(const QColor &base, bool dark) const;
};

} // namespace corvella
