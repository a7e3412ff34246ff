/*
 * Counts, appends and erases whole UTF-8 characters by telling continuation bytes (10xxxxxx) from
 * the bytes that start a character.
 */
#include "platform/ui/utf8_text.h"

namespace ulvo {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

size_t Utf8Text::Length(std::string_view text) {
    size_t count = 0;
    for (const char c : text) count += IsContinuation(c) ? 0 : 1;
    return count;
}

void Utf8Text::AppendWithin(std::string& text, std::string_view more, int limit) {
    if (limit <= 0) {
        text += more;
        return;
    }
    // Compares before subtracting, because the unsigned difference would wrap around for text
    // already over the limit.
    size_t room = Length(text) < static_cast<size_t>(limit) ? static_cast<size_t>(limit) - Length(text) : 0;
    size_t end = 0;
    // Take characters while there is room: a character is its lead byte and its continuations.
    while (end < more.size() && room > 0) {
        ++end;
        while (end < more.size() && IsContinuation(more[end])) ++end;
        --room;
    }
    text += more.substr(0, end);
}

void Utf8Text::EraseLastCharacter(std::string& text) {
    size_t length = 0;
    // Steps back over continuation bytes to the lead byte: "é" takes two bytes, and both go.
    while (length < text.size()) {
        ++length;
        if (!IsContinuation(text[text.size() - length])) break;
    }
    text.resize(text.size() - length);
}

}  // namespace ulvo
