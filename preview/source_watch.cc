/*
 * Keeps one stat stamp per path. poll compares fresh stamps, restarts the settle wait on any
 * change, and reports true once the files are still, or at the read_again_at time when no change
 * is pending.
 */
#include "preview/source_watch.h"

source_watch::source_watch(std::vector<std::string> paths, clock::duration settle)
    : paths_(std::move(paths)), settle_(settle) {
  for (const std::string& p : paths_) stamps_.push_back(stamp_of(p));
}

bool source_watch::poll(clock::time_point now) {
  for (size_t i = 0; i < paths_.size(); ++i) {
    file_stamp s = stamp_of(paths_[i]);
    if (s == stamps_[i]) continue;
    stamps_[i] = s;
    pending_ = true;
    last_change_ = now;
  }
  if (pending_) {
    if (now - last_change_ < settle_) return false;
    pending_ = false;
    // A settled change answers for a requested reread as well, so that time does not also fire
    // later.
    again_.reset();
    return true;
  }
  if (!again_ || now < *again_) return false;
  again_.reset();
  return true;
}

void source_watch::read_again_at(clock::time_point when) { again_ = when; }
