#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The dock's own colours beside the panel's tones: `DockLook.edge(live, AppTheme.dark)`.
class DockLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The top edge: live while a take actually runs, plain otherwise (and the line under the details).
    Q_INVOKABLE static QColor edge(bool live, bool dark);
    // Progress bars and the spinner.
    Q_INVOKABLE static QColor progress();
    // The confirming Discard button's fill; its text is white.
    Q_INVOKABLE static QColor discardFill();
    // The dock's own glyphs ("tips", "people", "warning", "upload-file"), else the panel's.
    Q_INVOKABLE static QString glyph(const QString &icon);
};

} // namespace corvella
