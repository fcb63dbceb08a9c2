/*
 * Keeps one shown window into which benchmarks place QML items, then draws it either at once or
 * through the event loop. The calls belong on the GUI thread.
 */
#include "bench_window.h"

#include <QCoreApplication>
#include <QImage>

namespace corvella::bench {

BenchWindow::BenchWindow(int width, int height)
{
    m_window.resize(width, height);
    m_window.show();
}

std::unique_ptr<QQuickItem> BenchWindow::place(QQmlComponent &component, const QVariantMap &properties, bool shown)
{
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!item) {
        qWarning("%s", qPrintable(component.errorString()));
        return item;
    }
    // This sets the visual parent only; the returned pointer still owns the item and removes it
    // from the window when it goes. The size is copied once, so a later window resize does not
    // reach the item.
    item->setParentItem(m_window.contentItem());
    item->setSize(m_window.contentItem()->size());
    item->setVisible(shown);
    return item;
}

void BenchWindow::drawNow()
{
    // Delivers changes still waiting in the event queue first, so that the grabbed frame includes
    // them.
    QCoreApplication::sendPostedEvents();
    [[maybe_unused]] const QImage frame = m_window.grabWindow();
}

void BenchWindow::awaitSwap()
{
    bool swapped = false;
    // Connected before the update is requested, so the swap cannot be missed. The lambda refers to
    // a local variable, hence the disconnect before returning.
    const auto connection = QObject::connect(&m_window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    m_window.update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
}

void BenchWindow::settle()
{
    m_window.update();
    // Handling one event may post another, so a single pass could leave work behind.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace corvella::bench
