// Record layout: header, binary library, class with members and types, 20 values, message end.
#include "persistence/nrbf_writer.h"

#include <string_view>
#include <unordered_map>

#include "persistence/nrbf_format.h"

namespace ulvo {
namespace {

// Written in both the header and the class record; the reader refuses a file where the two differ
// or where a string record takes this id.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t NO_HEADER_ID = -1;

class ByteSink {
public:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Record(NrbfRecordType type) { Byte(static_cast<uint8_t>(type)); }

    void Int32(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        // Lowest byte first, matching the reader: 300 goes out as 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
    }

    // The byte count as a 7-bit variable-length integer, then the UTF-8 bytes.
    void LengthPrefixedString(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            // The cast keeps the low eight bits and the set top bit announces another byte. 300 is
            // written as AC, then 300 >> 7 leaves 2, which ends the prefix as 02.
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        bytes_.append(text);
    }

    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

void WriteClassRecord(ByteSink& out, int32_t libraryId) {
    out.Record(NrbfRecordType::ClassWithMembersAndTypes);
    out.Int32(ROOT_ID);
    out.LengthPrefixedString(NRBF_PROFILE_CLASS_NAME);
    out.Int32(static_cast<int32_t>(NRBF_PROFILE_MEMBERS.size()));
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) out.LengthPrefixedString(member.name);
    // All names come first, then all type codes, then the integer codes; the reader expects three
    // separate runs, not one group per member.
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) out.Byte(static_cast<uint8_t>(member.Type()));
    // Additional type information exists only for the primitive members.
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        if (member.Type() == NrbfBinaryType::Primitive) out.Byte(NRBF_PRIMITIVE_INT32);
    }
    out.Int32(libraryId);
}

void WriteValues(ByteSink& out, const PlayerProfile& profile, const NrbfWriteOptions& options) {
    // The keys are views into the profile's own strings, which stay unchanged during the write.
    std::unordered_map<std::string_view, int32_t> written;
    // The nine text members use at most nine ids, 3 to 11 by default. Neither 0 nor ROOT_ID may
    // fall in that range, or the reader refuses the file.
    int32_t nextId = options.firstStringId;
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        if (member.integer) {
            out.Int32(profile.*member.integer);
            continue;
        }
        const std::string& text = profile.*member.text;
        if (text.empty() && !options.emptyStrings[NrbfMemberIndex(member)]) {
            out.Record(NrbfRecordType::ObjectNull);
        } else if (auto it = written.find(text); options.shareEqualStrings && it != written.end()) {
            out.Record(NrbfRecordType::MemberReference);
            out.Int32(it->second);
        } else {
            out.Record(NrbfRecordType::BinaryObjectString);
            out.Int32(nextId);
            out.LengthPrefixedString(text);
            // With sharing off, a repeated text leaves the first map entry in place, but nextId
            // still advances, so each string record has its own id.
            written.emplace(text, nextId++);
        }
    }
}

}  // namespace

std::string NrbfWriter::Write(const PlayerProfile& profile, const NrbfWriteOptions& options) {
    ByteSink out;
    out.Record(NrbfRecordType::SerializedStreamHeader);
    out.Int32(ROOT_ID);
    out.Int32(NO_HEADER_ID);
    out.Int32(NRBF_MAJOR_VERSION);
    out.Int32(NRBF_MINOR_VERSION);

    out.Record(NrbfRecordType::BinaryLibrary);
    out.Int32(options.libraryId);
    out.LengthPrefixedString(options.libraryName);

    // The class record must repeat the id of the library record just written, since the reader
    // compares them.
    WriteClassRecord(out, options.libraryId);
    WriteValues(out, profile, options);
    out.Record(NrbfRecordType::MessageEnd);
    return out.Take();
}

}  // namespace ulvo
