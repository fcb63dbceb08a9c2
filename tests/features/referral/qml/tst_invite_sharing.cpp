/*
 * Checks how an invite leaves the app: the link is built from a base and a code, turned into the
 * address of a messaging app, and handed to an opener. When the opener refuses or throws, or the
 * channel has no address, the whole text goes to the clipboard instead. A scripted opener and a
 * fake clipboard record what reached them, so the tests can tell the two ways apart.
 */
#include "core/l10n/app_localizations.h"
#include "features/referral/qml/invite_sharing.h"
#include "share_target/fake_share_target.h"

#include "await_task.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// An opener the test answers: opened, refused, or throwing.
class ScriptedShareOpener final : public ShareOpener
{
public:
    enum class Answer { opens, refuses, throws };
    Answer answer = Answer::opens;
    QList<QUrl> asked;

    // The co_return makes the whole body a coroutine, so the exception does not leave this call
    // directly: the task holds it and throws it where it is awaited. The address is noted first,
    // so refused and failed attempts count too.
    QCoro::Task<bool> open(QUrl address) override
    {
        asked << address;
        if (answer == Answer::throws)
            throw std::runtime_error("no handler");
        co_return answer == Answer::opens;
    }
};

// Has to stay above kText, which is built from it when the file's globals are initialised in
// order.
const QString kLink = QStringLiteral("https://example.org/r/AB12");
// The link twice, "&", spaces and Burmese.
const QString kText = QStringLiteral("Notes & more: %1 — မှတ်စု %1 ").arg(kLink);

} // namespace

Q_DECLARE_METATYPE(ScriptedShareOpener::Answer)

// The invite link, the addresses of the messaging apps and the way back to the clipboard.
class TestInviteSharing : public QObject
{
    Q_OBJECT

private slots:
    // A base without a scheme gets https, one with a scheme is kept as it is, and an empty base
    // gives way to a built-in one. Slashes are not merged and an empty code is not refused.
    void inviteLinks_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("link");
        QTest::newRow("no scheme") << "example.org" << "AB12" << "https://example.org/r/AB12";
        QTest::newRow("http") << "http://localhost:8080" << "AB12" << "http://localhost:8080/r/AB12";
        QTest::newRow("a slash is kept") << "https://example.org/" << "AB12" << "https://example.org//r/AB12";
        QTest::newRow("empty base") << "" << "AB12" << "https://corvella.app/r/AB12";
        QTest::newRow("empty code") << "https://example.org" << "" << "https://example.org/r/";
    }
    void inviteLinks()
    {
        QFETCH(QString, base);
        QFETCH(QString, code);
        QFETCH(QString, link);
        QCOMPARE(inviteUrl(base, code), link);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("address");
        const QString encodedLink = QStringLiteral("https%3A%2F%2Fexample.org%2Fr%2FAB12");
        // QString::arg replaces the lowest-numbered marker wherever it occurs, here both %1.
        // Encoded bytes such as %20 and %26 look like markers with higher numbers and so stay
        // untouched.
        const QString encodedText =
            QStringLiteral("Notes%20%26%20more%3A%20%1%20%E2%80%94%20%E1%80%99%E1%80%BE%E1%80%90%E1%80%BA%E1%80%85%E1%80%AF%20%1%20")
                .arg(encodedLink);
        QTest::newRow("viber") << "viber" << "viber://forward?text=" + encodedText;
        QTest::newRow("messenger") << "messenger" << "fb-messenger://share/?link=" + encodedLink;
        // This address carries the link in a parameter of its own, so both copies are taken out of
        // the text. The two spaces around the first copy remain, and the spaces at the end are
        // trimmed.
        QTest::newRow("telegram") << "telegram"
                                  << "https://t.me/share/url?url=" + encodedLink
                                         + "&text=Notes%20%26%20more%3A%20%20%E2%80%94%20%E1%80%99%E1%80%BE%E1%80%90%E1%80%BA%E1%80%85%E1%80%AF";
        QTest::newRow("system") << "system" << "";
        QTest::newRow("unknown") << "mail" << "";
    }
    void addresses()
    {
        QFETCH(QString, channel);
        QFETCH(QString, address);
        const std::optional<QUrl> url = shareAddress(channel, kText, kLink);
        // FullyEncoded keeps the percent signs in the comparison, and a channel without an address
        // compares as an empty string.
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), address);
    }

    void sharing_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<ScriptedShareOpener::Answer>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("copied");
        using A = ScriptedShareOpener::Answer;
        QTest::newRow("viber opens") << "viber" << A::opens << 1 << false;
        QTest::newRow("telegram refused") << "telegram" << A::refuses << 1 << true;
        // The exception must end inside shareVia: the outcome is a copy, not a failed task.
        QTest::newRow("messenger throws") << "messenger" << A::throws << 1 << true;
        // The opener would accept here, so the count of 0 shows that it was not asked.
        QTest::newRow("more never opens") << "system" << A::opens << 0 << true;
    }
    void sharing()
    {
        QFETCH(QString, channel);
        QFETCH(ScriptedShareOpener::Answer, answer);
        QFETCH(int, asked);
        QFETCH(bool, copied);
        ScriptedShareOpener opener;
        opener.answer = answer;
        FakeShareTarget clipboard;
        const ShareOutcome outcome = awaitTask(shareVia(opener, &clipboard, channel, kText, kLink));
        QCOMPARE(opener.asked.size(), asked);
        QCOMPARE(outcome, copied ? ShareOutcome::copied : ShareOutcome::opened);
        // The fallback copies the full text, link and all.
        QCOMPARE(clipboard.copied, copied ? QStringList{kText} : QStringList{});
    }

    void theTextsAFriendReads()
    {
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        const QString link = inviteUrl(QString(), QString());
        QCOMPARE(inviteShareText(en, link, QString()),
                 QStringLiteral("I turn my voice into notes with Corvella. Join me with this link: https://corvella.app/r/ (code )"));
        // The name holds a marker on purpose. Filling in the name and then the link with chained
        // arg calls would put the link inside the name.
        QCOMPARE(remindMessage(en, QStringLiteral("Bo %1"), kLink),
                 QStringLiteral("Bo %1, try making one voice note in Corvella — it only takes a minute. ") + kLink);
        QCOMPARE(remindHint(lookupAppLocalizations(QStringLiteral("my")), QStringLiteral("Bo")),
                 QStringLiteral("ဒါက ကျွန်ုပ်တို့ ပို့တာ မဟုတ်ပါဘူး၊ သင် ကိုယ်တိုင် Bo နဲ့ chat ထဲ ပို့တာပါ။"));
    }
};

QTEST_GUILESS_MAIN(TestInviteSharing)
#include "tst_invite_sharing.moc"
