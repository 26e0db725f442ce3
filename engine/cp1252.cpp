/*
 * Converts text between Windows-1252 bytes and UTF-8. Both directions share the High table for
 * 0x80 to 0x9F. Decoding never fails: each byte becomes one code point, written as one to three
 * UTF-8 bytes. Encoding reads each UTF-8 sequence strictly, maps its code point back to one byte
 * and stops at the first character it cannot store.
 */
#include "cp1252.h"

#include <cstdint>

namespace riredudod {

namespace {
// Code points of 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr char32_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Three bytes suffice because every code point passed in comes from one byte or from High, all
// below 0x10000.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool EncodeCp1252(char32_t cp, char& byte)
{
    // These ranges keep their value as the byte. A code point from 0x80 to 0x9F matches no High
    // entry, so it fails.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (High[i] != 0 && High[i] == cp) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}
} // namespace

std::string Cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            AppendUtf8(out, High[b - 0x80] ? High[b - 0x80] : char32_t(b)); // undefined bytes as C1 controls
        else
            AppendUtf8(out, b);
    }
    return out;
}

bool Utf8ToCp1252(const std::string& utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text, so a lone "\xC3" at the end fails.
        if (i + extra >= utf8.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            // "ü" as C3 BC: 0x03 shifted left six bits, ORed with 0x3C, gives 0xFC, stored as that
            // byte.
            cp = (cp << 6) | (c & 0x3F);
        }
        // An overlong form ("\xC1\x81" for "A") is not UTF-8; taking it would let a byte
        // through under a disguise.
        static constexpr char32_t Shortest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < Shortest[extra])
            return false;
        char byte = 0;
        if (!EncodeCp1252(cp, byte))
            return false;
        out.push_back(byte);
        i += extra + 1;
    }
    return true;
}

} // namespace riredudod
