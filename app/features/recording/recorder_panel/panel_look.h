#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The colours that carry a state in the recorder panel, each with a light and a dark value.
enum class PanelTone { live, warning, alert, busy, success, neutral };

QColor panelToneColor(PanelTone tone, bool dark);

// The glyph that stands for one of the panel's icon names ("pause", "microphone-off", ...); empty for none.
QString panelGlyph(const QString &icon);

// The same for views: `PanelLook.toneColor(PanelLook.Busy, AppTheme.dark)`, `PanelLook.glyph("close")`.
class PanelLookSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PanelLook)
    QML_SINGLETON

public:
    // PanelTone, in the same order.
    enum Tone { Live, Warning, Alert, Busy, Success, Neutral };
    Q_ENUM(Tone)

    using QObject::QObject;

    Q_INVOKABLE static QColor toneColor(int tone, bool dark) { return panelToneColor(PanelTone(tone), dark); }
    Q_INVOKABLE static QString glyph(const QString &icon) { return panelGlyph(icon); }
};

} // namespace corvella
