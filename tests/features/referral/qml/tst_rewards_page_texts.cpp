/*
 * Checks the wording and small decisions of the rewards page: dates, friend rows, ledger rows, the
 * balance lines and the rate notice. Friends and ledger entries are built by hand, while the
 * balance lines start from a JSON reply so that defaults for absent fields take part. Texts are
 * mostly compared in English, with Burmese added where word order or script matters. The _data
 * slots hold the cases, and the slots of the same name run the helpers on them.
 */
#include "core/l10n/app_localizations.h"
#include "features/referral/qml/rewards_page_texts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &englishTexts()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

const AppLocalizations &burmeseTexts()
{
    return lookupAppLocalizations(QStringLiteral("my"));
}

// Noon local time, so the day never moves with the zone.
Timestamp localNoon(int year, int month, int day)
{
    return Timestamp::fromDateTime(QDateTime(QDate(year, month, day), QTime(12, 0)));
}

// Sets rewardedAt only when asked, apart from the status, so a row can be completed without a
// reward time or reversed with one.
RewardFriend friendWith(RewardFriendStatus status, qint64 notes, bool rewarded = false, bool paid = false)
{
    RewardFriend friendRow;
    friendRow.name = QStringLiteral("Bo");
    friendRow.status = status;
    friendRow.notes = notes;
    friendRow.joinedAt = localNoon(2026, 3, 5);
    if (rewarded)
        friendRow.rewardedAt = localNoon(2026, 4, 1);
    friendRow.paid = paid;
    return friendRow;
}

} // namespace

Q_DECLARE_METATYPE(corvella::RewardFriend)
Q_DECLARE_METATYPE(corvella::FriendEnd)
Q_DECLARE_METATYPE(corvella::RewardEntry)

// The rewards page's texts, each from the record.
class TestRewardsPageTexts : public QObject
{
    Q_OBJECT

private slots:
    void shortDates()
    {
        QCOMPARE(rewardsShortDate(englishTexts(), localNoon(2026, 3, 5)), QStringLiteral("Mar 5"));
        // The Burmese form puts the month first and a word for the day after the number, so the
        // pattern comes from the language and not just the month name.
        QCOMPARE(rewardsShortDate(burmeseTexts(), localNoon(2026, 12, 25)), QStringLiteral("ဒီ 25 ရက်"));
        // A missing date gives an empty text, which the lines built on it have to cope with.
        QCOMPARE(rewardsShortDate(englishTexts(), std::nullopt), QString());
    }

    // The number of notes needed is 3, passed in by friendRows(). For a pending friend the count
    // decides: 0 waits on a first note, 2 reads "2 of 3 notes", and 3 or more says that the reward
    // is on its way. The row's end changes at the same point, from remind to onItsWay.
    void friendRows_data()
    {
        QTest::addColumn<RewardFriend>("friendRow");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<FriendEnd>("end");
        using S = RewardFriendStatus;
        QTest::newRow("pending, no notes") << friendWith(S::pending, 0) << "Joined Mar 5 · waiting on a first note" << FriendEnd::remind;
        QTest::newRow("pending, 2 of 3") << friendWith(S::pending, 2) << "Joined Mar 5 · 2 of 3 notes" << FriendEnd::remind;
        QTest::newRow("pending, all 3") << friendWith(S::pending, 3) << "Joined Mar 5 · recorded — your reward is on its way"
                                        << FriendEnd::onItsWay;
        QTest::newRow("pending, more than 3") << friendWith(S::pending, 7) << "Joined Mar 5 · recorded — your reward is on its way"
                                              << FriendEnd::onItsWay;
        QTest::newRow("completed and rewarded") << friendWith(S::completed, 3, true, true) << "Joined Mar 5 · recorded Apr 1"
                                                << FriendEnd::earned;
        // The status alone makes the end earned. Without a reward time the detail line drops its
        // second half instead of showing an empty date.
        QTest::newRow("completed, no reward time") << friendWith(S::completed, 3) << "Joined Mar 5" << FriendEnd::earned;
        // The friend has a reward time, but a reversed row does not show it, so the line does not
        // claim a reward that was taken back.
        QTest::newRow("reversed") << friendWith(S::reversed, 1, true) << "Joined Mar 5" << FriendEnd::reversed;
        RewardFriend noDate = friendWith(S::pending, 1);
        // The line keeps its shape when the join time is absent, which leaves two spaces where the
        // date would be.
        noDate.joinedAt.reset();
        QTest::newRow("no join time") << noDate << "Joined  · 1 of 3 notes" << FriendEnd::remind;
    }
    void friendRows()
    {
        QFETCH(RewardFriend, friendRow);
        QFETCH(QString, detail);
        QFETCH(FriendEnd, end);
        QCOMPARE(friendDetailLine(englishTexts(), friendRow, 3), detail);
        QCOMPARE(friendEnd(friendRow, 3), end);
    }

    void initials()
    {
        QCOMPARE(friendInitial(QStringLiteral("bo")), QStringLiteral("B"));
        QCOMPARE(friendInitial(QString()), QStringLiteral("?"));
        // The initial is the first consonant alone, without the vowel signs that follow it.
        // Upper-casing leaves it unchanged.
        QCOMPARE(friendInitial(QStringLiteral("မောင်")), QStringLiteral("မ"));
    }

