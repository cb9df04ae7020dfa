/*
 * Tests the store's versions, its carrying forward of the last good picture, readers keeping old
 * snapshots, the change callback and the state JSON. good and broken build outcomes with and
 * without a picture. Each test publishes them in sequence and checks version, picture_version,
 * stale and the JSON that each snapshot carries.
 */
#include "preview/snapshot.h"

#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono_literals;

// A picture and no problems: publishing it sets picture_version to the new version and leaves
// stale false.
compile_outcome good(const std::string& svg) {
  compile_outcome o;
  o.picture = std::make_shared<const std::string>(svg);
  o.summary = "R_1: route 1000 m";
  return o;
}

// No picture, and one error problem with metre 400 and plan point (10, 20), so the JSON gets both
// optional fields.
compile_outcome broken(int errors) {
  compile_outcome o;
  o.errors = errors;
  o.problems.push_back({true, "R_linea.txt:4", "R_linea.txt:4:1: error 45: ...", 400.0, 10.0, 20.0});
  return o;
}

TEST(SnapshotStore, KeepsTheLastGoodPictureMarkedStaleWhileTheSourcesHaveErrors) {
  snapshot_store store;
  EXPECT_EQ(store.latest()->version, 0);

  // Nothing earlier to carry: the copied picture is null, so stale stays false.
  store.publish(broken(1));  // no good picture yet: nothing to be stale
  auto s = store.latest();
  EXPECT_EQ(s->version, 1);
  EXPECT_EQ(s->picture_version, 0);
  EXPECT_FALSE(s->stale);
  EXPECT_EQ(s->outcome.picture, nullptr);

  store.publish(good("<svg>one</svg>"));
  s = store.latest();
  EXPECT_EQ(s->version, 2);
  EXPECT_EQ(s->picture_version, 2);
  EXPECT_FALSE(s->stale);

  // Version 3 carries version 2's picture, yet its errors and problems are its own.
  store.publish(broken(2));
  s = store.latest();
  EXPECT_EQ(s->version, 3);
  EXPECT_TRUE(s->stale);
  EXPECT_EQ(s->picture_version, 2);
  ASSERT_NE(s->outcome.picture, nullptr);
  EXPECT_EQ(*s->outcome.picture, "<svg>one</svg>");
  EXPECT_EQ(s->outcome.errors, 2);  // the problems are the latest compile's

  // Nothing from version 3 is carried: good sets no problems, so the list comes out empty.
  store.publish(good("<svg>two</svg>"));
  s = store.latest();
  EXPECT_FALSE(s->stale);
  EXPECT_EQ(s->picture_version, 4);
  EXPECT_EQ(*s->outcome.picture, "<svg>two</svg>");
  EXPECT_TRUE(s->outcome.problems.empty());
}

TEST(SnapshotStore, AReaderHoldsItsSnapshotWhileNewOnesArePublished) {
  snapshot_store store;
  store.publish(good("<svg>one</svg>"));
  // The held pointer keeps version 1 alive; publish swaps latest_ rather than changing the
  // snapshot it points to.
  auto held = store.latest();
  store.publish(good("<svg>two</svg>"));
  EXPECT_EQ(*held->outcome.picture, "<svg>one</svg>");
  EXPECT_EQ(*store.latest()->outcome.picture, "<svg>two</svg>");
}

TEST(SnapshotStore, TellsOfEachPublicationUntilToldNoMore) {
  snapshot_store store;
  std::vector<long> seen;
  // Only the last callback registered is called; the first publication runs on another thread, and
  // the callback runs on that thread.
  store.on_change([&](long) { seen.push_back(-1); });  // replaced before any publication
  store.on_change([&](long version) { seen.push_back(version); });
  std::thread publisher([&] { store.publish(good("a")); });
  publisher.join();
  store.publish(broken(1));
  EXPECT_EQ(seen, (std::vector<long>{1, 2}));
  // An empty function stops the calls, since publish checks changed_ before calling it.
  store.on_change({});
  store.publish(good("b"));
  EXPECT_EQ(seen.size(), 2u);
}

