/*
 * Turns a file, bytes or a camera picture into a page, or into a failure worded for the user.
 * Files go through the same path as bytes once their size is checked. There the header's
 * dimensions decide: a small picture is only test-decoded and keeps its bytes, a larger one is
 * decoded at reduced size and stored as JPEG. Pages start with no quarter turns and a new id.
 */
#include "domain/imports/photo/photo_reader.h"

#include "core/l10n/app_localizations.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <optional>

namespace corvella {
namespace {

// Enough for a 1600 × 1600 page in any pixel format, and for decoders that scale only after decoding a
// moderately larger picture; a picture beyond it fails instead of taking the memory of the machine.
constexpr int kDecodeLimitMb = 256;

PhotoReadFailure unreadable()
{
    return {l10nText("This photo can't be read", "ဒီဓာတ်ပုံကို ဖတ်လို့ မရပါ"),
            l10nText("Choose a JPEG, PNG, WebP, GIF or HEIC photo.", "JPEG၊ PNG၊ WebP၊ GIF ဒါမှမဟုတ် HEIC ဓာတ်ပုံကို ရွေးပါ။")};
}

PhotoReadFailure tooLarge()
{
    return {l10nText("This photo is too large", "ဒီဓာတ်ပုံက အရမ်းကြီးနေပါတယ်"),
            l10nText("Choose a smaller photo, or take a screenshot of it.", "ပိုသေးတဲ့ ဓာတ်ပုံကို ရွေးပါ၊ ဒါမှမဟုတ် screenshot ရိုက်ပြီး သုံးပါ။")};
}

// HEIC and HEIF files are ISO media files whose "ftyp" box names a HEIF brand.
bool looksLikeHeif(const QByteArray &bytes)
{
    // The box type sits in bytes 4 to 7 and the major brand in bytes 8 to 11, so 12 bytes are the
    // least that can match.
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp")
        return false;
    const QByteArray brand = bytes.mid(8, 4);
    for (const char *known : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1", "avif"})
        if (brand == known)
            return true;
    return false;
}

std::optional<QByteArray> jpegOf(const QImage &image)
{
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kPhotoJpegQuality);
    // JPEG has no transparency, so the picture is first brought to an opaque format.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return jpeg;
}

} // namespace

PhotoReadResult photoFromPicture(const QImage &picture)
{
    if (picture.isNull())
        return unreadable();
    // Only shrinks, never enlarges: 4000 by 3000 becomes 1600 by 1200.
    const QImage page = picture.width() > kPhotoMaxSide || picture.height() > kPhotoMaxSide
        ? picture.scaled(kPhotoMaxSide, kPhotoMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    const std::optional<QByteArray> jpeg = jpegOf(page);
    if (!jpeg)
        return unreadable();
    return CapturedPhoto{*jpeg, QStringLiteral("image/jpeg"), 0, newPhotoId(jpeg->size())};
}

PhotoReadResult photoFromBytes(const QByteArray &bytes, const QString &mimeType)
{
    if (bytes.isEmpty())
        return unreadable();
    if (bytes.size() > kPhotoMaxFileBytes)
        return tooLarge();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeLimitMb);
    // Applies the orientation stored in the file when the image is read. The size below is the one
    // before that turn, but since the limit is a square, swapping width and height cannot break
    // it.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Without a valid size the scaling cannot be worked out, so such a picture counts as
    // undecodable here. A HEIF file then passes through as image/heic, whatever type the caller
    // gave.
    if (!reader.canRead() || !size.isValid()) {
        if (looksLikeHeif(bytes))
            return CapturedPhoto{bytes, QStringLiteral("image/heic"), 0, newPhotoId(bytes.size())};
        return unreadable();
    }
    if (size.width() <= kPhotoMaxSide && size.height() <= kPhotoMaxSide) {
        // Small enough as it is, but it must decode, or the backend gets bytes it cannot read either.
        const QImage probe = reader.read();
        if (probe.isNull())
            return unreadable();
        return CapturedPhoto{bytes, mimeType, 0, newPhotoId(bytes.size())};
    }
    // Must be set before read(), so that a decoder able to scale while decoding never builds the
    // full picture.
    reader.setScaledSize(size.scaled(kPhotoMaxSide, kPhotoMaxSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // Tells the likely cause of the failure at 4 bytes a pixel: 256 MB holds 67,108,864 pixels. A
    // 10000 by 8000 picture is over that and is called too large; one of 6000 by 4000 is under it
    // and is called unreadable. The qint64 keeps the product from overflowing.
    if (image.isNull())
        return size.width() * qint64(size.height()) > qint64(kDecodeLimitMb) * 1024 * 1024 / 4 ? tooLarge() : unreadable();
    const std::optional<QByteArray> jpeg = jpegOf(image);
    if (!jpeg)
        return unreadable();
    return CapturedPhoto{*jpeg, QStringLiteral("image/jpeg"), 0, newPhotoId(jpeg->size())};
}

PhotoReadResult readPhotoFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > kPhotoMaxFileBytes)
        return tooLarge();
    return photoFromBytes(file.readAll(), mimeForPhotoPath(path));
}

} // namespace corvella
