// Fuzzes the reading of metadata objects: any bytes as the JSON text.
#include "store/meta.h"
#include "utils/json_read.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const Meta meta(jsonread::parse(text));

    const jsonread::Json &cities = jsonread::member(meta.data(), "cities");
    const qsizetype count = meta.cities().size();
    if (count != (cities.is_array() ? qsizetype(cities.size()) : 0))
        std::abort();
    (void)meta.premiseSlots();
    (void)meta.dirs();
    (void)meta.sub16();
    for (const Meta::Pada &pada : meta.padas())
        (void)pada.gates.size();
    return 0;
}
