// The reader: round trips of every write form, hand-built files it must accept, and a table of
// malformed files it must reject with a reason (never crashing, whatever the bytes).
#include "persistence/nrbf_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "persistence/nrbf_format.h"
#include "persistence/nrbf_writer.h"

namespace ulvo {
namespace {

// Drives NrbfReader::Read from two sides. Profiles serialized by NrbfWriter must come back equal
// under several id and sharing options, while FileBuilder assembles files one record at a time so
// that a test can bend a single field. Its Class and Values methods walk NRBF_PROFILE_MEMBERS in
// order, so the bent files follow the same layout table as the profile. Good and TextValue supply
// nearly valid inputs to the rejection table, and the last two tests cut or flip the writer's own
// output. A result carries either a profile or an error text, and the tests check both sides of
// that.
PlayerProfile FullProfile() {
    PlayerProfile p;
    p.heroSlash = INT32_MAX;
    p.heroCritical = INT32_MIN;
    p.heroLuck = -1;
    p.currentLevel = 3501;
    p.highestLevel = 3500;
    p.prestigePoints = "177493141422135053770000000000000000000000000000000000000000";
    p.prestigeTimes = 12;
    p.money = std::string(300, '9');
    p.diamond = "2147483647";
    p.heroCode = std::string(20000, 'Q') + "==";
    p.barrackCode = "YmFycmFjaw==";
    p.artifactCode = "YXJ0aWZhY3Q=";
    p.h_code = "aXYtaGVybw==";
    p.b_code = "aXYtaGVybw==";  // equal to h_code: shared when sharing is on
    p.a_code = "Épée ⚔ 勇者 🐉";
    p.superiorStrike = 5;
    p.bullsEye = 4;
    p.makeItRain = 3;
    p.warCry = 2;
    p.doppelganger = 1;
    return p;
}

TEST(NrbfReader, ReadsBackEveryWriteForm) {
    // With sharing off, h_code and b_code of FullProfile become two string records instead of a
    // record and a reference, and the profile read back must not differ.
    NrbfWriteOptions separate;
    separate.shareEqualStrings = false;
    NrbfWriteOptions oddIds;
    oddIds.libraryName = "Some.Other.Library, Version=9.9.9.9, Culture=neutral, PublicKeyToken=0123456789abcdef";
    oddIds.libraryId = 77;
    oddIds.firstStringId = 1000;
    // Object ids are signed and may be negative; the malformed cases below show that zero is the
    // value refused.
    NrbfWriteOptions negativeIds;
    negativeIds.libraryId = -5;
    negativeIds.firstStringId = -100;
    // These three amounts default to "0", "0" and "10", so clearing them checks that an empty
    // amount comes back empty and is not replaced by its default.
    PlayerProfile empty;
    empty.prestigePoints.clear();
    empty.money.clear();
    empty.diamond.clear();

    // Three profiles under four option sets give twelve round trips. ASSERT_TRUE has to precede
    // the dereference of result.profile, which holds nothing after a failed read.
    for (const PlayerProfile& profile : {PlayerProfile{}, FullProfile(), empty}) {
        for (const NrbfWriteOptions& options : {NrbfWriteOptions{}, separate, oddIds, negativeIds}) {
            const NrbfReadResult result = NrbfReader::Read(NrbfWriter::Write(profile, options));
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(*result.profile, profile);
            EXPECT_EQ(result.info.libraryName, options.libraryName);
        }
    }
}

// Counts the records behind the nine string members: "0" and "10" are the two string records, the
// second "0" is a reference to the first, and the six empty codes are nulls. Without sharing the
// reference turns into a third string record.
TEST(NrbfReader, FreshProfileSharesZeroAndCodesAreNull) {
    const NrbfReadResult shared = NrbfReader::Read(NrbfWriter::Write(PlayerProfile{}));
    ASSERT_TRUE(shared) << shared.error;
    EXPECT_EQ(shared.profile->money, "0");
    EXPECT_EQ(shared.profile->prestigePoints, "0");
    EXPECT_EQ(shared.profile->diamond, "10");
    EXPECT_EQ(shared.profile->heroCode, "");
    EXPECT_EQ(shared.info.stringRecords, 2);
    EXPECT_EQ(shared.info.memberReferences, 1);
    EXPECT_EQ(shared.info.nullRecords, 6);

    NrbfWriteOptions separate;
    separate.shareEqualStrings = false;
    const NrbfReadResult twice = NrbfReader::Read(NrbfWriter::Write(PlayerProfile{}, separate));
    ASSERT_TRUE(twice) << twice.error;
    EXPECT_EQ(twice.info.stringRecords, 3);
    EXPECT_EQ(twice.info.memberReferences, 0);
}

// Builds save files record by record, so tests can bend any part of the shape.
class FileBuilder {
public:
    // Everything else in the builder ends up here or appends to bytes directly. Returning *this
    // lets calls chain in file order.
    FileBuilder& Byte(uint8_t b) {
        bytes += static_cast<char>(b);
        return *this;
    }
    FileBuilder& Int32(int32_t v) {
        // Lowest byte first, so 50 becomes 32 00 00 00 in hex. The cast to unsigned makes the
        // shift of a negative value plain bit movement: -1 gives four ff bytes.
        for (int k = 0; k < 4; ++k) Byte(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    FileBuilder& Text(std::string_view text) {
        // A length takes one byte only up to 127, because the high bit announces a further length
        // byte. "Lib" is written as 03 and its three letters; a longer text would need a
        // multi-byte prefix that this method does not make.
        Byte(static_cast<uint8_t>(text.size()));  // short texts only
        bytes += text;
        return *this;
    }
    // Writes 17 bytes: record type 0, the root id, a header id of -1, then the major and minor
    // version. The default root of 1 must match the object id that Class writes.
    FileBuilder& Header(int32_t root = 1, int32_t major = 1) {
        return Byte(0).Int32(root).Int32(-1).Int32(major).Int32(0);
    }
    // The default id 2 is the one Class refers to by default, so changing either alone yields a
    // class of an unknown library.
    FileBuilder& Library(int32_t id = 2) { return Byte(12).Int32(id).Text("Lib"); }
    // Class record with members taken from the profile layout, each bent by the callbacks.
    FileBuilder& Class(std::string_view className = "PlayerProfile", int32_t count = 20, int32_t library = 2,
                       const std::function<std::string(size_t)>& name = {},
                       const std::function<uint8_t(size_t)>& type = {},
                       const std::function<uint8_t(size_t)>& primitive = {}) {
        // The count is written as given, even when it disagrees with the number of members that
        // follow.
        Byte(5).Int32(1).Text(className).Int32(count);
        // Keeps the loops inside the 20-entry layout table whatever count claims: 19 writes 19
        // members, INT32_MAX writes 20 and a negative count writes none.
        const size_t shown = std::min<size_t>(static_cast<size_t>(std::max(count, 0)), 20);
        // The format groups by kind, not by member: all names, then all binary types, then the
        // extra type information. Merging the loops would interleave them and break the record.
        for (size_t i = 0; i < shown; ++i) Text(name ? name(i) : std::string(NRBF_PROFILE_MEMBERS[i].name));
        for (size_t i = 0; i < shown; ++i) Byte(type ? type(i) : static_cast<uint8_t>(NRBF_PROFILE_MEMBERS[i].Type()));
        for (size_t i = 0; i < shown; ++i) {
            // String members have no extra type byte, so this pass adds 11 bytes for 20 members.
            // The primitive callback still receives the member's index in the full table, not its
            // place among the integers.
            if (NRBF_PROFILE_MEMBERS[i].integer) Byte(primitive ? primitive(i) : NRBF_PRIMITIVE_INT32);
        }
        return Int32(library);
    }
    // Values of a fresh profile, except the string members given by index.
    FileBuilder& Values(const std::function<bool(size_t, FileBuilder&)>& textMember = {}) {
        static const PlayerProfile fresh;
        // Ids 1 and 2 belong to the root and the library. A fresh profile therefore gives
        // prestigePoints id 3, money id 4 and diamond id 5, with no sharing of the equal "0"
        // texts.
        int32_t nextId = 3;
        for (size_t i = 0; i < 20; ++i) {
            const NrbfMember& member = NRBF_PROFILE_MEMBERS[i];
            if (member.integer) {
                Int32(fresh.*member.integer);
            } else if (!textMember || !textMember(i, *this)) {
                const std::string& text = fresh.*member.text;
                // Empty text goes out as a null record, which reads back as an empty string.
                if (text.empty()) Byte(10);
                else Byte(6).Int32(nextId++).Text(text);
            }
        }
        return *this;
    }
    FileBuilder& End() { return Byte(11); }

    // Being public, with no constructor declared, keeps the class an aggregate, so FileBuilder{b}
    // can continue from existing bytes.
    std::string bytes;
};

// Positions in NRBF_PROFILE_MEMBERS, as passed to the callbacks. They must move with the table if
// its order changes.
constexpr size_t PRESTIGE_POINTS = 5, MONEY = 7, DIAMOND = 8, HERO_CODE = 9;

// Both members point at id 50 before that record exists, so references can be resolved only once
// the records after the values are read. A trailing string record is accepted here because
// something refers to it; the rejection table holds the unreferenced counterpart.
TEST(NrbfReader, AcceptsAStringReferredToBeforeItAppears) {
    FileBuilder file;
    file.Header().Library().Class().Values([](size_t i, FileBuilder& out) {
        if (i == MONEY) out.Byte(9).Int32(50);  // defined after the root object
        if (i == HERO_CODE) out.Byte(9).Int32(50);
        return i == MONEY || i == HERO_CODE;
    });
    file.Byte(6).Int32(50).Text("1234").End();
    const NrbfReadResult result = NrbfReader::Read(file.bytes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.profile->money, "1234");
    EXPECT_EQ(result.profile->heroCode, "1234");
    EXPECT_EQ(result.profile->prestigePoints, "0");
}

// An empty string record and a null both give "", and emptyStrings is what separates them. A count
// of 1 shows that the five codes left as nulls are not marked.
TEST(NrbfReader, EmptyStringRecordReadsAsEmpty) {
    FileBuilder file;
    file.Header()
        .Library()
        .Class()
        .Values([](size_t i, FileBuilder& out) {
            if (i == HERO_CODE) out.Byte(6).Int32(90).Text("");
            return i == HERO_CODE;
        })
        .End();
    const NrbfReadResult result = NrbfReader::Read(file.bytes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.profile->heroCode, "");
    EXPECT_TRUE(result.info.emptyStrings[HERO_CODE]) << "told apart from a null, for the save tool";
    EXPECT_EQ(result.info.emptyStrings.count(), 1u);
}

// A damaged byte inside a value costs that value alone: the text reads as the bytes it holds (the
// profile check then refuses an amount that does not parse), names must still be UTF-8.
TEST(NrbfReader, AValueThatIsNotUtf8ReadsAsItsBytes) {
    // The samples are a lead byte without its continuation, an overlong encoding, and a stray
    // continuation byte between digits. The last literal is split because a hex escape would
    // otherwise take in the following 3.
    for (const char* bytes : {"\xc3\x28", "\xc0\xaf",
                              "1\xb2"
                              "3"}) {
        FileBuilder file;
        file.Header()
            .Library()
            .Class()
            .Values([&](size_t i, FileBuilder& out) {
                if (i == DIAMOND) out.Byte(6).Int32(90).Text(bytes);
                return i == DIAMOND;
            })
            .End();
        const NrbfReadResult result = NrbfReader::Read(file.bytes);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.profile->diamond, bytes);
    }
    FileBuilder name;
    // The file stops after the class record, so the expected message also shows that the name is
    // checked before any value is needed.
    name.Header().Library().Class("Player\xc3\x28rofile");
    EXPECT_NE(NrbfReader::Read(name.End().bytes).error.find("not valid UTF-8"), std::string::npos);
}

// One row of the rejection table. The bytes come from a function, so each file is built when its
// row runs, and what labels a failure.
struct BadFile {
    const char* what;
    std::function<std::string()> bytes;
    const char* reason;  // a part of the error text
};

// Smallest writer output used as a base: equal strings are shared, and the last byte is the
// message end, which several cases remove.
std::string Good() { return NrbfWriter::Write(PlayerProfile{}); }

// Produces a complete file that is valid apart from what write puts in place of one string member,
// so a rejection can be traced to that value.
std::string TextValue(size_t member, const std::function<void(FileBuilder&)>& write) {
    FileBuilder file;
    file.Header().Library().Class().Values([&](size_t i, FileBuilder& out) {
        if (i == member) write(out);
        return i == member;
    });
    return file.End().bytes;
}

TEST(NrbfReader, RejectsMalformedFilesWithAReason) {
    const std::vector<BadFile> cases = {
        {"zero-length file", [] { return std::string(); }, "file is empty"},
        {"truncated inside the class record", [] { return Good().substr(0, 120); }, "runs past the end of the file"},
        {"truncated inside the values", [] { return Good().substr(0, Good().size() - 30); }, "file ends inside"},
        {"message end missing",
         [] {
             std::string b = Good();
             b.pop_back();
             return b;
         },
         "file ends inside"},
        {"text instead of a save", [] { return std::string("{\"money\": \"0\"}"); }, "serialization header"},
        {"format version 2.0", [] { return FileBuilder().Header(1, 2).bytes; }, "format version 2.0"},
        {"root id 0", [] { return FileBuilder().Header(0).bytes; }, "root id is 0"},
        {"no library record",
         [] {
             // The class record stands where the library record is due, so the reader has to fail
             // on the record type before looking at the class.
             FileBuilder f;
             f.Header().Class();
             return f.bytes;
         },
         "binary library record"},
        {"library id 0",
         [] {
             FileBuilder f;
             f.Header().Library(0);
             return f.bytes;
         },
         "library id is 0"},
        {"foreign class",
         [] {
             FileBuilder f;
             f.Header().Library().Class("System.Collections.Hashtable");
             return f.bytes;
         },
         "class \"System.Collections.Hashtable\" is not PlayerProfile"},
        {"class record with id only",
         [] {
             // Record type 1 carries just an object id and the id of an earlier class, with no
             // layout to check against the profile.
             FileBuilder f;
             f.Header().Library().Byte(1).Int32(1).Int32(9);
             return f.bytes;
         },
         "expected the class record"},
        {"19 members",
         [] {
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", 19);
             return f.bytes;
         },
         "PlayerProfile has 19 members, expected 20"},
        {"huge member count",
         [] {
             // Only 20 members follow the huge count. Expecting the count message, not a read past
             // the end, requires the check to come before the names are read.
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", INT32_MAX);
             return f.bytes;
         },
         "expected 20"},
        {"renamed member",
         [] {
             // Everything but member 1 is taken from the table, and the names must match by
             // position as well as by spelling.
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", 20, 2, [](size_t i) {
                 return i == 1 ? std::string("heroCrit") : std::string(NRBF_PROFILE_MEMBERS[i].name);
             });
             return f.bytes;
         },
         "member \"heroCrit\" where heroCritical belongs"},
        {"money typed as object",
         [] {
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", 20, 2, {}, [](size_t i) {
                 return i == MONEY ? uint8_t{2} : static_cast<uint8_t>(NRBF_PROFILE_MEMBERS[i].Type());
             });
             return f.bytes;
         },
         "member money has the wrong binary type"},
        {"level typed as Int64",
         [] {
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", 20, 2, {}, {},
                                        [](size_t i) { return i == 3 ? uint8_t{9} : NRBF_PRIMITIVE_INT32; });
             return f.bytes;
         },
         "member currentLevel is not a 32-bit integer"},
        {"class of an unknown library",
         [] {
             // Library declares id 2 while the class record ends with 3.
             FileBuilder f;
             f.Header().Library().Class("PlayerProfile", 20, 3);
             return f.bytes;
         },
         "class refers to library 3"},
        {"reference to the root", [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(9).Int32(1); }); },
         "which is not a string"},
        {"reference to nothing", [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(9).Int32(44); }); },
         "which the file does not contain"},
        {"string id used twice",
         [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(6).Int32(3).Text("5"); }); }, "is not unique"},
        {"string id of the root",
         [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(6).Int32(1).Text("5"); }); },
         "the root object's id"},
        {"string id 0", [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(6).Int32(0).Text("5"); }); },
         "string record has id 0, which no object may have"},
        {"string longer than the file",
         [] { return TextValue(MONEY, [](FileBuilder& out) { out.Byte(6).Int32(9).Byte(0xff).Byte(0x7f); }); },
         "runs past the end"},
        {"length prefix over 2^31",
         [] {
             return TextValue(MONEY, [](FileBuilder& out) {
                 // Each length byte adds seven bits: four ff bytes fill 28 bits and 0f adds four
                 // more, giving 2^32 - 1, which does not fit a signed 32-bit length. The preceding
                 // case's ff 7f is a well-formed 16383 that is merely longer than the file.
                 out.Byte(6).Int32(9).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x0f);
             });
         },
         "is malformed"},
        {"null run record", [] { return TextValue(HERO_CODE, [](FileBuilder& out) { out.Byte(13).Byte(1); }); },
         "holds record type 13"},
        {"object where a string belongs",
         [] { return TextValue(PRESTIGE_POINTS, [](FileBuilder& out) { out.Byte(5); }); }, "holds record type 5"},
        {"bytes after the end", [] { return Good() + "x"; }, "1 bytes follow the message end"},
        {"unreferenced string after the values",
         [] {
             std::string b = Good();
             // The old message end must go first, or the added record would count as bytes after
             // the end and give a different error.
             b.pop_back();
             return FileBuilder{b}.Byte(6).Int32(60).Text("7").End().bytes;
         },
         "expected the message end"},
    };
    for (const BadFile& bad : cases) {
        // Both checks are EXPECT, so one failing row does not hide the rest.
        const NrbfReadResult result = NrbfReader::Read(bad.bytes());
        EXPECT_FALSE(result) << bad.what;
        EXPECT_NE(result.error.find(bad.reason), std::string::npos) << bad.what << ": " << result.error;
    }
}

