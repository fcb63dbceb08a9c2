/*
 * Feeds fixed inputs to the cash-out card's text helpers and compares the English wording they
 * return. Where a record is needed it is mostly parsed from a JSON reply by Rewards::fromJson, so
 * the defaults for absent fields are tested along with the texts. Each _data slot fills the table
 * for the slot of the same name, and its column names and types must match the QFETCH lines there.
 */
#include "core/l10n/app_localizations.h"
#include "features/referral/qml/cashout_texts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace corvella;

namespace {

const AppLocalizations &cashoutEnglish()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(corvella::CashoutResult)
Q_DECLARE_METATYPE(corvella::CashoutStatus)
Q_DECLARE_METATYPE(corvella::CashoutPill)

// The "Use your balance" card's texts: the amount as typed, the cash exit, the refusals and the history.
class TestCashoutTexts : public QObject
{
    Q_OBJECT

private slots:
    // Grouping commas and the unit are skipped, and the amount ends at the decimal point: "25,000"
    // gives 25000, while "1.999" gives 1, not 2 and not 1999. Text with no digit before the point
    // gives 0.
    void theTypedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("grouped") << "25,000" << qint64(25000);
        QTest::newRow("with the unit") << "20,000 Ks" << qint64(20000);
        QTest::newRow("a fraction") << "1.5" << qint64(1);
        QTest::newRow("a longer fraction") << "1.999" << qint64(1);
        QTest::newRow("no digits") << "Ks" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("only a fraction") << ".75" << qint64(0);
        // QChar::isDigit() is true for these characters, so the row guards against a digit test
        // that reaches beyond ASCII.
        QTest::newRow("Burmese digits count for nothing") << "၂၅၀၀၀" << qint64(0);
    }
    void theTypedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, amount);
        QCOMPARE(cashoutAmountFromText(typed), amount);
    }

    void theRequestButtonReadsTheAmount()
    {
        // The button cuts the fraction just as cashoutAmountFromText does, so its label and the
        // parsed amount agree.
        QCOMPARE(cashoutRequestLabel(cashoutEnglish(), QStringLiteral("1.999")), QStringLiteral("Request 1 Ks"));
        QCOMPARE(cashoutRequestLabel(cashoutEnglish(), QStringLiteral("25000")), QStringLiteral("Request 25,000 Ks"));
    }

    void theCashExit_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("allowed");
        // An open request wins over the balance: 50,000 is well above the minimum, yet a new
        // cash-out is not allowed and the subtitle speaks of the 20,000 already asked for. The
        // value still shows the full balance.
        QTest::newRow("an open request") << QJsonObject{{"cashableMmk", 50000},
                                                        {"cashouts", QJsonArray{QJsonObject{{"id", "c1"}, {"amountMmk", 20000},
                                                                                            {"method", "kbzpay"}, {"status", "requested"}}}}}
                                         << "20,000 Ks is on its way to your KBZPay. We send cash-outs by hand, usually within a few days."
                                         << "50,000 Ks" << "cash" << false;
        QTest::newRow("enough cash") << QJsonObject{{"cashableMmk", 25000}} << "25,000 Ks can leave as cash." << "25,000 Ks"
                                     << "cash" << true;
        // With neither cash nor held money the subtitle explains how cash is earned. The reply is
        // empty, so the 20,000 is the default minimum. A dash without a unit takes the place of a
        // zero amount.
        QTest::newRow("nothing yet") << QJsonObject{} << "When a friend you invited pays for a plan, you earn 10% of their first "
                                                         "payment as cash. You can withdraw from 20,000 Ks."
                                     << "—" << "" << false;
        // One short of the default minimum of 20,000, so the balance is shown but cannot leave.
        QTest::newRow("a little under the minimum") << QJsonObject{{"cashableMmk", 19999}}
                                                    << "Cash comes from friends who pay for a plan. You can withdraw from 20,000 Ks."
                                                    << "19,999 Ks" << "cash" << false;
        // Held money does not count as cash, so the value stays a dash. It is enough, though, to
        // replace the introduction that an empty record gets.
        QTest::newRow("only held") << QJsonObject{{"heldMmk", 3000}}
                                   << "Cash comes from friends who pay for a plan. You can withdraw from 20,000 Ks." << "—" << ""
                                   << false;
    }
    void theCashExit()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, subtitle);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        QFETCH(bool, allowed);
        const Rewards rewards = Rewards::fromJson(reply);
        QCOMPARE(cashExitSubtitle(cashoutEnglish(), rewards), subtitle);
        QCOMPARE(cashExitValue(cashoutEnglish(), rewards), value);
        QCOMPARE(cashExitUnit(cashoutEnglish(), rewards), unit);
        QCOMPARE(cashoutAllowed(rewards), allowed);
    }

    void theReleaseLine()
    {
        // The reply carries this local noon as UTC and the line shows a local day, so the trip
        // there and back gives Mar 5 in the zone the test runs in.
        const QDateTime noon(QDate(2026, 3, 5), QTime(12, 0));
        const Rewards held = Rewards::fromJson(QJsonObject{
            {"heldMmk", 3000}, {"nextRelease", QJsonObject{{"amountMmk", 1000}, {"availableAt", noon.toUTC().toString(Qt::ISODate)}}}});
        QCOMPARE(cashReleaseLine(cashoutEnglish(), held),
                 QStringLiteral("3,000 Ks held until your friend's refund window closes — the next 1,000 Ks on Mar 5."));
        // Without a next release there is no line at all, even with 3,000 held.
        QCOMPARE(cashReleaseLine(cashoutEnglish(), Rewards::fromJson(QJsonObject{{"heldMmk", 3000}})), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<CashoutResult>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("bad name") << CashoutResult{false, QStringLiteral("bad_name"), std::nullopt} << "Enter the name on the account.";
        QTest::newRow("bad number") << CashoutResult{false, QStringLiteral("bad_number"), std::nullopt}
                                    << "Enter the phone number for the account.";
        // The minimum in the reply wins: 30,000 is shown although refusals() passes 25,000 as the
        // configured one. The next row carries none and falls back to 25,000.
        QTest::newRow("below, the reply's minimum") << CashoutResult{false, QStringLiteral("below_minimum"), 30000}
                                                    << "The smallest cash-out is 30,000 Ks.";
        QTest::newRow("below, the configured minimum") << CashoutResult{false, QStringLiteral("below_minimum"), std::nullopt}
                                                       << "The smallest cash-out is 25,000 Ks.";
        QTest::newRow("too much") << CashoutResult{false, QStringLiteral("insufficient_cash"), std::nullopt}
                                  << "That is more than your cash balance.";
        QTest::newRow("open") << CashoutResult{false, QStringLiteral("open_request"), std::nullopt}
                              << "You already have a cash-out on its way.";
        // Reasons without a text of their own share this one with a default-built result, so a
        // reason the app does not know still gives the user something to read.
        const QString retry = QStringLiteral("Couldn't request the cash-out. Please try again.");
        QTest::newRow("network") << CashoutResult{false, QStringLiteral("network"), std::nullopt} << retry;
        QTest::newRow("unknown") << CashoutResult{false, QStringLiteral("bad_method"), std::nullopt} << retry;
        QTest::newRow("none") << CashoutResult{} << retry;
    }
    void refusals()
    {
        QFETCH(CashoutResult, result);
        QFETCH(QString, text);
        QCOMPARE(cashoutReasonText(cashoutEnglish(), result, 25000), text);
    }

    void historyRows()
    {
        const Rewards rewards = Rewards::fromJson(QJsonObject{});
        RewardCashout declined{QStringLiteral("c1"), 20000, QStringLiteral("aya_pay"), CashoutStatus::declined,
                               QStringLiteral("the name did not match"), std::nullopt};
        // The last field is empty in both cash-outs, so their lines end right after the separator.
        // The method "aya_pay" gets a display name, while "wave" below has none in this record and
        // is shown as it stands.
        QCOMPARE(cashoutHistoryLine(cashoutEnglish(), rewards, declined), QStringLiteral("20,000 Ks to AYA Pay · "));
        QCOMPARE(cashoutDeclinedLine(cashoutEnglish(), declined),
                 QStringLiteral("Declined: the name did not match. The money is back in your balance."));
        // The line needs both a declined status and a reason: a decline without a reason gives
        // nothing, and neither does the paid cash-out below that carries one.
        declined.reason = QString();
        QCOMPARE(cashoutDeclinedLine(cashoutEnglish(), declined), QString());
        RewardCashout paid{QStringLiteral("c2"), 20000, QStringLiteral("wave"), CashoutStatus::paid, QStringLiteral("x"), std::nullopt};
        QCOMPARE(cashoutDeclinedLine(cashoutEnglish(), paid), QString());
        QCOMPARE(cashoutHistoryLine(cashoutEnglish(), rewards, paid), QStringLiteral("20,000 Ks to wave · "));
    }

    void pillsByPosition_data()
    {
        QTest::addColumn<CashoutStatus>("status");
        QTest::addColumn<CashoutPill>("pill");
        QTest::addColumn<QString>("text");
        QTest::newRow("requested") << CashoutStatus::requested << CashoutPill::onItsWay << "On its way";
        QTest::newRow("paid") << CashoutStatus::paid << CashoutPill::sent << "Sent";
        QTest::newRow("declined") << CashoutStatus::declined << CashoutPill::declined << "Declined";
        // A number beyond the three statuses above falls back to the declined pill, so cashoutPill
        // has an answer for it.
        QTest::newRow("past the last") << CashoutStatus(3) << CashoutPill::declined << "Declined";
    }
    void pillsByPosition()
    {
        QFETCH(CashoutStatus, status);
        QFETCH(CashoutPill, pill);
        QFETCH(QString, text);
        QCOMPARE(cashoutPill(status), pill);
        QCOMPARE(cashoutPillText(cashoutEnglish(), pill), text);
    }
};

QTEST_GUILESS_MAIN(TestCashoutTexts)
#include "tst_cashout_texts.moc"
