/*
 * Walks the bytes of a WAV or Ogg file and reports the first fault as text, or an empty string
 * when it finds none. check picks the container by its leading tags and hands over to checkWav or
 * checkOgg, which step from chunk to chunk or page to page and test each length before reading
 * what it covers. No audio is decoded; Ogg pages are held against their CRC instead, which crcOf
 * computes from tables built once.
 */
#include "platform/sound/SoundFile.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace platform {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// False when fewer than four bytes remain at the offset, so a probe near the end reads nothing
// outside the buffer.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

// The Ogg page checksum: CRC-32 with the polynomial 0x04C11DB7, no reflection, starting at 0.
// Four tables take four bytes a step (table k: a byte followed by k zero bytes), which keeps the
// check of the package's sounds at start-up short.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 4>;

const CrcTables& crcTables() {
    // The language runs this initialiser once, on the first call, even when several threads arrive
    // together.
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The byte starts in the top bits because this CRC takes the most significant bit
            // first. For byte 1, seven shifts bring the one to the top and the eighth pushes it
            // out, leaving 0x04C11DB7.
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[0][i] = r;
        }
        for (std::size_t k = 1; k < t.size(); ++k) {
            for (std::size_t i = 0; i < 256; ++i) {
                // One more zero byte after the input is one bytewise CRC step on the value from
                // the table before.
                const std::uint32_t before = t[k - 1][i];
                t[k][i] = (before << 8) ^ t[0][before >> 24];
            }
        }
        return t;
    }();
    return tables;
}

// Takes and returns the running value, so data may be fed in pieces: the result of one call is the
// start of the next.
std::uint32_t crcOf(const std::uint8_t* p, std::size_t n, std::uint32_t crc) {
    const auto& t = crcTables();
    for (; n >= 4; p += 4, n -= 4) {
        crc ^= static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
        // The first of the four bytes has three more behind it and so uses table 3; the last has
        // none and uses table 0.
        crc = t[3][crc >> 24] ^ t[2][(crc >> 16) & 0xFFu] ^ t[1][(crc >> 8) & 0xFFu] ^ t[0][crc & 0xFFu];
    }
    for (; n > 0; ++p, --n) {
        crc = (crc << 8) ^ t[0][((crc >> 24) ^ *p) & 0xFFu];
    }
    return crc;
}

std::string checkWav(const std::vector<std::uint8_t>& b) {
    // The RIFF size leaves out the tag and the size field itself, hence the 8: a 44-byte file
    // declares 36. check has already matched a tag ending at byte 12, so these four bytes exist.
    const std::size_t declared = static_cast<std::size_t>(le32(b.data() + 4)) + 8;
    if (declared > b.size()) {
        return "cut off: its header promises " + std::to_string(declared) + " bytes, the file has " +
               std::to_string(b.size());
    }
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= declared) {
        const std::size_t size = le32(b.data() + at + 4);
        if (at + 8 + size > declared) {
            return "cut off inside its \"" + std::string(reinterpret_cast<const char*>(b.data() + at), 4) +
                   "\" chunk";
        }
        if (tagAt(b, at, "fmt ")) {
            format = size >= 16;
        } else if (tagAt(b, at, "data")) {
            if (!format) {
                return "its samples come before any format";
            }
            // The first data chunk ends the walk, so the format chunk has to come before it.
            return size == 0 ? "it holds no samples" : "";
        }
        // Chunks start at even offsets, and the pad byte is not counted in the size: a 5-byte
        // chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1u);
    }
    return format ? "it holds no samples" : "it has no format";
}

std::string checkOgg(const std::vector<std::uint8_t>& b) {
    constexpr std::size_t HEADER = 27;
    // A page's checksum is taken with its own four bytes (at 22) as zeros.
    constexpr std::size_t CHECKSUM_AT = 22;
    constexpr std::uint8_t NO_CHECKSUM[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    int pages = 0;
    while (at < b.size()) {
        const std::string which = "page " + std::to_string(pages + 1);
        if (!tagAt(b, at, "OggS")) {
            return pages == 0 ? "not an Ogg stream" : "junk after " + std::to_string(pages) + " pages";
        }
        // The fixed header must be present before byte 26, the segment count, is read, and the
        // segment table before its entries are summed.
        if (at + HEADER > b.size()) {
            return "cut off in " + which;
        }
        const std::size_t segments = b[at + 26];
        if (at + HEADER + segments > b.size()) {
            return "cut off in " + which;
        }
        // Each table entry is a length of 0 to 255. Entries 255 and 10 make a body of 265 bytes
        // and a page of 27 + 2 + 265 = 294.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += b[at + HEADER + i];
        }
        const std::size_t length = HEADER + segments + body;
        if (at + length > b.size()) {
            return "cut off in " + which;
        }
        const std::uint8_t* page = b.data() + at;
        // The page is const, so the zeros are fed from a separate array between the 22 bytes ahead
        // of the checksum and the rest.
        std::uint32_t crc = crcOf(page, CHECKSUM_AT, 0);
        crc = crcOf(NO_CHECKSUM, sizeof NO_CHECKSUM, crc);
        crc = crcOf(page + CHECKSUM_AT + 4, length - CHECKSUM_AT - 4, crc);
        if (crc != le32(page + CHECKSUM_AT)) {
            return which + " is damaged (its checksum does not match)";
        }
        if (pages == 0) {
            const std::uint8_t* packet = b.data() + at + HEADER + segments;
            // A Vorbis stream opens with a packet of type 1 followed by its name; the length test
            // comes first to keep the comparison inside the page.
            if (body < 7 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
                return "not Vorbis audio";
            }
        }
        ++pages;
        // Bit 0x04 of the flags marks the last page of a stream. The file must end with it, so a
        // second stream chained behind counts as junk.
        const bool last = (b[at + 5] & 0x04u) != 0;
        at += length;
        if (last) {
            return at == b.size() ? "" : "junk after its last page";
        }
    }
    // Reached when the data ends exactly on a page boundary without that mark.
    return "cut off after " + std::to_string(pages) + " pages (the last page is missing)";
}

} // namespace

SoundFile::Check SoundFile::check(const std::vector<std::uint8_t>& bytes) {
    Check c;
    if (bytes.empty()) {
        c.fault = "an empty file";
    } else if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) {
        // The kind is set whatever the walk finds, so a damaged file still tells which container
        // it is.
        c.kind = Kind::Wav;
        c.fault = checkWav(bytes);
    } else if (tagAt(bytes, 0, "OggS")) {
        c.kind = Kind::Ogg;
        c.fault = checkOgg(bytes);
    } else {
        c.fault = "neither WAV nor Ogg data";
    }
    return c;
}

SoundFile::Kind SoundFile::kindOfName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // The dot stays in the extension, so "a.b.OGG" gives ".ogg"; a name without a dot gives an
    // empty one and ends as Unknown.
    std::string ext(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    if (ext == ".wav") {
        return Kind::Wav;
    }
    if (ext == ".ogg") {
        return Kind::Ogg;
    }
    return Kind::Unknown;
}

const char* SoundFile::nameOf(Kind kind) {
    switch (kind) {
    case Kind::Wav:
        return "WAV";
    case Kind::Ogg:
        return "Ogg";
    case Kind::Unknown:
        break;
    }
    return "unknown";
}

} // namespace platform