    void ledgerRows_data()
    {
        QTest::addColumn<RewardEntry>("entry");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("muted");
        // Money going out is muted even though its status is available, so muting depends on the
        // kind as well as on the status. The amount keeps its minus sign and is grouped by
        // thousands.
        RewardEntry cash{QStringLiteral("e1"), QStringLiteral("redeem_cash"), -20000, QStringLiteral("available"),
                         localNoon(2026, 3, 5), std::nullopt};
        QTest::newRow("a cash-out") << cash << "Cash-out" << "Mar 5" << "-20,000" << "badge" << true;
        RewardEntry held{QStringLiteral("e2"), QStringLiteral("referral_join"), 1500, QStringLiteral("held"),
                         localNoon(2026, 3, 5), localNoon(2026, 4, 2)};
        QTest::newRow("held until a date") << held << "A friend saved their first note" << "Mar 5 · On hold until Apr 2"
                                           << "+1,500" << "gift" << true;
        RewardEntry heldOpen = held;
        // Still on hold, but with no date to name, so the line stops after the status.
        heldOpen.availableAt.reset();
        QTest::newRow("held without a date") << heldOpen << "A friend saved their first note" << "Mar 5 · On hold" << "+1,500"
                                             << "gift" << true;
        // Zero takes the plus sign, since only amounts below zero show a minus. With no time on
        // the entry the date line is empty.
        RewardEntry payment{QStringLiteral("e3"), QStringLiteral("referral_payment"), 0, QStringLiteral("available"),
                            std::nullopt, std::nullopt};
        QTest::newRow("a payment of nothing") << payment << "A friend paid for a plan" << "" << "+0" << "payments" << false;
        // These kinds differ in label but share the gift icon. The last one has no label of its
        // own and shows as an adjustment, so a kind the app does not know still gets a readable
        // row.
        for (const auto &[kind, label] : {std::pair{"cash_returned", "Cash-out declined — back in your balance"},
                                          std::pair{"reversal", "Reversed after a refund"},
                                          std::pair{"expiry", "Unused reward expired"},
                                          std::pair{"signup_bonus", "Adjustment"}}) {
            RewardEntry other{QStringLiteral("e4"), QString::fromLatin1(kind), 100, QStringLiteral("available"), std::nullopt,
                              std::nullopt};
            // The labels contain a long dash, so they are read as UTF-8, while the kinds are plain
            // ASCII.
            QTest::newRow(kind) << other << QString::fromUtf8(label) << "" << "+100" << "gift" << false;
        }
    }
    void ledgerRows()
    {
        QFETCH(RewardEntry, entry);
        QFETCH(QString, label);
        QFETCH(QString, dateLine);
        QFETCH(QString, amount);
        QFETCH(QString, icon);
        QFETCH(bool, muted);
        QCOMPARE(ledgerLabel(englishTexts(), entry.kind), label);
        QCOMPARE(ledgerDateLine(englishTexts(), entry), dateLine);
        QCOMPARE(ledgerAmountText(entry.amountMmk), amount);
        QCOMPARE(ledgerIcon(entry), icon);
        QCOMPARE(ledgerIconMuted(entry), muted);
    }

    void balanceLines_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("explanation");
        // One note to unlock is worded as the first note, not as a number. The reply has no
        // config, so the expiry is the default of 365 days.
        QTest::newRow("one note to unlock") << QJsonObject{{"balanceMmk", 18000}, {"heldMmk", 2500}, {"unlockNotes", 1}}
                                            << "18,000 Ks to use now · 2,500 Ks on hold"
                                            << "Earned when a friend you invited saves their first note. Anything unused "
                                               "expires 365 days after you earn it.";
        // From the note count on, the figures come from the reply: 3 notes and 90 days. With
        // nothing held the first line is empty.
        QTest::newRow("three notes, shorter expiry")
            << QJsonObject{{"unlockNotes", 3}, {"config", QJsonObject{{"referral_balance_expiry_days", 90}}}} << ""
            << "Earned when a friend you invited saves 3 notes. Anything unused expires 90 days after you earn it.";
        // Any cash in the balance replaces the explanation of how rewards are earned, so neither
        // the note count nor the expiry appears.
        QTest::newRow("cash whatever the notes") << QJsonObject{{"cashableMmk", 5000}, {"unlockNotes", 3}} << ""
                                                 << "5,000 Ks of this came from a friend who paid, so it can leave as cash.";
    }
    void balanceLines()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, held);
        QFETCH(QString, explanation);
        const Rewards rewards = Rewards::fromJson(reply);
        QCOMPARE(balanceHeldLine(englishTexts(), rewards), held);
        QCOMPARE(balanceExplanation(englishTexts(), rewards), explanation);
    }

    void theRateNoticeKeepsEachAmountInItsPlace()
    {
        // English names the new amount first and Burmese the old one, so each translation has to
        // place the two by meaning. Swapped amounts would read as a cut from 1,500 to 1,000.
        const RewardRateNotice notice{1000, 1500};
        QCOMPARE(rateNoticeText(englishTexts(), notice),
                 QStringLiteral("Good news: a friend's first note now earns you 1,500 Ks, up from 1,000 Ks."));
        QCOMPARE(rateNoticeText(burmeseTexts(), notice),
                 QStringLiteral("သတင်းကောင်း — သူငယ်ချင်းရဲ့ ပထမ မှတ်စုတစ်ခုအတွက် အရင် 1,000 Ks ကနေ အခု 1,500 Ks ရပါပြီ။"));
    }
};

QTEST_GUILESS_MAIN(TestRewardsPageTexts)
#include "tst_rewards_page_texts.moc"
