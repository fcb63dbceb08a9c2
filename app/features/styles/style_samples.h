#pragma once

#include <QObject>
#include <QQmlEngine>

namespace corvella {

// Sample styles for the previews of the style sheets: a library of three templates and a custom style, the
// catalogue of four categories and the usage of a few notes, without a backend.
class StyleSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // Call before the sheets are made.
    Q_INVOKABLE void useSampleStyles(QObject *context);
};

} // namespace corvella
