#pragma once

#include <QIcon>
#include <QRasterWindow>
#include <QString>
#include <QTimer>

#include <memory>

namespace corvella {

class TrayToolTip;

// The icon's own small window in the X11 tray. The xcb platform docks a window of this object name with the tray
// as it makes it (the visual the tray asks for, the tray's background behind a see-through icon), as it does for
// Qt's own tray icons; the tray then sizes and shows it. The tooltip is a window of the program's own too.
class XEmbedTrayWindow final : public QRasterWindow
{
    Q_OBJECT
public:
    XEmbedTrayWindow();
    ~XEmbedTrayWindow() override;

    void setIcon(const QIcon &icon);
    void setToolTip(const QString &text);
    QString toolTip() const { return m_toolTip; }
    // The window's rectangle on the screen, wherever the tray put it.
    QRect globalGeometry() const;
    // The tooltip's window once it was shown (tests).
    TrayToolTip *toolTipWindow() const { return m_toolTipWindow.get(); }

Q_SIGNALS:
    void leftClicked();
    void rightClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showToolTip();
    void hideToolTip();

    QIcon m_icon;
    QString m_toolTip;
    QTimer m_toolTipDelay;
    std::unique_ptr<TrayToolTip> m_toolTipWindow;
};

} // namespace corvella
