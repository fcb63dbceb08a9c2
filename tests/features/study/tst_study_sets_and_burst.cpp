/*
 * Checks two pieces of pure study logic: which practice set of a given kind counts as the latest,
 * and how a burst of pieces flies, shrinks and fades as t runs from 0 to 1. The set cases are
 * sessions made by a small builder and handed straight to the lookup. The burst is checked twice
 * over, first as a list of computed pieces and then as pixels painted into an image. No state
 * passes between the tests, so they can run in any order.
 */
#include "features/study/burst_pieces.h"
#include "features/study/latest_study_set.h"
#include "chat_session_metatype.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace corvella;

namespace {

// A session without a kind gets no practice at all and stands for a plain chat. The others carry a
// single card or question, just enough for the set to have content of its kind.
ChatSession studySession(const QString &id, std::optional<StudyKind> kind, const QString &createdAt)
{
    ChatSession session;
    session.id = id;
    // The parsed result is dereferenced at once, so the rows have to pass a timestamp that parses.
    session.createdAt = *Timestamp::tryParse(createdAt);
    if (kind) {
        PracticeSet set;
        set.kind = *kind;
        if (*kind == StudyKind::Flashcards)
            set.cards = {StudyCard{"Q", "A", std::nullopt}};
        else
            set.questions = {StudyQuestion{"Q", {"a", "b", "c", "d"}, 0, {}, std::nullopt}};
        session.practice = set;
    }
    return session;
}

} // namespace

class TestStudySetsAndBurst : public QObject
{
    Q_OBJECT

private slots:
    void latestSetOfAKind_data()
    {
        QTest::addColumn<QList<ChatSession>>("sessions");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("latest"); // empty: none

        // Listed newest message first, as the note's conversations come.
        const QList<ChatSession> mixed{studySession("chat", std::nullopt, "2026-03-05T10:00:00Z"),
                                       studySession("old-cards", StudyKind::Flashcards, "2026-03-01T10:00:00Z"),
                                       studySession("quiz", StudyKind::Quiz, "2026-03-04T10:00:00Z"),
                                       studySession("new-cards", StudyKind::Flashcards, "2026-03-03T10:00:00Z")};
        // The deck of 3 March stands after the deck of 1 March in the list, so a lookup that took
        // the first match would return "old-cards" and fail here.
        QTest::newRow("the one created later, wherever it is listed") << mixed << int(StudyKind::Flashcards) << "new-cards";
        QTest::newRow("only its own kind") << mixed << int(StudyKind::Quiz) << "quiz";
        // Both sessions carry the same instant, so a lookup that replaced its candidate on equal
        // times would return "second".
        QTest::newRow("a tie keeps the earlier in the list")
            << QList<ChatSession>{studySession("first", StudyKind::Quiz, "2026-03-01T10:00:00Z"),
                                  studySession("second", StudyKind::Quiz, "2026-03-01T10:00:00Z")}
            << int(StudyKind::Quiz) << "first";
        QTest::newRow("none of that kind")
            << QList<ChatSession>{studySession("chat", std::nullopt, "2026-03-01T10:00:00Z")} << int(StudyKind::Quiz) << "";
    }

    void latestSetOfAKind()
    {
        QFETCH(QList<ChatSession>, sessions);
        QFETCH(int, kind);
        const std::optional<ChatSession> latest = latestStudySet(sessions, StudyKind(kind));
        // A missing result becomes a null QString, which compares equal to the "" in the last row.
        QTEST(latest ? latest->id : QString(), "latest");
    }

    void burstFades_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<double>("opacity");
        QTest::newRow("t = 0.5, opaque") << 0.5 << 22 << 1.0;
        QTest::newRow("t = 0.7, still opaque") << 0.7 << 22 << 1.0;
        // The rows fit a straight fade over the last 0.3 of the run: (1 − 0.85) / 0.3 = 0.5, while
        // 0.7 is the last moment at full opacity.
        QTest::newRow("t = 0.85, half transparent") << 0.85 << 22 << 0.5;
        QTest::newRow("t = 1, nothing") << 1.0 << 0 << 0.0;
    }

    void burstFades()
    {
        QFETCH(double, t);
        QFETCH(double, opacity);
        const QList<BurstPiece> pieces = burstPieces(t, QPointF(100, 100), 3);
        QTEST(int(pieces.size()), "pieces");
        // At t = 1 the list is empty and this loop does not run, so the 0.0 in that row is never
        // compared.
        for (const BurstPiece &piece : pieces)
            QVERIFY2(qAbs(piece.opacity - opacity) < 1e-9, qPrintable(QString::number(piece.opacity)));
    }

    void burstShapesAndPaths()
    {
        const QList<BurstPiece> pieces = burstPieces(0.5, QPointF(200, 100), 4);
        int circles = 0;
        for (int i = 0; i < pieces.size(); ++i) {
            const BurstPiece &piece = pieces.at(i);
            // Indices 0, 3, 6 and so on up to 21 are circles, which makes the 8 of 22 counted
            // below.
            QCOMPARE(piece.circle, i % 3 == 0);
            circles += piece.circle ? 1 : 0;
            QCOMPARE(piece.colourIndex, i % 4);
            // Even pieces turn clockwise, odd ones the other way.
            QCOMPARE(piece.rotation > 0, i % 2 == 0);
            // Circles shrink with the square of t: at t = 0.5 the radius is 5 × 0.75 = 3.75.
            if (piece.circle)
                QCOMPARE(piece.radius, 5 * (1 - 0.5 * 0.5));
        }
        QCOMPARE(circles, 8);
        // Piece 0 flies straight right 95 × t; piece 1 (angle plus 0.15) goes out 121 × t, squashed to 0.7 down.
        QCOMPARE(pieces.at(0).origin, QPointF(200 + 47.5, 100));
        // The 22 pieces divide the full turn evenly, so piece 1 starts from 2π / 22. Its distance
        // of 60.5 is 121 × 0.5, and the tolerance absorbs rounding in the sine.
        const double a1 = 2 * std::numbers::pi / 22 + 0.15;
        QVERIFY(qAbs(pieces.at(1).origin.y() - (100 + std::sin(a1) * 60.5 * 0.7)) < 1e-9);
    }

    void paintsNothingAtTheEnd()
    {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        for (const double t : {0.3, 1.0}) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintBurst(painter, image.size(), t, {Qt::red, Qt::blue});
            // Painting ends before the pixels are read, so the painter no longer holds the image.
            painter.end();
            bool painted = false;
            // The image was cleared to transparent, so a single pixel with some alpha proves that
            // something was drawn, and both loops stop there.
            for (int y = 0; y < image.height() && !painted; ++y)
                for (int x = 0; x < image.width() && !painted; ++x)
                    painted = qAlpha(image.pixel(x, y)) != 0;
            QCOMPARE(painted, t < 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestStudySetsAndBurst)
#include "tst_study_sets_and_burst.moc"
