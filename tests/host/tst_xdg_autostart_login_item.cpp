/*
 * Turns the login item on and off against real files in temporary folders and checks what ends up
 * on disk. The entry file itself holds the state: setEnabled() writes or removes it, and
 * isEnabled() judges the text found there. setEnabled() answers with nothing on success and with a
 * reason on failure. The remaining cases pin down how a program path is written on the Exec line.
 */
#include "host/platform/xdg_autostart_login_item.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

const QString autostartBundle = QStringLiteral("app.corvella");

// A missing file and an empty one both give an empty array, so the text checks fail instead of
// crashing.
QByteArray entryText(const XdgAutostartLoginItem &item)
{
    QFile file(item.entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
// calling test runs on.
void writeEntry(const QString &path, const QByteArray &text)
{
    // QFile does not create missing folders when it opens a file for writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Opening at login as an entry in the user's autostart folder.
class TestXdgAutostartLoginItem : public QObject
{
    Q_OBJECT

private slots:
    void onWritesAnEntryThatStartsThisProgramAndOffRemovesIt()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("config/autostart"));
        XdgAutostartLoginItem item(folder, autostartBundle, QStringLiteral("/usr/bin/corvella"));
        QVERIFY(!item.isEnabled());
        // WHEN turned on, in a folder that did not exist yet
        QCOMPARE(item.setEnabled(true), std::nullopt);
        QVERIFY(item.isEnabled());
        QCOMPARE(item.entryPath(), folder + QStringLiteral("/app.corvella.desktop"));
        const QByteArray text = entryText(item);
        QVERIFY2(text.startsWith("[Desktop Entry]\n"), text.constData());
        // The newlines on both sides make this match a whole line, so an extra argument after the
        // path would fail it.
        QVERIFY2(text.contains("\nExec=/usr/bin/corvella\n"), text.constData());
        QVERIFY2(text.contains("\nType=Application\n"), text.constData());
        // AND nothing is left beside it
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"app.corvella.desktop"});
        // WHEN turned off
        QCOMPARE(item.setEnabled(false), std::nullopt);
        QVERIFY(!item.isEnabled());
        QVERIFY(!QFile::exists(item.entryPath()));
        // AND off again is no failure
        QCOMPARE(item.setEnabled(false), std::nullopt);
    }

    void anEntryCountsAsOnUnlessItIsHidden_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("plain") << QByteArray("[Desktop Entry]\nType=Application\nExec=corvella\n") << true;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=corvella\nHidden=true\n") << false;
        // Only the value true hides an entry. This one also has no Type line and still counts as
        // on.
        QTest::newRow("hidden false") << QByteArray("[Desktop Entry]\nExec=corvella\nHidden=false\n") << true;
        QTest::newRow("unreadable") << QByteArray("this is no entry") << false;
    }

    void anEntryCountsAsOnUnlessItIsHidden()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, on);
        QTemporaryDir folder;
        XdgAutostartLoginItem item(folder.path(), autostartBundle, QStringLiteral("/usr/bin/corvella"));
        // Written after the item was constructed, so isEnabled() has to look at the file when it
        // is called.
        writeEntry(item.entryPath(), text);
        QCOMPARE(item.isEnabled(), on);
        // AND turning on writes an entry that is on
        QCOMPARE(item.setEnabled(true), std::nullopt);
        // For the "hidden" and "unreadable" rows the old text has to be replaced, as it counts as
        // off.
        QVERIFY(item.isEnabled());
    }

    void aFolderThatCannotBeWrittenSaysWhy()
    {
        QTemporaryDir home;
        // A file where the folder should be: not even the superuser can put an entry in it.
        writeEntry(home.filePath(QStringLiteral("autostart")), "not a folder");
        XdgAutostartLoginItem item(home.filePath(QStringLiteral("autostart")), autostartBundle, QStringLiteral("/usr/bin/corvella"));
        const std::optional<QString> refusal = item.setEnabled(true);
        // QVERIFY leaves the test on failure, which protects the dereference below.
        QVERIFY(refusal);
        QVERIFY(!refusal->isEmpty());
        QVERIFY(!item.isEnabled());
    }

    void theProgramIsQuotedForTheExecLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/corvella" << "/usr/bin/corvella";
        QTest::newRow("a space") << "/opt/My Apps/corvella" << "\"/opt/My Apps/corvella\"";
        // Without the C++ escapes, /opt/a$b"c becomes "/opt/a\$b\"c", with the outer quotes part
        // of the result.
        QTest::newRow("a dollar and a quote") << "/opt/a$b\"c" << "\"/opt/a\\$b\\\"c\"";
        // A percent sign starts a field code on an Exec line, so it is doubled; it does not call
        // for quotes.
        QTest::newRow("a percent sign") << "/opt/100%/corvella" << "/opt/100%%/corvella";
        QTest::newRow("a backslash") << "/opt/a\\b" << "\"/opt/a\\\\b\"";
    }

    void theProgramIsQuotedForTheExecLine()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(XdgAutostartLoginItem::execOf(program), exec);
    }
};

// No window is opened, so the tests run without a display.
QTEST_GUILESS_MAIN(TestXdgAutostartLoginItem)
#include "tst_xdg_autostart_login_item.moc"
