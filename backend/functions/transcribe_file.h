#pragma once

#include "core/registries.h"

#include <QTemporaryFile>

#include <memory>

namespace corvella::backend {

// "transcribe-file": audio in the request is transcribed at once and answered with the finished note and a
// completed job row; audio in storage becomes a job that runs on a worker while the reply goes out.
void transcribeFile(FunctionCall &call);

// The request's "audioBase64" written to a work file that is removed when the last holder lets go; none
// (and a 400 answered) when it is not non-empty Base64.
std::shared_ptr<QTemporaryFile> receivedAudio(FunctionCall &call);
// The same for audio under another key of the request.
std::shared_ptr<QTemporaryFile> receivedAudio(FunctionCall &call, const QString &key);

} // namespace corvella::backend
