// libFuzzer target: the save-file reader must return normally, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ulvo::NrbfReadResult result =
        ulvo::NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    // A profile and a reason never come together, and what reads back writes and reads back the same.
    if (result.profile.has_value() == !result.error.empty()) __builtin_trap();
    // Empty string records stay empty strings and nulls stay nulls.
    if (result.profile) {
        ulvo::NrbfWriteOptions options;
        options.emptyStrings = result.info.emptyStrings;
        const ulvo::NrbfReadResult again = ulvo::NrbfReader::Read(ulvo::NrbfWriter::Write(*result.profile, options));
        if (!again.profile || !(*again.profile == *result.profile)) __builtin_trap();
        if (again.info.emptyStrings != result.info.emptyStrings) __builtin_trap();
    }
    return 0;
}
