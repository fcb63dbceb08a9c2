#pragma once

#include <QRasterWindow>
#include <QString>

namespace corvella {

// A line of text in a small window beside a tray icon, drawn in the palette's tooltip colours, for trays that
// show no tooltips of their own.
class TrayToolTip final : public QRasterWindow
{
    Q_OBJECT
public:
    TrayToolTip();

    // Shows TEXT below the icon at ANCHOR (above it in the bottom half of the screen), inside the screen.
    void showText(const QString &text, const QRect &anchor);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace corvella
