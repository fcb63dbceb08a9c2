/*
 * Turns the bytes of a PDF, Office or plain text file into text. readDocument checks size and work
 * directory, then chooses a reader by MIME type. PDF and Office bytes are written to a work file
 * that pdfinfo and pdftotext, or unzip, read as child processes; plain text is decoded in memory.
 * Every path ends in a DocumentReading, which is either a refusal with status, code and message,
 * or the trimmed text made by withText.
 */
#include "functions/document_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace corvella::backend {
namespace {

// Applies to one program run, not to a document: a PDF takes two runs, an Office file one for the
// listing and one for each matching part.
constexpr int kProgramTimeoutMs = 20'000;
// An Office part that unpacks to more than this is refused: a small archive can unpack to gigabytes.
constexpr qint64 kMaxPartBytes = 32LL * 1024 * 1024;

const QString kPdf = QStringLiteral("application/pdf");
const QString kDocx = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
const QString kXlsx = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
const QString kPptx = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");

DocumentReading refusal(int status, const QString &code, const QString &message)
{
    DocumentReading reading;
    reading.status = status;
    reading.code = code;
    reading.message = message;
    return reading;
}

// For input that cannot be read as the type it claims to be; mismatch() is for content that does
// not fit a supported type.
DocumentReading corrupt()
{
    return refusal(400, QStringLiteral("unreadable"), QStringLiteral("The file could not be opened."));
}

DocumentReading mismatch()
{
    return refusal(415, QStringLiteral("unsupported"), QStringLiteral("This kind of document is not supported."));
}

// Removes the work file whatever the outcome.
class WorkFile
{
public:
    // A fresh UUID as the name keeps readings that share the directory apart.
    WorkFile(const QString &dir, const QString &suffix)
        : m_path(QDir(dir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix))
    {
    }
    ~WorkFile() { QFile::remove(m_path); }
    // A copy would remove the file in its destructor while the other object still needs it.
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool write(const QByteArray &bytes) const
    {
        QFile file(m_path);
        // NewOnly fails if the path already exists, and the size comparison catches a short write.
        // The file closes on return, which flushes it before a program opens the path.
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size();
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// ok means a normal exit with code 0 and output within the limit. After a timeout or a failed
// start both flags stay false, which the callers treat as an unreadable file.
struct ProgramOutput {
    bool ok = false;
    bool tooLarge = false;
    QByteArray out;
};

// Runs a program with an argument list (never a shell), reading at most maxBytes of its output.
ProgramOutput runProgram(const QString &program, const QStringList &arguments, qint64 maxBytes = kMaxPartBytes)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the programs' output untranslated, as readPdf looks for the English "Pages:" line.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Error messages are dropped, so they cannot mix with the text or fill a pipe that nobody
    // reads.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    ProgramOutput result;
    if (!process.waitForStarted(kProgramTimeoutMs))
        return result;
    QElapsedTimer elapsed;
    elapsed.start();
    while (process.state() != QProcess::NotRunning) {
        // Waits at most 200 ms at a time, so the size and time limits are checked even while the
        // program is silent.
        process.waitForReadyRead(200);
        result.out += process.readAllStandardOutput();
        if (result.out.size() > maxBytes) {
            result.tooLarge = true;
            break;
        }
        if (elapsed.hasExpired(kProgramTimeoutMs))
            break;
    }
    // Still running here means that a limit was passed. The program is killed and given 2 seconds
    // to end, and ok stays false.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
        return result;
    }
    // Picks up what arrived between the last read and the exit, then checks the limit again
    // because this may pass it.
    result.out += process.readAllStandardOutput();
    if (result.out.size() > maxBytes) {
        result.tooLarge = true;
        return result;
    }
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

std::optional<QString> utf8(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end an error; otherwise the decoder would hold it
    // back for a next call. The decoding runs while the QString is made, so hasError() has to be
    // asked afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

DocumentReading withText(const QString &text, const QString &kind)
{
    // A file that was read properly but holds just white space, such as a PDF of scanned images,
    // ends here.
    if (text.trimmed().isEmpty())
        return refusal(422, QStringLiteral("no_text"), QStringLiteral("The document holds no text."));
    DocumentReading reading;
    reading.text = text.trimmed();
    reading.kind = kind;
    return reading;
}

DocumentReading readPdf(const QByteArray &bytes, const QString &workDir)
{
    if (!bytes.startsWith("%PDF-"))
        return mismatch();
    // A PDF ends with its trailer; without it the file was cut short.
    if (!bytes.right(1024).contains("%%EOF"))
        return corrupt();
    WorkFile work(workDir, QStringLiteral(".pdf"));
    if (!work.write(bytes))
        return refusal(500, QStringLiteral("work_file"), QStringLiteral("The file could not be stored for reading."));
    // The "--" ends the options, so the path cannot be taken for one.
    const ProgramOutput info = runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("--"), work.path()}, 1024 * 1024);
    // Multiline mode lets ^ and $ match at the line "Pages: 12" in the middle of the output, which
    // gives 12.
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch pages = pagesLine.match(QString::fromUtf8(info.out));
    if (!info.ok || !pages.hasMatch())
        return corrupt();
    const int totalPages = pages.captured(1).toInt();
    const int readPages = std::min(totalPages, kMaxDocumentPages);
    const ProgramOutput text = runProgram(QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
         QString::number(kMaxDocumentPages), QStringLiteral("--"), work.path(), QStringLiteral("-")});
    if (text.tooLarge)
        return refusal(413, QStringLiteral("too_large"), QStringLiteral("The document's text is too large."));
    if (!text.ok)
        return corrupt();
    // Output that is not valid UTF-8 becomes an empty string and so ends as "no_text". The form
    // feeds that pdftotext puts between pages are removed.
    const std::optional<QString> decoded = utf8(text.out);
    DocumentReading reading = withText(decoded.value_or(QString()).remove(QLatin1Char('\f')), QStringLiteral("pdf"));
    // The counts are set on a "no_text" refusal too. One page over the limit gives pages equal to
    // the limit and truncated true.
    reading.pages = readPages;
    reading.totalPages = totalPages;
    reading.truncated = totalPages > readPages;
    return reading;
}

