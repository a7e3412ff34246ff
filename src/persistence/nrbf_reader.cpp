// Sections: byte cursor (bounds, integers, length-prefixed UTF-8 strings), records before the
// values (header, library, class), member values, records after the values, the entry point.
#include "persistence/nrbf_reader.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/nrbf_format.h"
#include "platform/core/quoted.h"

namespace ulvo {
namespace {

// Thrown by Cursor::Fail and by ReadHeader, and caught in NrbfReader::Read, which turns the
// message into the result's error. The functions between them therefore need no error returns.
struct ReadError {
    std::string message;
};

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // extra is the number of continuation bytes that the lead byte announces, and point
        // gathers the code point's bits. For 0xC3 0xA9, extra is 1 and point starts at 3, then
        // becomes (3 << 6) | 0x29 = 0xE9.
        size_t extra = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07;
        } else {
            // Reached by a continuation byte with no lead byte before it, and by 0xF8 and above.
            return false;
        }
        // The bytes left include the lead byte, so a count equal to extra is already one too few.
        // The loop below indexes up to i + extra and relies on this check.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by extra: the lowest code point that needs that many continuation bytes. 0xC0
        // 0x80 decodes to 0, which is below 0x80, so it is refused as overlong.
        static constexpr uint32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
        if (point < SMALLEST[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// ---- Byte cursor -------------------------------------------------------------------------------

class Cursor {
public:
    // Keeps a view, not a copy, and String returns views into the same buffer, so the bytes must
    // outlive the cursor and every text taken from it.
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    size_t Offset() const { return offset_; }
    // Cannot wrap below zero, since offset_ advances only after the bytes it passes have been
    // checked.
    size_t Left() const { return bytes_.size() - offset_; }

    // The position is a parameter because the cursor has often moved past the faulty field by the
    // time its value is judged; callers save Offset() before reading.
    [[noreturn]] void Fail(size_t at, const std::string& what) const {
        throw ReadError{"at byte " + std::to_string(at) + ": " + what};
    }

    uint8_t Byte(std::string_view what) {
        Need(1, what);
        return static_cast<uint8_t>(bytes_[offset_++]);
    }

    int32_t Int32(std::string_view what) {
        Need(4, what);
        uint32_t bits = 0;
        // Little-endian: starting from the highest byte, each pass shifts the earlier ones up. The
        // bytes 01 02 00 00 give 0x201 = 513. The shifting is done unsigned so that a set top bit
        // does not overflow a signed value.
        for (int k = 3; k >= 0; --k) bits = (bits << 8) | static_cast<uint8_t>(bytes_[offset_ + k]);
        offset_ += 4;
        return static_cast<int32_t>(bits);
    }

    // A 7-bit variable-length byte count (at most 5 bytes, at most 2^31 - 1), then UTF-8 bytes;
    // with anyBytes, bytes that are not UTF-8 are taken as they are.
    std::string_view String(std::string_view what, bool anyBytes = false) {
        const size_t start = offset_;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = Byte(what);
            // The fifth byte supplies bits 28 and up, and a length below 2^31 has room for only
            // three of them. The mask refuses higher bits and also a further continuation flag,
            // which is what bounds this loop to five bytes.
            if (i == 4 && (b & 0xF8) != 0) Fail(start, "length prefix of " + std::string(what) + " is malformed");
            // Low seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Compared with the bytes left rather than added to the offset, so a huge length cannot
        // overflow. Without it, substr would silently return a shorter text and offset_ would pass
        // the end.
        if (length > Left()) {
            Fail(start, std::string(what) + " of " + std::to_string(length) + " bytes runs past the end of the file (" +
                            std::to_string(Left()) + " left)");
        }
        const std::string_view text = bytes_.substr(offset_, length);
        if (!anyBytes && !IsValidUtf8(text)) Fail(offset_, std::string(what) + " is not valid UTF-8");
        offset_ += length;
        return text;
    }

    // Reads a record type byte and insists on one type.
    void Expect(NrbfRecordType type, std::string_view what) {
        const size_t at = offset_;
        const uint8_t found = Byte(what);
        if (found != static_cast<uint8_t>(type)) {
            Fail(at, "expected " + std::string(what) + " (record type " + std::to_string(static_cast<int>(type)) +
                         "), found record type " + std::to_string(found));
        }
    }

private:
    // Must run before bytes_ is indexed. On failure the offset has not moved, so the message names
    // the start of the field that is cut short.
    void Need(size_t count, std::string_view what) const {
        if (Left() < count) Fail(offset_, "file ends inside " + std::string(what));
    }

    std::string_view bytes_;
    size_t offset_ = 0;
};

// ---- Records before the values -----------------------------------------------------------------

int32_t ReadHeader(Cursor& in) {
    // Tested first so that an empty file gets its own message instead of one about a header cut
    // short.
    if (in.Left() == 0) throw ReadError{"file is empty"};
    in.Expect(NrbfRecordType::SerializedStreamHeader, "the serialization header");
    const size_t at = in.Offset();
    const int32_t rootId = in.Int32("the header");
    if (rootId == 0) in.Fail(at, "root id is 0");
    in.Int32("the header");  // the header id matters only to graphs with headers
    const size_t versionAt = in.Offset();
    const int32_t major = in.Int32("the header");
    const int32_t minor = in.Int32("the header");
    if (major != NRBF_MAJOR_VERSION || minor != NRBF_MINOR_VERSION) {
        in.Fail(versionAt, "format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
    }
    // ReadClass requires the root object to carry this id, and the string readers refuse it for
    // strings.
    return rootId;
}

int32_t ReadLibrary(Cursor& in, NrbfReadInfo& info) {
    in.Expect(NrbfRecordType::BinaryLibrary, "the binary library record");
    const size_t at = in.Offset();
    const int32_t libraryId = in.Int32("the library record");
    if (libraryId == 0) in.Fail(at, "library id is 0");
    // Copied into an owned string, because the info is returned to the caller and may outlive the
    // input bytes.
    info.libraryName = std::string(in.String("the library name"));
    return libraryId;
}

// Checks the class record field by field in file order: id, name, member count, names, types,
// library. It stores nothing; passing it is what lets ReadValues read the values by position
// alone.
void ReadClass(Cursor& in, int32_t rootId, int32_t libraryId) {
    in.Expect(NrbfRecordType::ClassWithMembersAndTypes, "the class record of the root object");
    size_t at = in.Offset();
    const int32_t objectId = in.Int32("the class record");
    if (objectId != rootId) {
        in.Fail(at,
                "root object has id " + std::to_string(objectId) + " but the header names " + std::to_string(rootId));
    }
    at = in.Offset();
    const std::string_view className = in.String("the class name");
    if (className != NRBF_PROFILE_CLASS_NAME) in.Fail(at, "class " + Quoted(className) + " is not PlayerProfile");
    at = in.Offset();
    const int32_t count = in.Int32("the class record");
    // The loops below run over the fixed table, not over the file's count, so the two must be
    // equal or the reading would go out of step.
    if (count != static_cast<int32_t>(NRBF_PROFILE_MEMBERS.size())) {
        in.Fail(at, "PlayerProfile has " + std::to_string(count) + " members, expected 20");
    }
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        at = in.Offset();
        const std::string_view name = in.String("a member name");
        if (name != member.name)
            in.Fail(at, "member " + Quoted(name) + " where " + std::string(member.name) + " belongs");
    }
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        at = in.Offset();
        if (in.Byte("the member types") != static_cast<uint8_t>(member.Type())) {
            in.Fail(at, "member " + std::string(member.name) + " has the wrong binary type");
        }
    }
    // The type table has two parts: one byte for each member, then one further byte for each
    // primitive member. Here that is 20 bytes followed by 11, since the 9 string members add
    // nothing to the second part.
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        if (member.Type() != NrbfBinaryType::Primitive) continue;
        at = in.Offset();
        if (in.Byte("the member types") != NRBF_PRIMITIVE_INT32) {
            in.Fail(at, "member " + std::string(member.name) + " is not a 32-bit integer");
        }
    }
    at = in.Offset();
    const int32_t classLibrary = in.Int32("the class record");
    if (classLibrary != libraryId) {
        in.Fail(at, "class refers to library " + std::to_string(classLibrary) + ", the file defines " +
                        std::to_string(libraryId));
    }
}

// ---- Member values -----------------------------------------------------------------------------

// String objects by id, and members whose reference points at a string not read yet.
struct StringTable {
    // The texts are views into the input bytes, so the table may be used only while those bytes
    // live.
    std::unordered_map<int32_t, std::string_view> byId;
    // The pointers go to entries of the constant member table, which do not move. One id may be
    // listed several times, once for each member waiting for it.
    std::vector<std::pair<const NrbfMember*, int32_t>> pending;
};

// Reads what follows the type byte, which the caller has already consumed. Both inline strings and
// those after the values come through here, so ids are unique across the whole file.
void ReadStringRecordBody(Cursor& in, int32_t rootId, StringTable& strings, int32_t& id, std::string_view& text) {
    const size_t at = in.Offset();
    id = in.Int32("a string record");
    if (id == 0) in.Fail(at, "string record has id 0, which no object may have");
    if (id == rootId) in.Fail(at, "string record has id " + std::to_string(id) + ", the root object's id");
    // Checked before storing, because emplace would keep the earlier text and leave references to
    // this id ambiguous.
    if (strings.byId.count(id)) in.Fail(at, "string record id " + std::to_string(id) + " is not unique");
    // A damaged byte inside a value costs that value, not the file: the profile check refuses
    // an amount that does not parse, and a roster code that is not Base64 does not decode.
    text = in.String("a string", true);
    strings.byId.emplace(id, text);
}

void ReadTextValue(Cursor& in, const NrbfMember& member, int32_t rootId, PlayerProfile& profile, StringTable& strings,
                   NrbfReadInfo& info) {
    const size_t at = in.Offset();
    const uint8_t type = in.Byte("the member values");
    std::string& field = profile.*member.text;
    if (type == static_cast<uint8_t>(NrbfRecordType::BinaryObjectString)) {
        int32_t id = 0;
        std::string_view text;
        ReadStringRecordBody(in, rootId, strings, id, text);
        field.assign(text);
        info.emptyStrings[NrbfMemberIndex(member)] = text.empty();
        ++info.stringRecords;
    } else if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) {
        // Gives the same empty field as an empty string record, but leaves the member's
        // emptyStrings bit clear, which is how the two can be told apart later.
        field.clear();
        ++info.nullRecords;
    } else if (type == static_cast<uint8_t>(NrbfRecordType::MemberReference)) {
        const size_t refAt = in.Offset();
        const int32_t id = in.Int32("a member reference");
        ++info.memberReferences;
        // A reference back to a string already read is settled at once and the text copied, so
        // members that share a string still own separate texts.
        if (auto it = strings.byId.find(id); it != strings.byId.end()) {
            field.assign(it->second);
            // Neither id can belong to a string record, so waiting for one would be useless;
            // failing here names the reference itself rather than the end of the file.
            info.emptyStrings[NrbfMemberIndex(member)] = it->second.empty();
        } else if (id == 0 || id == rootId) {
            in.Fail(refAt, "member " + std::string(member.name) + " refers to object " + std::to_string(id) +
                               ", which is not a string");
        } else {
            // The string may still follow the values. If money refers to id 7 before record 7
            // appears, the pair (money, 7) waits here until ReadTail meets that record and fills
            // the field.
            strings.pending.emplace_back(&member, id);
        }
    } else {
        in.Fail(at, "member " + std::string(member.name) + " holds record type " + std::to_string(type) +
                        ", expected a string, a null or a reference");
    }
}

