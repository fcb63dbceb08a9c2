/*
 * Builds small documents in memory and returns their bytes. The Office builders wrap their texts
 * in a few XML parts and hand these to storedZip(), which writes the archive by hand. It fills the
 * entries and their directory side by side, then appends the directory and an end record that
 * tells where it starts.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPair>
#include <QPdfWriter>
#include <QString>
#include <QtEndian>

#include <zlib.h>

// Documents made at test time: PDFs written by Qt, and Office files as ZIP archives of stored entries.
namespace corvella::test {

// A PDF of the given pages, each with one line "Page N of the report".
inline QByteArray pdfWithPages(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch a device unit is one point, so the text position below is in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer already starts on page 1; a newPage() before it would add a blank page.
        if (page > 1)
            writer.newPage();
        painter.drawText(60, 80, QStringLiteral("Page %1 of the report").arg(page));
    }
    // Ending the painter completes the PDF; a buffer read earlier would lack its end.
    painter.end();
    return buffer.data();
}

// Raw deflate, as a ZIP entry of method 8 holds it.
inline QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum, which a ZIP entry does not
    // have.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // With deflateBound() bytes of room, the single Z_FINISH call below can take all the input at
    // once.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A ZIP archive of the entries, uncompressed, or deflated when asked (a small archive that unpacks large).
inline QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries, bool deflated = false)
{
    auto le16 = [](QByteArray &out, quint16 value) { out.append(char(value & 0xff)).append(char(value >> 8)); };
    // Least significant byte first: 0x04034b50 is written as 50 4b 03 04.
    auto le32 = [](QByteArray &out, quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((value >> shift) & 0xff));
    };
    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, data] : entries) {
        // The checksum covers the unpacked data, also when the entry is deflated.
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        const QByteArray stored = deflated ? rawDeflate(data) : data;
        const quint16 method = deflated ? 8 : 0;
        // Noted before anything of this entry is appended, as its directory record must point back
        // to the start of its header.
        const quint32 offset = quint32(archive.size());
        le32(archive, 0x04034b50);
        le16(archive, 20); le16(archive, 0); le16(archive, method); le16(archive, 0); le16(archive, 0x21);
        le32(archive, crc); le32(archive, quint32(stored.size())); le32(archive, quint32(data.size()));
        le16(archive, quint16(name.size())); le16(archive, 0);
        archive += name + stored;
        le32(directory, 0x02014b50);
        le16(directory, 20); le16(directory, 20); le16(directory, 0); le16(directory, method); le16(directory, 0);
        le16(directory, 0x21);
        le32(directory, crc); le32(directory, quint32(stored.size())); le32(directory, quint32(data.size()));
        le16(directory, quint16(name.size())); le16(directory, 0); le16(directory, 0); le16(directory, 0);
        le16(directory, 0); le32(directory, 0); le32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, while the archive's size is still the directory's
    // start.
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    le32(archive, 0x06054b50);
    le16(archive, 0); le16(archive, 0);
    // The count is written twice, for this disk and for the whole archive; 16 bits hold at most
    // 65535 entries.
    le16(archive, quint16(entries.size())); le16(archive, quint16(entries.size()));
    le32(archive, quint32(directory.size())); le32(archive, directoryOffset);
    le16(archive, 0);
    return archive;
}

inline QByteArray docxWith(const QStringList &paragraphs)
{
    QByteArray body;
    // Escaping keeps characters such as < and & in a paragraph from being read as markup.
    for (const QString &paragraph : paragraphs)
        body += "<w:p><w:r><w:t>" + paragraph.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
        "wordprocessingml/2006/main\"><w:body>" + body + "</w:body></w:document>";
    return storedZip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", document}});
}

inline QByteArray pptxWith(const QStringList &slides)
{
    QList<QPair<QByteArray, QByteArray>> entries{{"ppt/presentation.xml", "<p:presentation xmlns:p=\"p\"/>"}};
    // Listed out of order: the slides' numbers, not the archive, give the order.
    for (int index = int(slides.size()); index >= 1; --index) {
        // Slide numbers start at 1 and the list at 0: three slides are written as slide3.xml,
        // slide2.xml, slide1.xml.
        entries.append({"ppt/slides/slide" + QByteArray::number(index) + ".xml",
                        "<p:sld xmlns:p=\"p\" xmlns:a=\"a\"><a:p><a:r><a:t>" + slides.at(index - 1).toUtf8()
                            + "</a:t></a:r></a:p></p:sld>"});
    }
    return storedZip(entries);
}

inline QByteArray xlsxWith(const QStringList &cells)
{
    // The texts go only into the shared strings, one item per cell with duplicates kept; there is
    // no sheet part.
    QByteArray strings = "<sst xmlns=\"s\">";
    for (const QString &cell : cells)
        strings += "<si><t>" + cell.toUtf8() + "</t></si>";
    strings += "</sst>";
    return storedZip({{"xl/workbook.xml", "<workbook/>"}, {"xl/sharedStrings.xml", strings}});
}

} // namespace corvella::test
