#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvella {

// The colours of the call cards in the shell's light or dark scheme, as the app's theme sends it. The brand
// colour of the primary button is the same in both.
class MeetingCardLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor edge READ edge NOTIFY changed)
    Q_PROPERTY(QColor title READ title NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor onBrand READ onBrand CONSTANT)
    Q_PROPERTY(QColor plainButton READ plainButton NOTIFY changed)
    Q_PROPERTY(QColor plainButtonText READ plainButtonText NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)

public:
    using QObject::QObject;

    bool dark() const { return m_dark; }
    void setDark(bool dark);

    QColor card() const;
    QColor edge() const;
    QColor title() const;
    QColor secondary() const;
    QColor brand() const;
    QColor onBrand() const;
    QColor plainButton() const;
    QColor plainButtonText() const;
    QColor shadow() const;

signals:
    void changed();

private:
    bool m_dark = true;
};

} // namespace corvella