void ReadValues(Cursor& in, int32_t rootId, PlayerProfile& profile, StringTable& strings, NrbfReadInfo& info) {
    // Values carry no names, so the table's order alone decides which field receives them.
    // Integers are four bare bytes, while texts start with a record type byte.
    for (const NrbfMember& member : NRBF_PROFILE_MEMBERS) {
        if (member.integer) {
            profile.*member.integer = in.Int32("the member values");
        } else {
            ReadTextValue(in, member, rootId, profile, strings, info);
        }
    }
}

// ---- Records after the values ------------------------------------------------------------------

// Strings referred to before they appear follow the root object; then the message ends.
void ReadTail(Cursor& in, int32_t rootId, PlayerProfile& profile, StringTable& strings, NrbfReadInfo& info) {
    for (;;) {
        const size_t at = in.Offset();
        const uint8_t type = in.Byte("the records after the values");
        if (type == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
        // A string record is accepted only while some member still waits for one. As each accepted
        // record must also settle at least one wait, the number of records here cannot exceed the
        // number of waiting members.
        if (type != static_cast<uint8_t>(NrbfRecordType::BinaryObjectString) || strings.pending.empty()) {
            in.Fail(at, "expected the message end (record type 11), found record type " + std::to_string(type));
        }
        int32_t id = 0;
        std::string_view text;
        ReadStringRecordBody(in, rootId, strings, id, text);
        ++info.stringRecords;
        bool used = false;
        // Runs through the whole list, since several members may refer to one string. erase
        // returns the following entry, so the iterator is advanced by hand only when nothing was
        // removed.
        for (auto it = strings.pending.begin(); it != strings.pending.end();) {
            if (it->second != id) {
                ++it;
                continue;
            }
            (profile.*(it->first->text)).assign(text);
            info.emptyStrings[NrbfMemberIndex(*it->first)] = text.empty();
            it = strings.pending.erase(it);
            used = true;
        }
        if (!used) in.Fail(at, "string record " + std::to_string(id) + " is not referred to by any member");
    }
    // The message has ended with references unsettled; only the first is reported, in member
    // order.
    if (!strings.pending.empty()) {
        const auto& [member, id] = strings.pending.front();
        in.Fail(in.Offset(), "member " + std::string(member->name) + " refers to object " + std::to_string(id) +
                                 ", which the file does not contain");
    }
    if (in.Left() != 0) in.Fail(in.Offset(), std::to_string(in.Left()) + " bytes follow the message end");
}

}  // namespace

// Runs the stages in file order, as each depends on what the earlier ones consumed and returned.
// The profile is built in a local and moved into the result only after the tail has passed, so a
// failure never hands out a half-filled profile. The info is written directly and keeps what was
// gathered up to the failure.
NrbfReadResult NrbfReader::Read(std::string_view bytes) {
    NrbfReadResult result;
    Cursor in(bytes);
    try {
        const int32_t rootId = ReadHeader(in);
        const int32_t libraryId = ReadLibrary(in, result.info);
        ReadClass(in, rootId, libraryId);
        PlayerProfile profile;
        StringTable strings;
        ReadValues(in, rootId, profile, strings, result.info);
        ReadTail(in, rootId, profile, strings, result.info);
        result.profile = std::move(profile);
    } catch (const ReadError& error) {
        result.error = error.message;
    }
    return result;
}

}  // namespace ulvo
