/*
 * Holds the latest compile snapshot behind a shared pointer and replaces it whole on each
 * publication, never changing one already handed out. publish builds the next snapshot from the
 * previous one. When the new outcome has no picture, it carries the last picture and its timetable
 * forward. It renders the state JSON once, then swaps the pointer and calls the change callback
 * under mutex_. Readers copy the pointer with latest() and keep their snapshot alive however many
 * publications follow. publishing_ keeps two publishers from both reading version N and both
 * making N+1.
 */
#include "preview/snapshot.h"

#include <nlohmann/json.hpp>

namespace {

// Renders the JSON while the snapshot is still mutable and unshared, so no reader ever builds it;
// the constructor uses it too, so even version 0 has a state.
std::shared_ptr<const preview_snapshot> with_state(std::shared_ptr<preview_snapshot> s) {
  s->state = std::make_shared<const std::string>(state_json(*s));
  return s;
}

}  // namespace

snapshot_store::snapshot_store() : latest_(with_state(std::make_shared<preview_snapshot>())) {}

void snapshot_store::publish(compile_outcome outcome) {
  std::lock_guard<std::mutex> one_at_a_time(publishing_);
  // With publishing_ held, no other publish can replace latest_ between this read and the swap
  // below, so each version is exactly the last plus one.
  const auto last = latest();
  auto next = std::make_shared<preview_snapshot>();
  next->version = last->version + 1;
  // A picture of its own: picture_version equals version and stale keeps its default of false.
  if (outcome.picture) {
    next->picture_version = next->version;
  } else {
    // Example: version 2 good, version 3 broken gives version 3 the picture, timetable and legs of
    // 2, picture_version 2 and stale true; with no good picture yet the copied picture is null and
    // stale stays false.
    outcome.picture = last->outcome.picture;
    outcome.timetable = last->outcome.timetable;
    outcome.timetable_late = last->outcome.timetable_late;
    outcome.legs = last->outcome.legs;
    next->picture_version = last->picture_version;
    next->stale = outcome.picture != nullptr;
  }
  next->outcome = std::move(outcome);
  auto made = with_state(std::move(next));
  // The JSON is already built, so mutex_ is held only for the pointer swap and the callback.
  std::lock_guard<std::mutex> lock(mutex_);
  latest_ = std::move(made);
  // Called under mutex_, so on_change waits for a running call to end before replacing it.
  if (changed_) changed_(latest_->version);
}

std::shared_ptr<const preview_snapshot> snapshot_store::latest() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latest_;
}

void snapshot_store::on_change(std::function<void(long)> changed) {
  std::lock_guard<std::mutex> lock(mutex_);
  changed_ = std::move(changed);
}

std::string state_json(const preview_snapshot& s) {
  using nlohmann::json;
  const compile_outcome& o = s.outcome;
  json problems = json::array();
  for (const problem& p : o.problems) {
    json item = {{"error", p.error}, {"where", p.where}, {"text", p.text}};
    // The optional fields appear only when known: "plan" needs both coordinates and becomes a
    // two-element array.
    if (p.metre) item["metre"] = *p.metre;
    if (p.plan_x && p.plan_y) item["plan"] = {*p.plan_x, *p.plan_y};
    problems.push_back(std::move(item));
  }
  json legs = json::array();
  for (const timetable_row& leg : o.legs)
    legs.push_back({{"from", leg.from},
                    {"to", leg.to},
                    {"due", leg.due},
                    {"modelled", leg.modelled},
                    {"slack", leg.slack},
                    {"margin", leg.margin},
                    {"verdict", leg.verdict},
                    {"mark", leg.mark}});
  // "picture" is the picture's version number, never the SVG itself.
  json state = {{"version", s.version},
                {"picture", s.picture_version},
                {"stale", s.stale},
                {"summary", o.summary},
                {"timetable", o.timetable},
                {"timetable_late", o.timetable_late},
                {"legs", std::move(legs)},
                {"message", o.message},
                {"errors", o.errors},
                {"warnings", o.warnings},
                {"milliseconds", o.milliseconds},
                {"time", o.time},
                {"problems", std::move(problems)}};
  // A row in Windows-1252 is not UTF-8: its odd bytes become U+FFFD rather than a failure.
  return state.dump(-1, ' ', false, json::error_handler_t::replace);
}
