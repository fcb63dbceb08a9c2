/*
 * Exercises the small helpers behind push messages on plain values, without a backend or a
 * service. They cover remembering handled taps, deriving a type from a link, choosing what a
 * reminder tap does, reading a message from a row and from a payload, and keeping signal
 * subscriptions by key. Every test builds its own objects, so the order of the slots does not
 * matter. A slot ending in _data fills the table that its namesake then runs through row by row.
 */
#include "core/push/listener_set.h"
#include "core/push/push_payload.h"
#include "core/push/tap_deduper.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// A bare signal source for the listener test. Being declared in this source file, it needs the moc
// include at the bottom.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void fired();
};

} // namespace

// The pieces of the push payload and of tap handling that hold no state beyond themselves.
class TestPushPayload : public QObject
{
    Q_OBJECT

private slots:
    void tapDeduperRoutesEachIdOnce()
    {
        TapDeduper taps;
        // A message without an id cannot be told apart from another: it is routed every time.
        QVERIFY(taps.firstTime({}));
        QVERIFY(taps.firstTime({}));
        QVERIFY(taps.firstTime(QStringLiteral("m1")));
        QVERIFY(!taps.firstTime(QStringLiteral("m1")));
    }

    void tapDeduperForgetsTheOldestPastTwenty()
    {
        TapDeduper taps;
        // Ids m1 to m21 are all new, so the last one pushes out m1 and leaves the twenty from m2
        // to m21.
        for (int i = 1; i <= 21; ++i)
            QVERIFY(taps.firstTime(QStringLiteral("m%1").arg(i)));
        // The first of 21 has gone; the latest are still known.
        QVERIFY(!taps.firstTime(QStringLiteral("m21")));
        QVERIFY(!taps.firstTime(QStringLiteral("m2")));
        // This has to come last: a new id is recorded, so asking for m1 earlier would push out m2
        // and break the check above.
        QVERIFY(taps.firstTime(QStringLiteral("m1")));
    }

    void typeFromLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("type");
        QTest::newRow("a note") << "/note/abc" << "note";
        QTest::newRow("the root") << "/" << "home";
        QTest::newRow("nothing but slashes") << "///" << "home";
        QTest::newRow("a query") << "/notifications?tab=all" << "notifications";
        // Scheme and host are skipped, so the first path segment, chat, gives the type and the 1
        // after it is ignored.
        QTest::newRow("an address") << "https://example.com/chat/1" << "chat";
        QTest::newRow("no leading slash") << "settings/profile" << "settings";
        // By URL rules a leading double slash introduces a host, so x does not count as a path
        // segment.
        QTest::newRow("doubled slash") << "//x" << "home";
    }

    void typeFromLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, type);
        QCOMPARE(pushTypeFromLink(link), type);
    }

    void reminderTapAction_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<int>("action");
        // Being signed out decides the case alone, even though there is a page to pop.
        QTest::newRow("signed out") << false << true << int(ReminderTapAction::none);
        QTest::newRow("on a page above the shell") << true << true << int(ReminderTapAction::offerHome);
        QTest::newRow("on the shell") << true << false << int(ReminderTapAction::goHome);
    }

    void reminderTapAction()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, canPop);
        QFETCH(int, action);
        // The namespace is spelled out because the bare name would find this slot instead of the
        // function.
        QCOMPARE(int(corvella::reminderTapAction(signedIn, canPop)), action);
    }

    void aPushRowBecomesAMessage()
    {
        // The row's id and message_id differ on purpose, so the check on messageId shows which of
        // them is used.
        const QJsonObject row{{"id", "r1"}, {"message_id", "m1"}, {"token", "t"},
                              {"notification", QJsonObject{{"title", "Hello"}, {"body", 3}}},
                              {"data", QJsonObject{{"link", "/note/n1"}, {"type", "note"}, {"count", 2}}}};
        const std::optional<RemoteMessage> message = remoteMessageFromPushRow(row);
        // QVERIFY leaves the slot on failure, so an empty optional is not dereferenced below.
        QVERIFY(message);
        QCOMPARE(message->messageId, QStringLiteral("m1"));
        QCOMPARE(message->notificationTitle, std::optional<QString>(QStringLiteral("Hello")));
        // What is not text is left out rather than shown as something else.
        QCOMPARE(message->notificationBody, std::nullopt);
        QCOMPARE(message->data.value("link"), QStringLiteral("/note/n1"));
        QVERIFY(!message->data.contains("count"));
        // A JSON column passed through as text reads the same.
        QJsonObject asText = row;
        asText.insert("data", QString::fromUtf8(QJsonDocument(row.value("data").toObject()).toJson()));
        QCOMPARE(remoteMessageFromPushRow(asText)->data.value("type"), QStringLiteral("note"));
        QVERIFY(!remoteMessageFromPushRow(QJsonObject{{"id", "r2"}}));
    }

    void aDeliveredPushSurvivesItsDesktopNotice()
    {
        RemoteMessage message;
        message.messageId = QStringLiteral("m9");
        message.notificationTitle = QStringLiteral("Title");
        message.data = {{"id", "n1"}, {"link", "/note/x"}, {"type", "note"}};
        const QString payload = deliveredPushPayload(message);
        const QJsonObject object = QJsonDocument::fromJson(payload.toUtf8()).object();
        // Any reader of local payloads finds the usual keys.
        QCOMPARE(object.value("link").toString(), QStringLiteral("/note/x"));
        // The data has its own id, n1, beside the message id m9; both must come back without one
        // replacing the other.
        QCOMPARE(deliveredPushFromPayload(object), std::optional<RemoteMessage>(message));
        // A local reminder has a link and a type too, yet must not be taken for a delivered push.
        QVERIFY(!deliveredPushFromPayload(QJsonObject{{"link", "/"}, {"type", "recording_reminder"}}));
    }

    void listenerSetKeepsOneSubscriptionPerKey()
    {
        Emitter emitter;
        int calls = 0;
        ListenerSet listeners;
        // The subscription is passed as a callable, so the set decides whether to connect. One
        // emit giving one call shows that the refused attach left no second connection.
        const auto subscribe = [&] { return QObject::connect(&emitter, &Emitter::fired, [&] { ++calls; }); };
        QVERIFY(listeners.attach(QStringLiteral("opened"), subscribe));
        QVERIFY(!listeners.attach(QStringLiteral("opened"), subscribe));
        emit emitter.fired();
        QCOMPARE(calls, 1);

        listeners.cancelAll();
        emit emitter.fired();
        QCOMPARE(calls, 1);
        QCOMPARE(listeners.size(), 0);
        // After cancelling, the key can be attached again.
        QVERIFY(listeners.attach(QStringLiteral("opened"), subscribe));
    }
};

QTEST_GUILESS_MAIN(TestPushPayload)
#include "tst_push_payload.moc"