TEST(StateJson, CarriesTheProblemsAndThePictureVersionNotThePicture) {
  snapshot_store store;
  // The constructor's snapshot already carries state, at version 0.
  EXPECT_EQ(nlohmann::json::parse(*store.latest()->state)["version"], 0);  // before any compile
  store.publish(good("<svg>secret-picture</svg>"));
  compile_outcome o = broken(1);
  o.warnings = 1;
  // A warning with no metre or plan, and a byte that is not valid UTF-8.
  o.problems.push_back({false, "R_1-.txt:7", "R_1-.txt:7:3: warning: row \xe8 [-Wrange]",
                        std::nullopt, std::nullopt, std::nullopt});
  o.message = "";
  o.time = "12:00:00";
  o.milliseconds = 3.5;
  store.publish(o);
  const std::string text = state_json(*store.latest());
  // The stored state equals a fresh rendering of the same snapshot, so it was made at publication.
  EXPECT_EQ(*store.latest()->state, text);  // made once, at publication
  EXPECT_EQ(text.find("secret-picture"), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(text);  // valid UTF-8 despite the odd byte
  EXPECT_EQ(j["version"], 2);
  // Version 1 made the picture; version 2 is broken, so it is stale.
  EXPECT_EQ(j["picture"], 1);
  EXPECT_EQ(j["stale"], true);
  EXPECT_EQ(j["errors"], 1);
  EXPECT_EQ(j["warnings"], 1);
  EXPECT_EQ(j["time"], "12:00:00");
  ASSERT_EQ(j["problems"].size(), 2u);
  EXPECT_EQ(j["problems"][0]["error"], true);
  EXPECT_EQ(j["problems"][0]["where"], "R_linea.txt:4");
  EXPECT_EQ(j["problems"][0]["metre"], 400.0);
  EXPECT_EQ(j["problems"][0]["plan"], nlohmann::json::array({10.0, 20.0}));
  EXPECT_EQ(j["problems"][1]["error"], false);
  EXPECT_FALSE(j["problems"][1].contains("metre"));
  EXPECT_FALSE(j["problems"][1].contains("plan"));
  // The odd byte is replaced rather than making dump throw.
  EXPECT_EQ(j["problems"][1]["text"], "R_1-.txt:7:3: warning: row \xef\xbf\xbd [-Wrange]");
}

// The timetable's legs go with the picture they were drawn with: kept, stale, while the sources
// have errors, and replaced by the next good compile's.
TEST(StateJson, CarriesTheLegsOfThePicturesTimetable) {
  snapshot_store store;
  compile_outcome first = good("<svg>one</svg>");
  first.timetable = "timetable: 1 leg is late in the modelled run";
  first.timetable_late = true;
  first.legs = {{"A", "B", "8:02:00", "1:20", "-0:20", "0:05", "late", "late"},
                {"B", "C", "8:05:00", "1:20", "+0:03", "0:05", "tight", "tight"}};
  store.publish(first);
  // The broken compile carries the legs and timetable_late along with the picture.
  store.publish(broken(1));
  nlohmann::json j = nlohmann::json::parse(*store.latest()->state);
  EXPECT_EQ(j["stale"], true);
  ASSERT_EQ(j["legs"].size(), 2u);
  EXPECT_EQ(j["legs"][0], nlohmann::json({{"from", "A"},
                                          {"to", "B"},
                                          {"due", "8:02:00"},
                                          {"modelled", "1:20"},
                                          {"slack", "-0:20"},
                                          {"margin", "0:05"},
                                          {"verdict", "late"},
                                          {"mark", "late"}}));
  EXPECT_EQ(j["legs"][1]["mark"], "tight");
  EXPECT_EQ(j["timetable_late"], true);
  // Legs are replaced, not merged: an empty list from a good compile empties them.
  store.publish(good("<svg>two</svg>"));  // a timetable of no legs
  j = nlohmann::json::parse(*store.latest()->state);
  EXPECT_EQ(j["stale"], false);
  EXPECT_TRUE(j["legs"].empty());
}

}  // namespace
