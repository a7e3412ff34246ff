/*
 * Checks the lookups between enum values and names on two tables, one listing names in value order
 * from 0 and one of explicit pairs. The EnumNamesOf overload beside each enum hands out its table.
 */
#include "platform/core/enum_names.h"

#include <gtest/gtest.h>

namespace ulvo {
namespace {

enum class Shade { Light, Dark };
constexpr EnumNames<Shade, 2> kShadeNames({"Light", "Dark"});
constexpr const auto& EnumNamesOf(Shade) { return kShadeNames; }

enum class Gap { Small = 1, Large = 5 };
// Three entries serve two values: Small has two names, both of which parse, and the one listed
// first is what ToString gives.
constexpr EnumNames<Gap, 3> kGapNames(std::array<EnumEntry<Gap>, 3>{
    {{Gap::Small, "Small"}, {Gap::Small, "Narrow"}, {Gap::Large, "Large"}}});
constexpr const auto& EnumNamesOf(Gap) { return kGapNames; }

TEST(EnumNamesTest, NamesInValueOrderRoundTrip) {
    EXPECT_EQ(ParseEnum<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(ToString(Shade::Light), "Light");
    EXPECT_EQ(EnumFromValue<Shade>(1), Shade::Dark);
    EXPECT_EQ(ParseEnum<Shade>("dark"), std::nullopt);
    EXPECT_EQ(EnumFromValue<Shade>(2), std::nullopt);
    EXPECT_EQ(EnumFromValue<Shade>(-1), std::nullopt);
    // A value outside the table gives an empty name.
    EXPECT_EQ(ToString(static_cast<Shade>(9)), "");
}

TEST(EnumNamesTest, ExplicitPairsAllowGapsAndASecondName) {
    EXPECT_EQ(ParseEnum<Gap>("Narrow"), Gap::Small);
    EXPECT_EQ(ToString(Gap::Small), "Small");
    EXPECT_EQ(EnumFromValue<Gap>(5), Gap::Large);
    EXPECT_EQ(EnumFromValue<Gap>(2), std::nullopt);
}

}  // namespace
}  // namespace ulvo
