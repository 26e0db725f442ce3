/*
 * Reads and writes the scrambled data format. Integers are little-endian int32, and a string is a
 * length followed by one int32 per character, offset by ScrambleOffset. ByteReader walks bytes
 * held in memory and checks every length against what is left. ReadWholeFile loads a file's bytes
 * for it.
 */
#include "scrambledstring.h"

#include "constants.h"
#include "fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace riredudod {

void AppendInt32(std::string& out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    // The low byte comes first.
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>((u >> 8) & 0xFF));
    out.push_back(static_cast<char>((u >> 16) & 0xFF));
    out.push_back(static_cast<char>((u >> 24) & 0xFF));
}

void AppendScrambledString(std::string& out, const std::string& text)
{
    out.reserve(out.size() + 4 + 4 * text.size());
    AppendInt32(out, static_cast<int32_t>(text.size()));
    for (const char c : text)
        AppendInt32(out, static_cast<int32_t>(static_cast<signed char>(c)) + ScrambleOffset);
}

bool ByteReader::ReadInt32(int32_t& value)
{
    if (Remaining() < 4) {
        value = 0;
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    // Assembled as unsigned, so no shift touches a signed value.
    value = static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16)
                                 | (uint32_t(p[3]) << 24));
    pos_ += 4;
    return true;
}

namespace {

// Keeps the low byte of each of count little-endian 32-bit values, minus the offset's low byte.
void DecodeValues(const unsigned char* values, std::size_t count, char* out)
{
    // Subtracting the offset's low byte modulo 256 undoes the addition made when writing.
    const auto offsetLow = static_cast<unsigned char>(ScrambleOffset & 0xFF);
    std::size_t i = 0;
#if defined(__SSE2__)
    // Catalogues are read at start-up: sixteen characters per round keeps that quick.
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i offset = _mm_set1_epi8(static_cast<char>(offsetLow));
    for (; i + 16 <= count; i += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(values + 4 * i);
        const __m128i a = _mm_and_si128(_mm_loadu_si128(in), lowByte);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(in + 1), lowByte);
        const __m128i c = _mm_and_si128(_mm_loadu_si128(in + 2), lowByte);
        const __m128i d = _mm_and_si128(_mm_loadu_si128(in + 3), lowByte);
        // Values of 0..255 pass both saturating packs unchanged.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        // The byte-wise subtraction wraps modulo 256, like the scalar loop below.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(bytes, offset));
    }
#endif
    // Handles the tail of fewer than sixteen characters, or every character when SSE2 is absent.
    for (; i < count; ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(values[4 * i] - offsetLow));
}

} // namespace

bool ByteReader::ReadScrambledString(std::string& text)
{
    text.clear();
    int32_t length = 0;
    // Dividing Remaining() by 4 avoids overflow in 4 * length. On damage, the reader jumps to the
    // end, so every later read fails too.
    if (!ReadInt32(length) || length < 0 || static_cast<std::size_t>(length) > Remaining() / 4) {
        pos_ = size_;
        return false;
    }
    // Capped at the size of the stack buffer.
    const std::size_t kept = length > MaxStringLength ? MaxStringLength : static_cast<std::size_t>(length);
    char buffer[MaxStringLength];
    DecodeValues(reinterpret_cast<const unsigned char*>(data_ + pos_), kept, buffer);
    text.assign(buffer, kept);
    // Advances by the full length, so the values past the cap are skipped. A length of
    // MaxStringLength + 5 skips 5 values.
    pos_ += 4 * static_cast<std::size_t>(length);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // The size comes from fstat. If fstat fails, the result is empty bytes and false.
    bytes.resize(ok ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break; // cut since it was measured
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    // A file cut short since it was measured keeps what was read and still returns true.
    bytes.resize(done);
    // A read error other than EINTR gives false, while EINTR simply retries.
    return ok;
}

} // namespace riredudod
