#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace corvella::e2e {

// A step that did not happen as a person would see it.
struct StepFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const QString &what)
{
    throw StepFailed(what.toStdString());
}

// The app's window as a person meets it: items found by their names or their texts among what shows, pressed
// with the mouse and typed into with the keyboard.
class Ui
{
public:
    explicit Ui(QQmlApplicationEngine &engine) : m_engine(engine) {}

    QQuickWindow *window() const
    {
        for (QObject *root : m_engine.rootObjects()) {
            if (auto *window = qobject_cast<QQuickWindow *>(root))
                return window;
        }
        return nullptr;
    }

    // Waits, spinning the event loop, until the condition holds; fails with the text after the timeout.
    void waitUntil(const std::function<bool()> &condition, int timeoutMs, const QString &what) const
    {
        if (!QTest::qWaitFor(condition, timeoutMs))
            fail(QStringLiteral("after %1 s: %2").arg(timeoutMs / 1000.0).arg(what));
    }

    // A visible item with the object name; null when none shows.
    QQuickItem *find(const QString &name) const
    {
        QQuickItem *found = nullptr;
        visit([&](QQuickItem *item) {
            if (!found && item->objectName() == name && shows(item))
                found = item;
        });
        return found;
    }

    // Every visible item with the object name, in the order they are drawn.
    QList<QQuickItem *> findAll(const QString &name) const
    {
        QList<QQuickItem *> found;
        visit([&](QQuickItem *item) {
            if (item->objectName() == name && shows(item))
                found << item;
        });
        return found;
    }

    QQuickItem *waitFor(const QString &name, int timeoutMs = 15000) const
    {
        QQuickItem *found = nullptr;
        waitUntil([&] { return (found = find(name)) != nullptr; }, timeoutMs, QStringLiteral("nothing named %1 shows").arg(name));
        return found;
    }

    // A visible item whose "text" holds the words, case aside; null when none shows.
    QQuickItem *findText(const QString &words) const
    {
        QQuickItem *found = nullptr;
        visit([&](QQuickItem *item) {
            if (found || !shows(item))
                return;
            const QVariant text = item->property("text");
            if (text.isValid() && text.toString().contains(words, Qt::CaseInsensitive))
                found = item;
        });
        return found;
    }

    QQuickItem *waitForText(const QString &words, int timeoutMs = 15000) const
    {
        QQuickItem *found = nullptr;
        waitUntil([&] { return (found = findText(words)) != nullptr; }, timeoutMs,
                  QStringLiteral("no text with \"%1\" shows").arg(words));
        return found;
    }

    void click(QQuickItem *item) const
    {
        if (!item)
            fail(QStringLiteral("nothing to click"));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void click(const QString &name, int timeoutMs = 15000) const { click(waitFor(name, timeoutMs)); }

    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window(), key, modifiers);
    }

    // The names and texts of what shows, for a failure's message.
    QString describe() const
    {
        QStringList lines;
        visit([&](QQuickItem *item) {
            if (!shows(item))
                return;
            const QVariant text = item->property("text");
            const QString shown = text.isValid() ? text.toString().left(60) : QString();
            if (!item->objectName().isEmpty() || !shown.isEmpty())
                lines << item->objectName() + QStringLiteral(" \"") + shown + QLatin1Char('"');
        });
        return lines.join(QLatin1Char('\n'));
    }

    bool saveScreen(const QString &file) const { return window() && window()->grabWindow().save(file); }

private:
    static bool shows(const QQuickItem *item)
    {
        return item->isVisible() && item->opacity() > 0.01 && item->width() > 0 && item->height() > 0;
    }

    void visit(const std::function<void(QQuickItem *)> &each) const
    {
        QQuickWindow *shown = window();
        if (!shown)
            return;
        QQuickItem *root = shown->contentItem();
        while (root && root->parentItem())
            root = root->parentItem();
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            each(item);
            const QList<QQuickItem *> children = item->childItems();
            for (QQuickItem *child : children)
                walk(child);
        };
        if (root)
            walk(root);
    }

    QQmlApplicationEngine &m_engine;
};

} // namespace corvella::e2e
