#pragma once

namespace karmo {

// The help topics of the boarding lists.
inline constexpr int kHotelListHelp = 1101;
inline constexpr int kGroomingListHelp = 250;
inline constexpr int kCemeteryListHelp = 1250;
inline constexpr int kKennelListHelp = 1251;

}  // namespace karmo
