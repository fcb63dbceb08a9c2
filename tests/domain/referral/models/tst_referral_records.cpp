/*
 * Checks how the referral records are read from JSON and how kyat amounts are written. The
 * data-driven tests pass JSON text through parsed() to the fromJson() functions and compare the
 * resulting fields, or expect a JsonFormatException. Rewards puts defaults in place of many odd
 * values but refuses a wrong type in its text and list fields, while ReferralSummary also insists
 * on an id and a valid date for each referral. Nothing here needs a backend or a window.
 */
#include "core/l10n/app_localizations.h"
#include "core/models/json_format_exception.h"
#include "domain/referral/models/format_ks.h"
#include "domain/referral/models/referral_summary.h"
#include "domain/referral/models/rewards.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

// Text that is not valid JSON, or not an object, comes back as an empty object without a
// complaint. A typing error in a test row therefore behaves like "{}".
QJsonObject parsed(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Writes each method as id=label, so one text comparison covers the ids, the labels and their
// order. A missing label leaves nothing after the sign, as in "wave=".
QStringList methodsOf(const Rewards &rewards)
{
    QStringList list;
    for (const PayoutMethod &method : rewards.payoutMethods)
        list << method.id + QLatin1Char('=') + method.label;
    return list;
}

} // namespace

// The referral records read from the backend's replies, and the kyat amounts as shown.
class TestReferralRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one field, and the test turns that field into text, so numbers, lists and
    // missing values share one expected column.
    void rewardsFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString defaults = "kbzpay=KBZPay,aya_pay=AYA Pay";
        QTest::newRow("payout methods missing") << "{}" << "methods" << defaults;
        QTest::newRow("payout methods empty") << R"({"payoutMethods": []})" << "methods" << defaults;
        // Neither entry is usable: one has a number as its id and the other is not an object. With
        // nothing left, the result is the same as for an empty list.
        QTest::newRow("payout methods with numeric ids") << R"({"payoutMethods": [{"id": 1, "label": "One"}, 7]})" << "methods" << defaults;
        // One usable method is enough to replace the defaults altogether, and a missing label is
        // empty instead of an error.
        QTest::newRow("a method with only an id") << R"({"payoutMethods": [{"id": "wave"}]})" << "methods" << "wave=";
        QTest::newRow("unlockNotes missing") << "{}" << "unlock" << "1";
        // The count is kept between 1 and 1000: 0 and -3 are raised to 1, and 5000 is lowered to
        // 1000.
        QTest::newRow("unlockNotes 0") << R"({"unlockNotes": 0})" << "unlock" << "1";
        QTest::newRow("unlockNotes -3") << R"({"unlockNotes": -3})" << "unlock" << "1";
        QTest::newRow("unlockNotes 5000") << R"({"unlockNotes": 5000})" << "unlock" << "1000";
        QTest::newRow("unlockNotes \"3\"") << R"({"unlockNotes": "3"})" << "unlock" << "3";
        // Fractions are cut off and not rounded, so 2.9 gives 2.
        QTest::newRow("unlockNotes 2.9") << R"({"unlockNotes": 2.9})" << "unlock" << "2";
        QTest::newRow("balance \"1500\"") << R"({"balanceMmk": "1500"})" << "balance" << "1500";
        // Text counts as a number only when all of it can be read as one. The comma makes "1,500"
        // unreadable, which gives 0 and not 1 or 1500.
        QTest::newRow("balance \"1,500\"") << R"({"balanceMmk": "1,500"})" << "balance" << "0";
        QTest::newRow("balance true") << R"({"balanceMmk": true})" << "balance" << "0";
        // An empty object is treated like no release at all, while an amount without a date, as in
        // the row with 500, is still a release.
        QTest::newRow("nextRelease {}") << R"({"nextRelease": {}})" << "release" << "none";
        QTest::newRow("nextRelease a text") << R"({"nextRelease": "soon"})" << "release" << "none";
        QTest::newRow("nextRelease 500 without a date") << R"({"nextRelease": {"amountMmk": 500}})" << "release" << "500@none";
        // The four parts are the minimum payout, the cash share, the days until a balance expires,
        // and whether cash is shown on ios.
        QTest::newRow("no config") << "{}" << "config" << "20000,10,365,false";
        // Only a real true switches the cash display on; the text "true" does not, although
        // numbers may come as text.
        QTest::newRow("show_referral_cash as text") << R"({"config": {"show_referral_cash": {"ios": "true"}}})" << "config"
                                                    << "20000,10,365,false";
        // Settings are replaced one by one: the minimum becomes 5000 from text, while 10 and 365
        // stay at their defaults.
        QTest::newRow("show_referral_cash true") << R"({"config": {"show_referral_cash": {"ios": true}, "referral_min_payout_mmk": "5000"}})"
                                                 << "config" << "5000,10,365,true";
    }
    void rewardsFromJson()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The byte array made by toUtf8() lives until the end of the full expression, so its
        // pointer is valid while parsed() reads it.
        const Rewards rewards = Rewards::fromJson(parsed(json.toUtf8().constData()));
        QString actual;
        if (field == "methods")
            actual = methodsOf(rewards).join(',');
        else if (field == "unlock")
            actual = QString::number(rewards.unlockNotes);
        else if (field == "balance")
            actual = QString::number(rewards.balanceMmk);
        else if (field == "release")
            actual = !rewards.nextRelease ? "none"
                                          : QString::number(rewards.nextRelease->amountMmk) + '@'
                                                + (rewards.nextRelease->availableAt ? "date" : "none");
        else
            actual = QStringList{QString::number(rewards.minPayoutMmk()), QString::number(rewards.cashSharePct()),
                                 QString::number(rewards.balanceExpiryDays()), rewards.cashShownOn("ios") ? "true" : "false"}
                         .join(',');
        QCOMPARE(actual, expected);
    }

    // One wrong type anywhere, even deep inside a list, gives up the whole record. This differs
    // from the amounts above, which fall back to a default.
    void aWrongTypeFailsTheWholeParse_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("a number as the code") << R"({"myCode": 12})";
        QTest::newRow("a number as an entry's kind") << R"({"entries": [{"kind": 3}]})";
        QTest::newRow("a number as a friend's name") << R"({"friends": [{"name": 3}]})";
        QTest::newRow("a list that is an object") << R"({"cashouts": {}})";
        // A missing label is accepted, but one of the wrong type is not. The id is valid text
        // here, so the entry is not simply passed over as one with a numeric id would be.
        QTest::newRow("a number as a method's label") << R"({"payoutMethods": [{"id": "x", "label": 2}]})";
    }
    void aWrongTypeFailsTheWholeParse()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, Rewards::fromJson(parsed(json.toUtf8().constData())));
    }

    void theRecordsParts()
    {
        const Rewards rewards = Rewards::fromJson(parsed(R"({
            "entries": [7, {"id": "e1", "kind": "referral_payment", "amountMmk": 500.7, "status": "held",
                            "availableAt": "2026-03-01T00:00:00Z", "createdAt": "bad"}],
            "friends": [{"name": null, "status": "completed", "notes": "2", "paid": "true"}],
            "cashouts": [{"status": "paid"}, {"id": "c2", "status": "whatever", "reason": null}]})"));
        // The bare 7 is not dropped: it becomes an entry with empty fields, so the list keeps its
        // length. Payout methods differ, as unusable ones are left out there.
        QCOMPARE(rewards.entries.size(), 2);
        QCOMPARE(rewards.entries.at(0).id, QString());
        // 500.7 is cut to 500, as with the other amounts.
        QCOMPARE(rewards.entries.at(1).amountMmk, 500);
        QVERIFY(rewards.entries.at(1).availableAt.has_value());
        // A date that cannot be read leaves the field empty here and does not fail the record, in
        // contrast to the dates of a ReferralSummary.
        QVERIFY(!rewards.entries.at(1).createdAt.has_value());
        QCOMPARE(rewards.friends.at(0).status, RewardFriendStatus::completed);
        QCOMPARE(rewards.friends.at(0).notes, 2);
        // The text "true" does not count as true, while the text "2" is accepted as the number 2
        // above.
        QVERIFY(!rewards.friends.at(0).paid);
        // The paid request is passed over. A status the code does not know still counts as open,
        // so c2 is found.
        QCOMPARE(rewards.openCashout()->id, QStringLiteral("c2"));
        // This JSON has no payoutMethods, so the label comes from the default list. An id that is
        // not in the list is returned as its own label.
        QCOMPARE(rewards.methodLabel("aya_pay"), QStringLiteral("AYA Pay"));
        QCOMPARE(rewards.methodLabel("wave_money"), QStringLiteral("wave_money"));
    }

    void referralSummaryFromJson()
    {
        const ReferralSummary empty = ReferralSummary::fromJson(parsed(R"({"myCode": "ABC"})"));
        QVERIFY(empty.referrals.isEmpty());
        QCOMPARE(empty.myCode, std::optional<QString>("ABC"));
        QCOMPARE(ReferralSummary::fromJson(parsed(R"({"noteThreshold": 4.7})")).noteThreshold, std::optional<qint64>(4));
        const ReferralSummary one = ReferralSummary::fromJson(
            parsed(R"({"referrals": [{"id": "r1", "createdAt": "2026-03-01T10:00:00Z", "refereeName": null}]})"));
        QCOMPARE(one.referrals.size(), 1);
        // A null name is replaced by some text to show; the test leaves open which one.
        QVERIFY(!one.referrals.at(0).refereeName.isEmpty());
        QVERIFY(!one.referrals.at(0).rewardedAt.has_value());
        // An empty reply and a default-built summary are equal. The signed-out state relies on
        // such an empty summary.
        QCOMPARE(ReferralSummary(), ReferralSummary::fromJson(QJsonObject()));
    }

    // A referral needs an id and a valid createdAt. rewardedAt may be missing, but when it is
    // present it has to be a valid date.
    void referralSummaryFailures_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("a text in referrals") << R"({"referrals": "many"})";
        QTest::newRow("an entry without createdAt") << R"({"referrals": [{"id": "r1"}]})";
        QTest::newRow("an entry without id") << R"({"referrals": [{"createdAt": "2026-03-01T10:00:00Z"}]})";
        QTest::newRow("an invalid rewardedAt") << R"({"referrals": [{"id": "r", "createdAt": "2026-03-01T10:00:00Z", "rewardedAt": "x"}]})";
        QTest::newRow("a number as the code") << R"({"myCode": 5})";
    }
    void referralSummaryFailures()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, ReferralSummary::fromJson(parsed(json.toUtf8().constData())));
    }

    void formatKs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        // The expected text is the same in both languages, with Western digits and commas, so the
        // loop shows that the language does not change the amount.
        for (const char *language : {"en", "my"}) {
            QTest::addRow("%s 20000", language) << language << qint64(20000) << "20,000 Ks";
            QTest::addRow("%s 0", language) << language << qint64(0) << "0 Ks";
            QTest::addRow("%s -1500", language) << language << qint64(-1500) << "-1,500 Ks";
        }
    }
    void formatKs()
    {
        QFETCH(QString, language);
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        // The namespace is needed: inside this class the plain name means the test method, which
        // hides the free function.
        QCOMPARE(corvella::formatKs(lookupAppLocalizations(language), amount), text);
    }
};

// Runs with a QCoreApplication only, so the tests also work on a machine without a display.
QTEST_GUILESS_MAIN(TestReferralRecords)
#include "tst_referral_records.moc"
