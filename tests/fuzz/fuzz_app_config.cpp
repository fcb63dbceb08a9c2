// The remote configuration: a reply of any shape becomes a record of known keys, each value out of range or
// unreadable falling back to its default, and reading it never throws.

#include "core/services/app_config.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonObject reply = QJsonDocument::fromJson(fuzz::bytes(data, size)).object();
    AppConfig::fromMap(textMapOf(reply), reply);
    const int kbps = AppConfig::parseUploadAudioKbps(QString::fromUtf8(fuzz::bytes(data, size)));
    fuzz::require(kbps >= 32 && kbps <= 64 && kbps % 8 == 0, "an upload bit rate the encoder takes");
    return 0;
}
