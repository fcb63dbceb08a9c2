// The rules of photo pages: their type by name, the photo limit, reading and scaling picked files, and what
// reordering, turning and removing do to the page list.

#include "core/services/app_config.h"
#include "domain/imports/photo/captured_photo.h"
#include "domain/imports/photo/photo_pages.h"
#include "domain/imports/photo/photo_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// Encodes in memory, so a test can hand over the bytes of a picture without a file. The format is
// Qt's name for it, such as "png" or "jpeg".
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// White with a black top left quarter: 400 by 300 gets a black area of 200 by 150. The uneven
// picture lets a test see that scaling did not turn or mirror it.
QImage page(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::black);
    return image;
}

// Their bytes are no pictures; that is enough for tests that only move, turn or remove pages.
CapturedPhotos threePages()
{
    return {CapturedPhoto{"a", "image/png", 0, "a"}, CapturedPhoto{"b", "image/png", 0, "b"},
            CapturedPhoto{"c", "image/png", 0, "c"}};
}

// Joins the ids in list order, so "bca" means that the first page now comes last.
QString order(const CapturedPhotos &pages)
{
    QString ids;
    for (const CapturedPhoto &photo : pages)
        ids += photo.id;
    return ids;
}

} // namespace

// Works on the photo functions directly, without a camera, a picker or a backend. One group of
// tests checks the page list: each function changes the list in place, and the returned selection
// is compared along with the new order or count. The other group feeds encoded pictures, decoded
// images or files to the reader, which answers with either a page or a failure, so a test checks
// which of the two it holds before taking it out.
class TestPhotoPages : public QObject
{
    Q_OBJECT

private slots:
    // Only the part after the last dot counts, in any letter case: "a.b.gif" is a GIF. HEIF shares
    // the HEIC type, and a missing or unknown extension falls back to JPEG.
    void mimeByName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mime");
        QTest::newRow("png") << "/p/scan.png" << "image/png";
        QTest::newRow("webp") << "scan.WebP" << "image/webp";
        QTest::newRow("gif") << "a.b.gif" << "image/gif";
        QTest::newRow("HEIF in capitals") << "IMG_1.HEIF" << "image/heic";
        QTest::newRow("heic") << "IMG_1.heic" << "image/heic";
        QTest::newRow("jpeg") << "photo.jpeg" << "image/jpeg";
        QTest::newRow("jpg") << "photo.jpg" << "image/jpeg";
        QTest::newRow("no extension") << "photo" << "image/jpeg";
        QTest::newRow("unknown") << "notes.txt" << "image/jpeg";
    }
    void mimeByName()
    {
        QFETCH(QString, path);
        QFETCH(QString, mime);
        QCOMPARE(mimeForPhotoPath(path), mime);
    }

    // A missing number and a useless one differ: with the feature on, no value gives 1, while 0
    // and -3 give the full 50. Larger values are cut to 50, and with the feature off the limit is
    // 1 whatever is configured.
    void photoLimit_data()
    {
        QTest::addColumn<bool>("multiPhoto");
        QTest::addColumn<std::optional<int>>("configured");
        QTest::addColumn<int>("limit");
        QTest::newRow("off") << false << std::optional<int>(5) << 1;
        QTest::newRow("on without the key") << true << std::optional<int>() << 1;
        QTest::newRow("on with 5") << true << std::optional<int>(5) << 5;
        QTest::newRow("on with 0") << true << std::optional<int>(0) << 50;
        QTest::newRow("on with -3") << true << std::optional<int>(-3) << 50;
        QTest::newRow("on with more than a request takes") << true << std::optional<int>(80) << 50;
    }
    void photoLimit()
    {
        QFETCH(bool, multiPhoto);
        QFETCH(std::optional<int>, configured);
        QFETCH(int, limit);
        AppConfig config;
        config.enableMultiPhotoNote = multiPhoto;
        config.multiPhotoNoteMaxPhotos = configured;
        QCOMPARE(maxPhotosForUser(config), limit);
    }

    // Spaces around the number are ignored. Text that is no number counts as not set, which
    // photoLimit() shows to mean one photo.
    void limitKeyIsRead()
    {
        const AppConfig config = AppConfig::fromMap({{"multi_photo_note_max_photos", " 7 "}}, {});
        QCOMPARE(config.multiPhotoNoteMaxPhotos, std::optional<int>(7));
        QCOMPARE(AppConfig::fromMap({{"multi_photo_note_max_photos", "many"}}, {}).multiPhotoNoteMaxPhotos,
                 std::optional<int>());
    }

    // The target is a position in the list before the page is taken out. Moving 0 to 3 in "abc"
    // removes "a", which shifts the end to index 2, so the result is "bca" with page 2 selected. A
    // source outside the list leaves the order alone and selects the last page.
    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("order");
        QTest::newRow("first of three to the end") << 0 << 3 << 2 << "bca";
        QTest::newRow("last to the front") << 2 << 0 << 0 << "cab";
        QTest::newRow("middle one on") << 1 << 3 << 2 << "acb";
        QTest::newRow("onto itself") << 1 << 1 << 1 << "abc";
        QTest::newRow("out of range") << 5 << 0 << 2 << "abc";
    }
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, selected);
        QFETCH(QString, order);
        CapturedPhotos pages = threePages();
        QCOMPARE(movePhoto(pages, from, to), selected);
        // The fetched column hides the helper of the same name, hence the leading colons.
        QCOMPARE(::order(pages), order);
    }

    // Turns count 1, 2, 3 and then return to 0, so a page turned all the way round equals an
    // untouched one. The first page shows that its neighbours are left alone.
    void rotateWrapsAfterFourTurns()
    {
        CapturedPhotos pages = threePages();
        QList<int> seen;
        for (int turn = 0; turn < 4; ++turn) {
            rotatePhoto(pages, 1);
            seen.append(pages.at(1).quarterTurns);
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3, 0}));
        QCOMPARE(pages.at(0).quarterTurns, 0);
    }

    // Removing the only page closes the preview and leaves the page in the list, so the count
    // stays 1. When the selected last of three pages goes, the selection moves from 2 to 1; a
    // selection before the removed page stays.
    void remove_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("only page closes") << 1 << 0 << 0 << true << 0 << 1;
        QTest::newRow("selected last page") << 3 << 2 << 2 << false << 1 << 2;
        QTest::newRow("selection kept") << 3 << 2 << 0 << false << 0 << 2;
    }
    void remove()
    {
        QFETCH(int, pageCount);
        QFETCH(int, index);
        QFETCH(int, selected);
        QFETCH(bool, closes);
        QFETCH(int, selectedAfter);
        QFETCH(int, countAfter);
        // Takes the first pages of the three, so one helper serves both list lengths.
        CapturedPhotos pages = threePages().mid(0, pageCount);
        const PhotoRemoval removal = removePhoto(pages, index, selected);
        QCOMPARE(removal.closesPreview, closes);
        QCOMPARE(removal.selected, selectedAfter);
        QCOMPARE(pages.size(), countAfter);
    }

    // Picking several at once needs both the gallery and room for more than one photo; the camera
    // gives one at a time however many are left.
    void picker_data()
    {
        QTest::addColumn<bool>("gallery");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<bool>("multi");
        QTest::newRow("gallery, one more") << true << 1 << false;
        QTest::newRow("gallery, two more") << true << 2 << true;
        QTest::newRow("camera, many more") << false << 10 << false;
    }
    void picker()
    {
        QFETCH(bool, gallery);
        QFETCH(int, remaining);
        QFETCH(bool, multi);
        QCOMPARE(usesMultiPicker(gallery ? PhotoSource::gallery : PhotoSource::camera, remaining), multi);
    }

    // A picture within the size limit is passed on byte for byte, so a PNG stays a PNG and loses
    // nothing to a second encoding.
    void smallPageKeepsItsBytes()
    {
        const QByteArray png = encoded(page(400, 300), "png");
        const auto result = photoFromBytes(png, QStringLiteral("image/png"));
        QVERIFY(std::holds_alternative<CapturedPhoto>(result));
        const CapturedPhoto photo = std::get<CapturedPhoto>(result);
        QCOMPARE(photo.bytes, png);
        QCOMPARE(photo.mimeType, QStringLiteral("image/png"));
        QCOMPARE(photo.quarterTurns, 0);
        QVERIFY(!photo.id.isEmpty());
    }

    // The longer side is brought down to 1600 and the other follows: 3200 by 1000 is halved to
    // 1600 by 500, and 1000 by 4000 times 0.4 gives 400 by 1600.
    void largePageIsScaledToJpeg_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("scaled");
        QTest::newRow("wide png") << QByteArray("png") << QSize(3200, 1000) << QSize(1600, 500);
        QTest::newRow("tall jpeg") << QByteArray("jpeg") << QSize(1000, 4000) << QSize(400, 1600);
    }
    void largePageIsScaledToJpeg()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, source);
        QFETCH(QSize, scaled);
        // The type passed in is PNG in both rows, even for JPEG data; a scaled page is encoded
        // anew and must say JPEG whatever it was called.
        const auto result = photoFromBytes(encoded(page(source.width(), source.height()), format), "image/png");
        QVERIFY(std::holds_alternative<CapturedPhoto>(result));
        const CapturedPhoto photo = std::get<CapturedPhoto>(result);
        QCOMPARE(photo.mimeType, QStringLiteral("image/jpeg"));
        QImage decoded = QImage::fromData(photo.bytes, "jpeg");
        QCOMPARE(decoded.size(), scaled);
        // The dark quarter is still top left after scaling.
        QVERIFY(qGray(decoded.pixel(10, 10)) < 60);
        // The opposite corner must still be light. Both corners are compared with a threshold
        // because JPEG does not keep exact colours.
        QVERIFY(qGray(decoded.pixel(scaled.width() - 10, scaled.height() - 10)) > 200);
    }

    // 1280 is under the limit of 1600, so that still keeps its size. 3840 by 2160 is divided by
    // 2.4, which gives 1600 by 900.
    void cameraStillBecomesJpegPage_data()
    {
        QTest::addColumn<QSize>("still");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("a webcam's still keeps its size") << QSize(1280, 720) << QSize(1280, 720);
        QTest::newRow("a large still is scaled") << QSize(3840, 2160) << QSize(1600, 900);
    }
    // A still arrives as a decoded image with no original bytes to keep, so it becomes a JPEG even
    // when no scaling is needed.
    void cameraStillBecomesJpegPage()
    {
        QFETCH(QSize, still);
        QFETCH(QSize, stored);
        const auto result = photoFromPicture(page(still.width(), still.height()));
        QVERIFY(std::holds_alternative<CapturedPhoto>(result));
        const CapturedPhoto photo = std::get<CapturedPhoto>(result);
        QCOMPARE(photo.mimeType, QStringLiteral("image/jpeg"));
        QCOMPARE(photo.quarterTurns, 0);
        QVERIFY(!photo.id.isEmpty());
        const QImage decoded = QImage::fromData(photo.bytes, "jpeg");
        QCOMPARE(decoded.size(), stored);
        QVERIFY(qGray(decoded.pixel(10, 10)) < 60);
    }

    // A null image, such as a capture that delivered nothing, must give a failure and not an empty
    // page.
    void emptyStillIsNoPage()
    {
        QVERIFY(std::holds_alternative<PhotoReadFailure>(photoFromPicture(QImage())));
    }

    void badFilesEndInAMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero bytes") << QByteArray() << "empty.jpg";
        QTest::newRow("text named jpg") << QByteArray("just some words, not a picture") << "words.jpg";
        // 60 bytes keep the PNG signature and header, 33 bytes together, but not the whole
        // picture. The file is recognised as a PNG and still must not become a page.
        QTest::newRow("truncated png") << encoded(page(200, 200), "png").left(60) << "cut.png";
    }
    void badFilesEndInAMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what is still buffered; the reader opens the file by its name and
        // would otherwise miss it.
        file.close();
        const auto result = readPhotoFile(file.fileName());
        QVERIFY(std::holds_alternative<PhotoReadFailure>(result));
        // The failure needs a title, since that is what the user gets to see instead of a page.
        QVERIFY(!std::get<PhotoReadFailure>(result).title.isEmpty());
    }

    // A wrong extension must not stop a readable picture from being taken.
    void pngNamedJpgIsRead()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("really-a-png.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encoded(page(120, 80), "png"));
        file.close();
        const auto result = readPhotoFile(file.fileName());
        QVERIFY(std::holds_alternative<CapturedPhoto>(result));
        // The name chooses the type; the backend reads the bytes whatever they are called.
        QCOMPARE(std::get<CapturedPhoto>(result).mimeType, QStringLiteral("image/jpeg"));
    }

    void heicKeepsBytesAndType()
    {
        // The length is given because the array starts with zero bytes, at which a plain string
        // would end. The literal is split because the "f" that follows would otherwise be read as
        // part of the hex escape.
        QByteArray heic("\x00\x00\x00\x18" "ftypheic" "\x00\x00\x00\x00" "mif1heic", 24);
        // Filler instead of picture data: the page can only come through if its bytes are kept as
        // they are.
        heic.append(QByteArray(100, '\x01'));
        const auto result = photoFromBytes(heic, QStringLiteral("image/heic"));
        QVERIFY(std::holds_alternative<CapturedPhoto>(result));
        QCOMPARE(std::get<CapturedPhoto>(result).bytes, heic);
        QCOMPARE(std::get<CapturedPhoto>(result).mimeType, QStringLiteral("image/heic"));
    }

    // Either outcome is accepted, as it depends on whether the picture can be decoded here: a page
    // scaled to the limit, or a failure with a text. At one byte a pixel, 20000 by 20000 takes 400
    // million bytes.
    void hugePageIsScaledOrRefused()
    {
        // A flat colour compresses to very little, so the file is small while the picture is not.
        QImage big(20000, 20000, QImage::Format_Grayscale8);
        big.fill(200);
        const QByteArray jpeg = encoded(big, "jpeg");
        // Frees those 400 million bytes before the reader has to decode the picture again.
        big = QImage();
        const auto result = photoFromBytes(jpeg, QStringLiteral("image/jpeg"));
        if (std::holds_alternative<CapturedPhoto>(result)) {
            const QImage decoded = QImage::fromData(std::get<CapturedPhoto>(result).bytes);
            // Both sides shrink by 12.5, from 20000 to 1600.
            QCOMPARE(decoded.size(), QSize(1600, 1600));
        } else {
            QVERIFY(!std::get<PhotoReadFailure>(result).body.isEmpty());
        }
    }
};

// Painting and encoding a QImage without text needs no GUI application.
QTEST_GUILESS_MAIN(TestPhotoPages)
#include "tst_photo_pages.moc"
