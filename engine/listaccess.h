#pragma once
// Checked access to the engine's lists: indices can come from a damaged file or a caller out
// of range, so every lookup goes through these.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace riredudod {

template <typename T>
bool InRange(const std::vector<T>& list, int64_t index)
{
    return index >= 0 && static_cast<uint64_t>(index) < list.size();
}

// The element at index, or nullptr when index lies outside the list.
template <typename T>
T* At(std::vector<T>& list, int64_t index)
{
    return InRange(list, index) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

template <typename T>
const T* At(const std::vector<T>& list, int64_t index)
{
    return InRange(list, index) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace riredudod
