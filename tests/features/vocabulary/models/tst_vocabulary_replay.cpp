/*
 * Checks planVocabularyReplay with a table: each row gives an optional op, a note id and a JSON
 * payload, and names the plan expected back. The plan is a std::variant, so describe flattens it
 * to one line of text, and a single string comparison covers both the kind chosen and its fields.
 * A payload without a usable term or id comes back as a skip with its reason, while a variant of
 * the wrong type has to throw.
 */
#include "features/vocabulary/models/vocabulary_replay.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

namespace {

QString describe(const VocabularyReplay &plan)
{
    if (const auto *capture = std::get_if<ReplayCapture>(&plan)) {
        return QStringLiteral("capture %1 / %2 / %3")
            .arg(capture->term, capture->variant.value_or(QStringLiteral("<none>")), capture->noteId.value_or(QStringLiteral("<none>")));
    }
    if (const auto *rename = std::get_if<ReplayRename>(&plan))
        return QStringLiteral("rename %1 -> %2").arg(rename->id, rename->term);
    if (const auto *remove = std::get_if<ReplayRemove>(&plan))
        return QStringLiteral("remove %1").arg(remove->id);
    // std::get throws if the plan holds another alternative, so a new kind of plan fails here
    // until it has its own branch above.
    return QStringLiteral("skip: ") + std::get<ReplaySkip>(plan).reason;
}

// Malformed JSON yields an empty object instead of an error, so a typo in a row's literal shows up
// as absent keys.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestVocabularyReplay : public QObject
{
    Q_OBJECT

private slots:
    void plansEachOp_data()
    {
        QTest::addColumn<bool>("hasOp");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("expected");

        // Without an op the payload is planned as a capture; the empty note id becomes no note.
        QTest::newRow("no op, padded term, no note") << false << QString() << QString()
                                                     << object(R"({"term": "  Kubernetes ", "variant": "cooper netties"})")
                                                     << "capture Kubernetes / cooper netties / <none>";
        // Only the term is trimmed: " ada " keeps its own spaces, hence the double spaces in the
        // expected text.
        QTest::newRow("capture keeps the variant untrimmed and the note")
            << true << "capture" << "n-1" << object(R"({"term": "Ada", "variant": " ada "})") << "capture Ada /  ada  / n-1";
        QTest::newRow("capture with a null variant") << true << "capture" << "" << object(R"({"term": "Ada", "variant": null})")
                                                     << "capture Ada / <none> / <none>";
        QTest::newRow("capture with a blank term") << true << "capture" << "n-1" << object(R"({"term": "   "})")
                                                   << "skip: capture without a term";
        // The number 7 is not turned into the text "7"; it counts as no term.
        QTest::newRow("capture with a term that is not text") << false << QString() << "" << object(R"({"term": 7})")
                                                              << "skip: capture without a term";
        QTest::newRow("rename") << true << "rename" << "" << object(R"({"id": " v-1 ", "term": " Corvella "})") << "rename v-1 -> Corvella";
        QTest::newRow("rename without a term") << true << "rename" << "" << object(R"({"id": "v-1"})")
                                               << "skip: rename without an id or a term";
        QTest::newRow("delete") << true << "delete" << "" << object(R"({"id": "v-2"})") << "remove v-2";
        QTest::newRow("remove") << true << "remove" << "" << object(R"({"id": "v-3"})") << "remove v-3";
        QTest::newRow("remove without an id") << true << "remove" << "" << object(R"({"id": " "})") << "skip: remove without an id";
        QTest::newRow("unknown op") << true << "merge" << "" << object(R"({"id": "v-3"})") << "skip: unknown vocabulary op \"merge\"";
    }

    void plansEachOp()
    {
        QFETCH(bool, hasOp);
        QFETCH(QString, op);
        QFETCH(QString, noteId);
        QFETCH(QJsonObject, payload);
        QFETCH(QString, expected);
        // A QString column cannot hold nullopt, so hasOp decides whether the op cell is used at
        // all.
        QCOMPARE(describe(planVocabularyReplay(hasOp ? std::optional<QString>(op) : std::nullopt, noteId, payload)), expected);
    }

    void variantOfAnotherTypeFails()
    {
        QVERIFY_THROWS_EXCEPTION(VocabularyReplayError,
                                 planVocabularyReplay(std::nullopt, QString(), object(R"({"term": "Ada", "variant": 3})")));
    }
};

QTEST_GUILESS_MAIN(TestVocabularyReplay)
#include "tst_vocabulary_replay.moc"
