#pragma once

// The other program's text boxes (text_boxes_helper) on the test's own X server, found through a real
// accessibility bus, with the paste key sent to them through XTest: what the tests of pasting and of the
// overlay stand on.

#include "host/platform/atspi_accessible_tree.h"
#include "host/platform/xtest_synthetic_paste.h"
#include "private_session_bus.h"
#include "text_boxes_process.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace corvella::test {

class AccessibleTextBoxes
{
public:
    enum class Start { ready, skipped, failed };

    ~AccessibleTextBoxes() { stop(); }

    // Starts a session bus, the accessibility tree (following the focus) and the helper on them; otherwise says
    // why it cannot run here (skipped) or what went wrong (failed).
    Start start(const QString &connectionName, QString *reason)
    {
        if (!PrivateSessionBus::available())
            return said(Start::skipped, reason, QStringLiteral("dbus-daemon is not installed (scripts/install-deps.sh installs it)"));
        if (!m_bus.start())
            return said(Start::failed, reason, QStringLiteral("the session bus did not start"));
        m_connectionName = connectionName;
        m_session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), connectionName));
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return said(Start::failed, reason, QStringLiteral("not on an X server"));
        m_paste = std::make_unique<XTestSyntheticPaste>(x11->connection());
        if (!m_paste->available())
            return said(Start::skipped, reason, QStringLiteral("the X server has no XTest extension"));
        // The accessibility bus is started by the session bus on first use (at-spi2-core's launcher).
        m_tree = std::make_unique<AtspiAccessibleTree>(*m_session);
        QSignalSpy ready(m_tree.get(), &AtspiAccessibleTree::ready);
        if (!ready.wait(10000))
            return said(Start::failed, reason, QStringLiteral("the accessibility tree did not say whether it is there"));
        if (!m_tree->available())
            return said(Start::skipped, reason,
                        QStringLiteral("no accessibility bus (at-spi2-core is not installed; scripts/install-deps.sh installs it)"));
        m_tree->follow();
        if (!m_helper.start(m_bus.address()))
            return said(Start::failed, reason, QStringLiteral("the program with the text boxes did not start"));
        if (!focusIsReported())
            return said(Start::failed, reason, QStringLiteral("the accessibility bus never told of the helper's focus"));
        return Start::ready;
    }

    void stop()
    {
        m_helper.stop();
        m_tree.reset();
        m_session.reset();
        if (!m_connectionName.isEmpty())
            QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
    }

    QString command(const QString &line) { return m_helper.command(line); }
    AtspiAccessibleTree &tree() { return *m_tree; }
    XTestSyntheticPaste &paste() { return *m_paste; }

private:
    // The helper's accessibility bridge joins the bus in its own time, slower on a busy machine, and a change of
    // focus it makes before then is never told. Two fields that no test gives the focus first take it in turn
    // until the bus tells of one, so that a test's first change of focus is told.
    bool focusIsReported()
    {
        const QStringList fields{QStringLiteral("password"), QStringLiteral("ignoring")};
        for (int attempt = 0; attempt < 20; ++attempt) {
            QSignalSpy reported(m_tree.get(), &AtspiAccessibleTree::focusReported);
            if (m_helper.command(QStringLiteral("focus ") + fields.at(attempt % 2)) != QStringLiteral("focused"))
                return false;
            if (!reported.isEmpty() || reported.wait(1000))
                return true;
        }
        return false;
    }

    static Start said(Start outcome, QString *reason, const QString &why)
    {
        if (reason)
            *reason = why;
        return outcome;
    }

    PrivateSessionBus m_bus;
    QString m_connectionName;
    std::unique_ptr<QDBusConnection> m_session;
    std::unique_ptr<XTestSyntheticPaste> m_paste;
    std::unique_ptr<AtspiAccessibleTree> m_tree;
    TextBoxesProcess m_helper;
};

} // namespace corvella::test