TEST(NrbfReader, EveryTruncationIsRejected) {
    const std::string full = NrbfWriter::Write(FullProfile());
    // Steps byte by byte through the first 600 lengths, where the small fields sit close together,
    // then by 997 to get through the 20,002-character heroCode quickly. The full length is left
    // out, since that file is valid.
    for (size_t length = 0; length < full.size(); length += (length < 600 ? 1 : 997)) {
        const NrbfReadResult result = NrbfReader::Read(std::string_view(full).substr(0, length));
        ASSERT_FALSE(result) << length;
        ASSERT_FALSE(result.error.empty()) << length;
    }
}

// A flipped bit in a value, an id or the library name may still read as a profile; one in the
// class record must be rejected. Either way the reader returns normally.
TEST(NrbfReader, EveryBitFlipReadsSafely) {
    const std::string good = Good();
    // The explicit 19 is needed because the literal contains zero bytes, at which a plain
    // conversion would stop. It covers the type byte, a four-byte id, the length 13 and the 13
    // letters of the name.
    const size_t classStart = good.find(std::string_view("\x05\x01\x00\x00\x00\x0dPlayerProfile", 19));
    // Counted from the end: 44 bytes of integers, 7 for "0", 5 for the reference, 8 for "10", 6
    // nulls and 1 end byte make 71. A change to the defaults or the sharing moves this boundary.
    const size_t valuesStart = good.size() - 71;  // 11 integers, "0", a reference, "10", 6 nulls, end
    // Were the pattern not found, classStart would be the largest size_t and the stricter check in
    // the loop would silently never run.
    ASSERT_NE(classStart, std::string::npos);
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            const NrbfReadResult result = NrbfReader::Read(bad);
            // Exactly one of profile and error must be present: a profile with an error text fails
            // here, and so does a rejection without a reason.
            EXPECT_NE(result.profile.has_value(), !result.error.empty());
            // The range runs from the class record's type byte through its library id, which is
            // the last field before the values.
            if (i >= classStart && i < valuesStart) {
                EXPECT_FALSE(result) << "flip at " << i << " bit " << bit;
            }
        }
    }
}

}  // namespace
}  // namespace ulvo
