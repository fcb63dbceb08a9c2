/*
 * Checks a table of app links against the in-app path each should give: the scheme goes, the rest
 * gets a single leading slash, and foreign or malformed links give no path.
 */
#include "main/hand_over_inbox.h"

#include <QTest>

using namespace corvella;

class TestHandOverInbox : public QObject
{
    Q_OBJECT

private slots:
    void contentLinkOf_data()
    {
        QTest::addColumn<QString>("appLink");
        QTest::addColumn<QString>("link");
        // "notes" stands where a URL has its host, yet must come out as the first path segment.
        QTest::newRow("a note") << QStringLiteral("corvella://notes/abc") << QStringLiteral("/notes/abc");
        QTest::newRow("with a query") << QStringLiteral("corvella://notes?segment=todo")
                                      << QStringLiteral("/notes?segment=todo");
        QTest::newRow("upper-case scheme") << QStringLiteral("CORVELLA://chat") << QStringLiteral("/chat");
        QTest::newRow("no authority") << QStringLiteral("corvella:/note/abc") << QStringLiteral("/note/abc");
        QTest::newRow("a bare path") << QStringLiteral("corvella:todo") << QStringLiteral("/todo");
        QTest::newRow("nothing after it") << QStringLiteral("corvella://") << QStringLiteral("/");
        // Decoding %2F would turn the one segment "a/b" into two.
        QTest::newRow("encoded stays encoded") << QStringLiteral("corvella://note/a%2Fb") << QStringLiteral("/note/a%2Fb");
        QTest::newRow("another scheme") << QStringLiteral("https://example.com/notes") << QString();
        QTest::newRow("a file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("not a link") << QStringLiteral("corvella://exa mple") << QString();
    }

    void contentLinkOf()
    {
        QFETCH(QString, appLink);
        QFETCH(QString, link);
        // A refused link comes back as an empty optional, compared here as the empty string the
        // last three rows expect.
        QCOMPARE(HandOverInbox::contentLinkOf(appLink).value_or(QString()), link);
    }
};

QTEST_GUILESS_MAIN(TestHandOverInbox)
#include "tst_hand_over_inbox.moc"
