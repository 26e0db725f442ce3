#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace riredudod {

// Appends a little-endian int32.
void AppendInt32(std::string& out, int32_t value);

// Appends text (Windows-1252 bytes) in the scrambled encoding: length, then one int32 per
// character holding the character as a signed byte plus ScrambleOffset.
void AppendScrambledString(std::string& out, const std::string& text);

// Bounds-checked reader over bytes held in memory. Every length read from the data is
// checked against the bytes left before it is used, so a damaged file can never make us
// read outside it or allocate from an untrusted count.
class ByteReader {
public:
    ByteReader(const char* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::string& bytes) : ByteReader(bytes.data(), bytes.size()) {}
    // The reader keeps a pointer into the bytes, so a temporary would dangle.
    explicit ByteReader(std::string&&) = delete;

    std::size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    std::size_t Position() const { return pos_; }

    // False, with value 0 and nothing consumed, when fewer than four bytes are left.
    bool ReadInt32(int32_t& value);

    // Reads one scrambled string. A string longer than MaxStringLength keeps its first
    // MaxStringLength characters and the rest of its values are skipped, so the next read
    // stays in step. False (text empty, the reader left at the end) when the length cannot
    // be read, is negative, or needs more bytes than are left.
    bool ReadScrambledString(std::string& text);

private:
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Reads a whole regular file (links followed) into memory. False when it cannot be opened or
// read; a FIFO, device, socket or folder at path is refused at once, without waiting.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace riredudod
