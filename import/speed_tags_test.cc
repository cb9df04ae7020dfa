/*
 * Checks parse_maxspeed on a table: plain and rounded-down values, mph and an explicit km/h
 * converted, and words, the empty string, zero, below five and a list giving none.
 */
#include "import/speed_tags.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeedTags, MaxspeedValuesBecomeWholeFivesOfKilometresPerHour) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"120", 120},
      {"87", 85},
      {"75 mph", 120},
      {"60 km/h", 60},
      {"signals", std::nullopt},
      {"none", std::nullopt},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"3", std::nullopt},
      {"100;80", std::nullopt},
  };
  for (const auto& [text, kmh] : cases) EXPECT_EQ(parse_maxspeed(text), kmh) << text;
}

}  // namespace
