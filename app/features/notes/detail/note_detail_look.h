#pragma once

// The note page's colours that differ between the light and the dark theme, for its QML views.

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

class NoteDetailLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Texts of the page whose lines are taller when they hold Burmese.
    enum TextKind {
        // The gone view's and the failed card's message: 1.45, 1.7333 in Burmese.
        StatusMessage,
        // The failed card's heading: 1.3, 1.6 in Burmese.
        CardHeading,
        // The audio-removed line: 1.35, 1.7 in Burmese.
        RemovedLine,
        // The quiet-recording note: 1.45, 1.6 in Burmese.
        QuietNote,
    };
    Q_ENUM(TextKind)

    using QObject::QObject;

    // The line height of a kind as a factor of its font size.
    Q_INVOKABLE static double lineHeight(int kind, bool burmese);

    // Uncoloured chips of the chip row.
    Q_INVOKABLE static QColor chipInk(bool dark);
    Q_INVOKABLE static QColor chipFill(bool dark);
    Q_INVOKABLE static QColor chipBorder(bool dark);
    // A chip in a colour of its own (a style's level).
    Q_INVOKABLE static QColor tintInk(const QColor &color, bool dark);
    Q_INVOKABLE static QColor tintFill(const QColor &color, bool dark);
    Q_INVOKABLE static QColor tintBorder(const QColor &color, bool dark);
    // The public-link pill.
    Q_INVOKABLE static QColor publicInk(bool dark);
    Q_INVOKABLE static QColor publicFill(bool dark);
    Q_INVOKABLE static QColor publicBorder(bool dark);
    Q_INVOKABLE static QColor headerActionInk(bool dark);
    Q_INVOKABLE static QColor errorInk(bool dark);
    Q_INVOKABLE static QColor mutedInk(bool dark);
    Q_INVOKABLE static QColor tealInk(bool dark);
    Q_INVOKABLE static QColor quietAccent(bool dark);
    Q_INVOKABLE static QColor quietFill(bool dark);
    Q_INVOKABLE static QColor hairline(bool dark);
    Q_INVOKABLE static QColor placeholder(bool dark);
    Q_INVOKABLE static QColor headerShadow(bool dark);
    // The app's back shortcut as this platform writes keys.
    Q_INVOKABLE static QString backShortcutText();
};

} // namespace corvella