// The text of an Office part: the runs of the given element, a line per paragraph (or row entry).
std::optional<QString> xmlText(const QByteArray &xml, const QString &textElement, const QStringList &lineElements)
{
    QXmlStreamReader reader(xml);
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        // The name is compared with its prefix, as written in the XML. readElementText moves on to
        // the matching end tag, so nested elements are not visited again by this loop.
        if (reader.isStartElement() && reader.qualifiedName() == textElement) {
            text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (reader.isEndElement() && lineElements.contains(reader.qualifiedName().toString())) {
            // Adds a break just after text, so empty paragraphs leave no blank lines: "A", an
            // empty paragraph and "B" give two lines.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
                text += QLatin1Char('\n');
        } else if (reader.isStartElement() && (reader.name() == QLatin1String("tab"))) {
            text += QLatin1Char('\t');
        }
    }
    // Malformed XML discards the text gathered so far, so a damaged part is not passed off as a
    // whole one.
    if (reader.hasError())
        return std::nullopt;
    return text;
}

struct OfficeType {
    QString kind;
    // Office files are all ZIP archives with the same first bytes; this entry is what tells the
    // three kinds apart.
    QString requiredPart;
    // The parts holding the text, as a pattern over the archive's entries; the number in them orders them.
    QRegularExpression parts;
    QString textElement;
    QStringList lineElements;
};

OfficeType officeType(const QString &mimeType)
{
    if (mimeType == kDocx)
        return {QStringLiteral("docx"), QStringLiteral("word/document.xml"), QRegularExpression(QStringLiteral("^word/document\\.xml$")),
                QStringLiteral("w:t"), {QStringLiteral("w:p"), QStringLiteral("w:br")}};
    if (mimeType == kPptx)
        return {QStringLiteral("pptx"), QStringLiteral("ppt/presentation.xml"), QRegularExpression(QStringLiteral("^ppt/slides/slide(\\d+)\\.xml$")),
                QStringLiteral("a:t"), {QStringLiteral("a:p")}};
    // Whatever is not Word or PowerPoint gets the Excel row, so callers must pass one of the three
    // types. Shared strings give a line per entry, and the sheets add the strings written directly
    // in their cells.
    return {QStringLiteral("xlsx"), QStringLiteral("xl/workbook.xml"),
            QRegularExpression(QStringLiteral("^xl/(sharedStrings|worksheets/sheet(\\d+))\\.xml$")), QStringLiteral("t"),
            {QStringLiteral("si"), QStringLiteral("c")}};
}

