#include "features/imports/document/document_file.h"

#include "features/imports/document/document_rules.h"

#include <QFile>

namespace corvella {

DocumentFileRead readDocumentFile(const QString &path)
{
    DocumentFileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    if (file.size() > kMaxDocumentBytes) {
        result.outcome = DocumentFileRead::Outcome::tooLarge;
        return result;
    }
    // One more byte than the limit tells a file that grew since it was measured.
    const QByteArray bytes = file.read(kMaxDocumentBytes + 1);
    if (bytes.size() > kMaxDocumentBytes) {
        result.outcome = DocumentFileRead::Outcome::tooLarge;
        return result;
    }
    if (file.error() != QFileDevice::NoError)
        return result;
    result.outcome = DocumentFileRead::Outcome::read;
    result.base64 = QString::fromLatin1(bytes.toBase64());
    return result;
}

} // namespace corvella
