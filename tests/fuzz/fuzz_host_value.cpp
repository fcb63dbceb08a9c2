// A host channel's message: bytes of any shape either decode to one value of the channel's set or are refused
// with HostValueDecodeError, never anything else; a value that decodes encodes to bytes that decode to it again.

#include "fuzz_support.h"
#include "host_channels/host_value_codec.h"

using namespace corvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVariant value;
    try {
        value = HostValueCodec::decode(fuzz::bytes(data, size));
    } catch (const HostValueDecodeError &) {
        return 0;
    }
    const QVariant again = HostValueCodec::decode(HostValueCodec::encode(value));
    // NaN is the one value unequal to itself; compare the bytes then.
    fuzz::require(again == value || HostValueCodec::encode(again) == HostValueCodec::encode(value),
                  "a decoded value crosses again unchanged");
    return 0;
}
