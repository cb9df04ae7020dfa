/*
 * Checks the printed forms of one small timetable: A at 0, B at 1000 m with a minute's stop, C at
 * 2000 m, 72 km/h throughout, run at 0.5 m/s² up and 1.0 m/s² down. Each 1000 m leg from rest to
 * rest takes 80 s modelled (40 s up to 20 m/s, 20 s cruising, 20 s braking) and 50 s at line
 * speed. So A to B, given 60 s, is 20 s late, and B to C, given 180 s, has 100 s slack. The tests
 * read these figures back from the JSON, the table and the summary.
 */
#include "timetable/timetable_print.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "timetable/clock_text.h"

namespace {

const running_rates kEasy{0.5, 1.0, true, std::nullopt};
constexpr int32_t k8 = 8 * 3600;

// A at 0, B a minute's stop at 1000 m due 8:02:00 (late by 20 s in the model), C at 2000 m.
timetable three_stations(std::vector<value_run> speed = {{0, 5000, 72}}) {
  route_features f;
  f.speed = std::move(speed);
  // Type 30 has no stop cell, so each place is the station's position; B's stop of 60 s splits the
  // route into two modelled runs.
  f.stations = {{1, "A", 0, -100, 100, 30, k8, 1},
                {2, "BORGO SAN LÈO", 1000, 900, 1100, 30, k8 + 120, 60},
                {3, "C", 2000, 1900, 2100, 30, k8 + 300, 0}};
  return compute_timetable(f, kEasy);
}

TEST(TimetablePrint, JsonHasEveryLegsFigures) {
  const nlohmann::json j = nlohmann::json::parse(timetable_json(three_stations(), "R", "7"));
  EXPECT_EQ(j["route"], "R");
  EXPECT_EQ(j["train"], "7");
  EXPECT_EQ(j["rates"]["acceleration_m_s2"], 0.5);
  EXPECT_EQ(j["rates"]["deceleration_from"], "given");
  ASSERT_EQ(j["legs"].size(), 2u);
  const nlohmann::json& first = j["legs"][0];
  EXPECT_EQ(first["from"], "A");
  EXPECT_EQ(first["to"], "BORGO SAN LÈO");
  EXPECT_EQ(first["distance_m"], 1000);
  EXPECT_EQ(first["scheduled_s"], 60);
  EXPECT_EQ(first["line_speed_s"], 50);
  EXPECT_EQ(first["modelled_s"], 80);
  EXPECT_EQ(first["slack_s"], -20);
  EXPECT_EQ(first["verdict"], "late");
  EXPECT_EQ(first["margin_s"], 4.9);  // 5 % of 80 s and 0.9 s for the kilometre
  EXPECT_EQ(j["legs"][1]["slack_s"], 100);
  EXPECT_EQ(j["legs"][1]["verdict"], "kept");
  EXPECT_EQ(j["rates"]["margin_percent"], 5);
  // With no cars the train is taken as a point, so its length is 0 whatever the car length.
  EXPECT_EQ(j["rates"]["cars"], 0);
  EXPECT_EQ(j["rates"]["car_length_m"], 26.4);
  EXPECT_EQ(j["rates"]["train_length_m"], 0);
  EXPECT_EQ(j["stations"][1]["stop_s"], 60);
}

TEST(TimetablePrint, JsonHasNullWhereNoTrainGetsThrough) {
  const nlohmann::json j = nlohmann::json::parse(
      timetable_json(three_stations({{0, 500, 72}, {500, 550, 0}, {550, 5000, 72}}), "R", "7"));
  const nlohmann::json& first = j["legs"][0];
  EXPECT_TRUE(first["line_speed_s"].is_null());
  EXPECT_TRUE(first["modelled_s"].is_null());
  EXPECT_TRUE(first["slack_s"].is_null());
  EXPECT_EQ(first["blocked_at_m"], 500);
  EXPECT_EQ(first["verdict"], "no train gets through");
}

TEST(TimetablePrint, TableRowsLineUpAndTellTheTightness) {
  std::ostringstream out;
  print_timetable(out, three_stations(), "R_7");
  const std::string text = out.str();
  EXPECT_NE(text.find("R_7: 3 timed stations, 2 legs\nmodelled at acceleration 0.50"), std::string::npos)
      << text;
  // The name with a letter of two bytes keeps the columns of the others.
  const size_t b = text.find("BORGO SAN LÈO  ");
  // C is padded to the longest name, 13 characters, so its due time starts one byte earlier than
  // B's.
  const size_t c = text.find("\nC  ");
  ASSERT_NE(b, std::string::npos) << text;
  ASSERT_NE(c, std::string::npos) << text;
  const std::string b_row = text.substr(b, text.find('\n', b) - b);
  const std::string c_row = text.substr(c + 1, text.find('\n', c + 1) - c - 1);
  EXPECT_NE(
      b_row.find("8:02:00    60   1.000 km        0:50      1:20   8:01:20   -0:20    0:05  late"),
      std::string::npos)
      << text;
  EXPECT_EQ(c_row.substr(c_row.find("8:05:00")),
            "8:05:00     0   1.000 km        0:50      1:20   8:03:20   +1:40    0:05")
      << text;
  EXPECT_EQ(b_row.find("8:02:00"), c_row.find("8:05:00") + 1) << text;  // "È" takes 2 bytes
  EXPECT_NE(text.find("1 leg is late in the modelled run; the worst, A to BORGO SAN LÈO, by 0:20"),
            std::string::npos)
      << text;
}

TEST(TimetablePrint, Tightness) {
  EXPECT_EQ(tightness_words(timetable{}), "no station has a scheduled time");
  timetable kept = three_stations();
  // The station times and the legs' scheduled seconds are changed apart, because verdict_of reads
  // the order from the stations and the slack from the legs; both legs now have 40 s of slack, and
  // the first of the two is named.
  kept.stations[1].scheduled += 60;
  kept.legs[0].scheduled += 60;
  kept.legs[1].scheduled -= 60;
  EXPECT_EQ(tightness_words(kept), "the timetable can be kept: the least slack is +0:40, A to BORGO SAN LÈO");
  // 3 s to spare is less than the margin of 4.9 s: kept, and tight.
  kept.stations[1].scheduled -= 37;
  kept.legs[0].scheduled -= 37;
  EXPECT_EQ(
      tightness_words(kept),
      "the timetable can be kept: the least slack is +0:03, A to BORGO SAN LÈO; 1 leg is tight "
      "(less slack than the recovery margin)");
  std::ostringstream out;
  print_timetable(out, kept, "R_7");
  EXPECT_NE(out.str().find("+0:03    0:05  tight\n"), std::string::npos) << out.str();
  EXPECT_EQ(nlohmann::json::parse(timetable_json(kept, "R", "7"))["legs"][0]["verdict"], "tight");
}

TEST(ClockText, TimesAndDurations) {
  EXPECT_EQ(clock_text(8 * 3600 + 25 * 60), "8:25:00");
  // Hours run on past 24, and 0.6 s shows as a whole second.
  EXPECT_EQ(clock_text(25 * 3600 + 0.6), "25:00:01");
  EXPECT_EQ(clock_text(-300), "-0:05:00");
  // 218.4 s shows as 3:38, hours appear only from an hour up, and an infinite time shows as a
  // dash.
  EXPECT_EQ(duration_text(218.4), "3:38");
  EXPECT_EQ(duration_text(3725), "1:02:05");
  EXPECT_EQ(duration_text(88, true), "+1:28");
  EXPECT_EQ(duration_text(-45, true), "-0:45");
  EXPECT_EQ(duration_text(1.0 / 0.0), "-");
}

}  // namespace