// Reads the last group that matched: slide12 gives 12 and sheet3 gives 3. For sharedStrings that
// group is not a number, so toInt() gives 0 and the part sorts before the sheets. Word's pattern
// has no group and gives 0 as well.
int partNumber(const QRegularExpression &pattern, const QString &entry)
{
    const QRegularExpressionMatch match = pattern.match(entry);
    return match.lastCapturedIndex() >= 1 ? match.captured(match.lastCapturedIndex()).toInt() : 0;
}

DocumentReading readOffice(const QByteArray &bytes, const QString &mimeType, const QString &workDir)
{
    if (!bytes.startsWith("PK\x03\x04"))
        return mismatch();
    WorkFile work(workDir, QStringLiteral(".zip"));
    if (!work.write(bytes))
        return refusal(500, QStringLiteral("work_file"), QStringLiteral("The file could not be stored for reading."));
    const ProgramOutput listing = runProgram(QStringLiteral("unzip"), {QStringLiteral("-Z1"), work.path()}, 1024 * 1024);
    if (!listing.ok)
        return corrupt();
    const QStringList entries = QString::fromUtf8(listing.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const OfficeType type = officeType(mimeType);
    // A Word file sent as a spreadsheet passes the signature check but has no xl/workbook.xml, so
    // it is refused here.
    if (!entries.contains(type.requiredPart))
        return mismatch();
    QStringList parts;
    for (const QString &entry : entries) {
        if (type.parts.match(entry).hasMatch())
            parts << entry;
    }
    // Compares numbers, since as text slide10 would come before slide2.
    std::stable_sort(parts.begin(), parts.end(), [&type](const QString &a, const QString &b) {
        return partNumber(type.parts, a) < partNumber(type.parts, b);
    });
    QStringList texts;
    // The parts share one budget: after 30 MiB have been unpacked, the next part may give 2 MiB at
    // most.
    qint64 read = 0;
    for (const QString &part : parts) {
        // unzip reads a wildcard in a member name; these names come from the archive's own listing and match
        // a fixed pattern of letters and digits, so they name exactly one entry.
        const ProgramOutput xml = runProgram(QStringLiteral("unzip"), {QStringLiteral("-p"), work.path(), part}, kMaxPartBytes - read);
        if (xml.tooLarge)
            return refusal(413, QStringLiteral("too_large"), QStringLiteral("The document unpacks too large."));
        if (!xml.ok)
            return corrupt();
        read += xml.out.size();
        const std::optional<QString> text = xmlText(xml.out, type.textElement, type.lineElements);
        if (!text)
            return corrupt();
        if (!text->trimmed().isEmpty())
            texts << text->trimmed();
    }
    // An archive without matching parts gives an empty string, which withText refuses.
    return withText(texts.join(QStringLiteral("\n\n")), type.kind);
}

} // namespace

DocumentReading readDocument(const QByteArray &bytes, const QString &mimeType, const QString &workDir)
{
    if (bytes.isEmpty())
        return corrupt();
    if (bytes.size() > kMaxDocumentBytes)
        return refusal(413, QStringLiteral("too_large"), QStringLiteral("The file is too large."));
    // mkpath also succeeds when the directory is already there.
    if (!QDir().mkpath(workDir))
        return refusal(500, QStringLiteral("work_file"), QStringLiteral("The file could not be stored for reading."));
    if (mimeType == kPdf)
        return readPdf(bytes, workDir);
    if (mimeType == kDocx || mimeType == kPptx || mimeType == kXlsx)
        return readOffice(bytes, mimeType, workDir);
    if (mimeType == QLatin1String("text/plain") || mimeType == QLatin1String("text/markdown") || mimeType == QLatin1String("text/csv")) {
        const std::optional<QString> text = utf8(bytes);
        // A NUL character is valid UTF-8 but points to binary data under a text type.
        if (!text || text->contains(QChar(0)))
            return mismatch();
        return withText(*text, QStringLiteral("text"));
    }
    return mismatch();
}

} // namespace corvella::backend
