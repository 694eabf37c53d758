/*
 * Puts texts into a finished PNG and reads them back, working on the file's bytes without decoding
 * the picture. Insert builds uncompressed iTXt chunks and places them straight after the header
 * chunk; Find walks the chunks from the front, checking lengths and checksums, until it meets the
 * keyword. Both start with IsPng, which makes the fixed header offsets valid. Find also reads
 * compressed texts, with a limit on their unpacked size, and reports damage as a result with a
 * reason.
 */
#include "engine/PngText.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then IHDR: length, type, 13 bytes of header, checksum.
constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
// The PNG standard keeps chunk lengths within 31 bits.
constexpr size_t kMaxChunkLength = 0x7FFFFFFFu;

// PNG numbers have their highest byte first: 0, 0, 0, 13 reads as 13. Widening before the shift
// keeps a high first byte out of the sign bit of an int.
uint32_t U32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

uint32_t Crc(const uint8_t* data, size_t length) {
    uLong crc = crc32(0, nullptr, 0);
    // crc32 takes at most a uInt at a time.
    while (length > 0) {
        const uInt part = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
        crc = crc32(crc, data, part);
        data += part;
        length -= part;
    }
    return static_cast<uint32_t>(crc);
}

// Gathers the code point from the lead byte and its followers: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
// C0 80 gives 0, which one byte could hold, and is refused as overlong. An empty text is valid.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// At most limit + 1 bytes, so that a text past the limit is seen without
// inflating all of it.
bool Inflate(const uint8_t* data, size_t length, size_t limit, std::string& out) {
    // out must come in empty, since its size is what is measured against the limit. Input that
    // stops early cannot loop for ever: a call that makes no progress returns Z_BUF_ERROR, which
    // ends the loop and gives false.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(std::min<size_t>(length, 0xFFFFFFFFu));
    std::vector<uint8_t> buffer(std::min<size_t>(limit + 1, 1u << 20));
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= limit) {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(std::min(buffer.size(), limit + 1 - out.size()));
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer.data()), z.next_out - buffer.data());
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

PngText::Result Damaged(std::string reason) {
    PngText::Result r;
    r.status = PngText::Status::Damaged;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

bool PngText::IsPng(std::span<const uint8_t> bytes) {
    // The size test comes first because the later ones read up to byte 15.
    return bytes.size() >= kAfterHeader && std::memcmp(bytes.data(), kSignature, 8) == 0 &&
           std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 && U32(bytes.data() + 8) == 13;
}

bool PngText::ValidKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ')
        return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        const auto c = static_cast<unsigned char>(keyword[i]);
        if (!((c >= 32 && c <= 126) || c >= 161)) return false;
        // Reading keyword[i + 1] stays in range because a keyword ending in a space was refused
        // above.
        if (c == ' ' && keyword[i + 1] == ' ') return false;
    }
    return true;
}

// The chunks are built apart, so a refused entry leaves png unchanged. New texts go ahead of those
// already there, and Find takes the first match, so a repeated keyword yields the newest text. The
// text is not checked here, but Find accepts UTF-8 only, so callers must pass that.
bool PngText::Insert(std::vector<uint8_t>& png, std::span<const PngTextEntry> entries) {
    if (!IsPng(png)) return false;
    std::vector<uint8_t> chunks;
    for (const PngTextEntry& e : entries) {
        // ValidKeyword has to run first: it caps the keyword at 79 bytes, which keeps the
        // subtraction from wrapping.
        if (!ValidKeyword(e.keyword) || e.text.size() > kMaxChunkLength - e.keyword.size() - 5) return false;
        // Keyword, its end, not compressed, method 0, no language tag, no translated keyword, the text.
        std::vector<uint8_t> data(e.keyword.begin(), e.keyword.end());
        data.insert(data.end(), {0, 0, 0, 0, 0});
        data.insert(data.end(), e.text.begin(), e.text.end());
        PutU32(chunks, static_cast<uint32_t>(data.size()));
        const size_t typeAt = chunks.size();
        chunks.insert(chunks.end(), {'i', 'T', 'X', 't'});
        chunks.insert(chunks.end(), data.begin(), data.end());
        // The checksum covers type and data but not the length. Keyword "Title" with text "Hi" has
        // length 5 + 5 + 2 = 12 and takes 24 bytes in all.
        PutU32(chunks, Crc(chunks.data() + typeAt, chunks.size() - typeAt));
    }
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(kAfterHeader), chunks.begin(), chunks.end());
    return true;
}

// Chunks are checked only as far as the walk goes, so damage behind the matching text or behind
// IEND goes unnoticed.
PngText::Result PngText::Find(std::span<const uint8_t> png, std::string_view keyword, size_t limit) {
    if (!IsPng(png)) return Damaged("it is not a PNG picture");
    size_t at = 8;
    while (at < png.size()) {
        if (png.size() - at < 12) return Damaged("a chunk is cut short at byte " + std::to_string(at));
        const size_t length = U32(png.data() + at);
        // The 12 bytes for length, type and checksum are known to be there, so the subtraction
        // cannot wrap.
        if (length > kMaxChunkLength || length > png.size() - at - 12)
            return Damaged("a chunk runs past the end at byte " + std::to_string(at));
        const uint8_t* type = png.data() + at + 4;
        const uint8_t* data = type + 4;
        if (Crc(type, length + 4) != U32(data + length))
            return Damaged("the checksum of the chunk at byte " + std::to_string(at) + " does not match");
        // Moving on before the type is examined lets each continue below go straight to the next
        // chunk; type and data still point into this one. The header's 13 bytes take at from 8 to
        // 33.
        at += length + 12;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "iTXt", 4) != 0) continue;

        const auto* begin = reinterpret_cast<const char*>(data);
        const std::string_view chunk(begin, length);
        const size_t keyEnd = chunk.find('\0');
        if (keyEnd == std::string_view::npos || chunk.substr(0, keyEnd) != keyword) continue;
        // After the keyword: compression flag, method, language tag, translated keyword, text.
        if (chunk.size() < keyEnd + 3) return Damaged("its text chunk is cut short");
        const auto flag = static_cast<uint8_t>(chunk[keyEnd + 1]);
        const auto method = static_cast<uint8_t>(chunk[keyEnd + 2]);
        const size_t languageEnd = chunk.find('\0', keyEnd + 3);
        // A missing language end is passed on as npos; adding 1 to it would wrap to 0 and find the
        // keyword's own end instead.
        const size_t translatedEnd =
            languageEnd == std::string_view::npos ? languageEnd : chunk.find('\0', languageEnd + 1);
        if (translatedEnd == std::string_view::npos || flag > 1 || method != 0)
            return Damaged("its text chunk is not laid out as one");
        const std::string_view body = chunk.substr(translatedEnd + 1);
        Result r;
        if (flag == 1) {
            // Inflate may stop one byte past the limit, so the size of the text tells an overlong
            // text from a broken one.
            if (!Inflate(reinterpret_cast<const uint8_t*>(body.data()), body.size(), limit, r.text))
                return Damaged(r.text.size() > limit
                                   ? "its text is longer than " + std::to_string(limit) + " bytes"
                                   : "its compressed text does not inflate");
        } else {
            r.text.assign(body);
        }
        if (r.text.size() > limit)
            return Damaged("its text is longer than " + std::to_string(limit) + " bytes");
        if (!ValidUtf8(r.text)) return Damaged("its text is not UTF-8");
        r.status = Status::Found;
        return r;
    }
    // Status keeps its default here; only the reason is filled in.
    Result none;
    none.reason = "it holds no \"" + std::string(keyword) + "\" text";
    return none;
}

}  // namespace engine
