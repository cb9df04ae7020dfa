// import end to end: the real extract's journey written, checked clean by check itself, and
// the usage and file faults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "import/osm_file.h"
#include "testing/temp_folder.h"
#include "timetable/recovery_margin.h"

namespace {

const std::string kOverpass =
    std::string(SC_SOURCE_DIR) + "/testdata/osm/sankt_poelten_overpass.json";
const std::string kRules = std::string(SC_SOURCE_DIR) + "/import/testdata/rules.osm";

TEST(ImportCommand, ARealJourneyIsWrittenAndChecksCleanWithItsTimetableKept) {
  temp_folder out;
  const cli_result r = run({"import", kOverpass, "--from", "48.0444854,15.7490051", "--to",
                            "48.2091413,15.6163059", "--route", "Leobersdorfer", "--train", "4711",
                            "--out", out.path(), "--departure", "6:30:00"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("wrote " + out.file("Leobersdorfer_linea.txt")), std::string::npos);
  EXPECT_NE(r.out.find("  6:30:00  0 m  48.04449 15.74901\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 errors, 0 warnings"), std::string::npos) << r.out;
  // check, as an author runs it on the files, with the modelled-run warning asked for: no
  // error, no warning, no leg late.
  const cli_result c = run({"check", out.file("Leobersdorfer_linea.txt"),
                            out.file("Leobersdorfer_4711-.txt"), "-Wtimetable"});
  EXPECT_EQ(c.status, 0) << c.out << c.err;
  EXPECT_EQ(c.err, "");
  EXPECT_NE(c.out.find("2 stations, 0 signals, 0 slowdowns; 0 errors, 0 warnings"),
            std::string::npos)
      << c.out;
  const cli_result t = run({"timetable", out.file("Leobersdorfer_linea.txt"),
                            out.file("Leobersdorfer_4711-.txt"), "--json"});
  EXPECT_EQ(t.status, 0) << t.err;
  // Every leg is given at least its modelled run and margin, in whole minutes.
  const nlohmann::json legs = nlohmann::json::parse(t.out)["legs"];
  ASSERT_EQ(legs.size(), 1u) << t.out;
  for (const nlohmann::json& leg : legs) {
    const double modelled = leg["modelled_s"].get<double>();
    const double scheduled = leg["scheduled_s"].get<double>();
    EXPECT_GE(scheduled, modelled + recovery_margin(modelled, leg["distance_m"].get<double>()));
    EXPECT_LT(scheduled,
              modelled + recovery_margin(modelled, leg["distance_m"].get<double>()) + 60);
    EXPECT_EQ(static_cast<long>(scheduled) % 60, 0);
  }
  // Times are whole minutes.
  const std::string train = read_file(out.file("Leobersdorfer_4711-.txt"));
  EXPECT_NE(train.find(" 0, 48.20914 15.61631\r\n"), std::string::npos) << train;
}

// Journeys between tracks' nodes picked at random over the extract (a short one among them):
// whatever the geometry and speeds, the sources check with no error and no warning, the
// modelled-run warning included.
TEST(ImportCommand, JourneysAcrossTheExtractCheckClean) {
  const std::pair<const char*, const char*> journeys[] = {
      {"48.1917689,15.6596729", "48.1517511,15.6171174"},
      {"48.2224412,15.7256622", "48.2235313,15.7078297"},
      {"48.1933514,15.6117471", "48.3408355,15.7874463"},
      {"48.2982083,15.6458323", "48.1423532,15.6143266"},
  };
  for (const auto& [from, to] : journeys) {
    temp_folder out;
    const cli_result r =
        run({"import", kOverpass, "--from", from, "--to", to, "--route", "R", "--out", out.path()});
    ASSERT_EQ(r.status, 0) << from << r.err;
    const cli_result c =
        run({"check", out.file("R_linea.txt"), out.file("R_1-.txt"), "-Wtimetable"});
    EXPECT_EQ(c.status, 0) << from << c.err;
    EXPECT_EQ(c.err, "") << from;
    EXPECT_NE(c.out.find("; 0 errors, 0 warnings"), std::string::npos) << c.out;
  }
}

// A crowded line: a station every 500 m and a signal facing east every 100 m, 20 km east
// along 45 N. The stations that fit are shortened, the rest and the signals with no free cell
// are told, and what is written checks clean.
TEST(ImportCommand, ACrowdedLineIsPlacedOnFreeCellsAndChecksClean) {
  std::string json = "{\"elements\": [";
  for (int i = 0; i <= 200; ++i) {
    json += "{\"type\": \"node\", \"id\": " + std::to_string(i + 1) +
            ", \"lat\": 45.0, \"lon\": " + std::to_string(10.0 + i * 100 / 78715.0);
    if (i % 5 == 0)
      json +=
          ", \"tags\": {\"railway\": \"station\", \"name\": \"S" + std::to_string(i / 5) + "\"}";
    else
      json += ", \"tags\": {\"railway\": \"signal\", \"railway:signal:direction\": \"forward\"}";
    json += "},";
  }
  json +=
      "{\"type\": \"way\", \"id\": 1, \"tags\": {\"railway\": \"rail\", \"maxspeed\": \"100\"}, "
      "\"nodes\": [";
  for (int i = 0; i <= 200; ++i) json += std::to_string(i + 1) + (i < 200 ? "," : "]}]}");
  temp_folder out;
  write_file(out.file("crowded.json"), json);
  const cli_result r = run({"import", out.file("crowded.json"), "--from", "S0", "--to", "S40",
                            "--out", out.path(), "--dwell", "30"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("stands too close to the one before or after it: left out"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("found no free cell"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; 0 errors, 0 warnings"), std::string::npos) << r.out;
  const cli_result c = run(
      {"check", out.file("crowded_linea.txt"), out.file("crowded_1-.txt"), "-Wtimetable"});
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.err, "");
}

TEST(ImportCommand, FaultsAreToldWithTheirStatus) {
  if (!reads_osm_xml()) GTEST_SKIP() << "this build reads no OpenStreetMap XML";
  temp_folder out;
  struct fault {
    std::vector<std::string> args;
    int status;
    const char* said;
  };
  const fault faults[] = {
      {{"import", kRules, "--to", "Omega"}, 2, "--from NAME is needed"},
      {{"import", "--from", "Alpha", "--to", "Omega"}, 2, "no FILE to import"},
      {{"import", kRules, "--from", "Alpha", "--to", "Omega", "--dwell", "300"}, 2, "--dwell 300"},
      {{"import", kRules, "--from", "Alpha", "--to", "Omega", "--departure", "25:00:00"},
       2,
       "not a time"},
      {{"import", kRules, "--from", "Alpha", "--to", "Omega", "--departure", "0:00:00"}, 2,
       "reads as no time"},
      {{"import", out.file("none.json"), "--from", "Alpha", "--to", "Omega"}, 3, "cannot be read"},
      {{"import", kRules, "--from", "Alfa", "--to", "Omega", "--out", out.path()},
       1,
       "did you mean 'Alpha'?"},
      {{"import", kRules, "--from", "Alpha", "--to", "Omega", "--elevation", out.file("tiles")},
       3,
       "tiles: no such folder"},
  };
  for (const fault& f : faults) {
    const cli_result r = run(f.args);
    EXPECT_EQ(r.status, f.status) << f.said << r.err;
    EXPECT_NE(r.err.find(f.said), std::string::npos) << r.err;
  }
}

TEST(ImportCommand, AnAuthorsFileOfTheSameNameIsKeptUnlessForced) {
  if (!reads_osm_xml()) GTEST_SKIP() << "this build reads no OpenStreetMap XML";
  temp_folder out;
  write_file(out.file("rules_1-.txt"), "my own");
  const std::vector<std::string> args = {"import", kRules,  "--from", "Alpha",
                                         "--to",   "Omega", "--out",  out.path()};
  const cli_result kept = run(args);
  EXPECT_EQ(kept.status, 3);
  EXPECT_EQ(read_file(out.file("rules_1-.txt")), "my own");
  EXPECT_FALSE(file_present(out.file("rules_linea.txt")));
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  EXPECT_EQ(run(forced).status, 0);
  EXPECT_NE(read_file(out.file("rules_1-.txt")), "my own");
}

}  // namespace
