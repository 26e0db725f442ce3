#include "scrambledstring.h"

#include "constants.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace riredudod {

void AppendInt32(std::string& out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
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
    value = static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16)
                                 | (uint32_t(p[3]) << 24));
    pos_ += 4;
    return true;
}

bool ByteReader::ReadScrambledString(std::string& text)
{
    text.clear();
    int32_t length = 0;
    if (!ReadInt32(length) || length < 0 || static_cast<std::size_t>(length) > Remaining() / 4) {
        pos_ = size_;
        return false;
    }
    const std::size_t kept = length > MaxStringLength ? MaxStringLength : static_cast<std::size_t>(length);
    text.resize(kept);
    const auto* p = reinterpret_cast<const unsigned char*>(data_ + pos_);
    const auto offsetLow = static_cast<unsigned char>(ScrambleOffset & 0xFF);
    for (std::size_t i = 0; i < kept; ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(p[4 * i] - offsetLow));
    pos_ += 4 * static_cast<std::size_t>(length);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size))
        return false;
    return true;
}

} // namespace riredudod
