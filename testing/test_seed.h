// The seed of a test that draws random numbers. SC_TEST_SEED, when set, is the seed of every
// such test, so that a failure can be replayed: each prints its seed with its failures
// (SCOPED_TRACE(seed_note(seed))), and `SC_TEST_SEED=N ctest -R NAME` runs it again alike.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

// SC_TEST_SEED's value, if set; a value that is not a whole number from 0 to 2^32 - 1 is an
// error rather than a seed silently taken otherwise.
inline std::optional<std::uint32_t> seed_from_environment() {
  const char* value = std::getenv("SC_TEST_SEED");
  if (!value || !*value) return std::nullopt;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(value, &end, 10);
  if (*end != '\0' || *value == '-' || seed > UINT32_MAX)
    throw std::invalid_argument(std::string("SC_TEST_SEED is not a seed: \"") + value + "\"");
  return static_cast<std::uint32_t>(seed);
}

// SC_TEST_SEED, else the test's own fixed seed.
inline std::uint32_t test_seed(std::uint32_t fixed) { return seed_from_environment().value_or(fixed); }

// SC_TEST_SEED, else a new seed each run.
inline std::uint32_t random_test_seed() {
  if (const auto seed = seed_from_environment()) return *seed;
  return std::random_device{}();
}

// How a failure names its seed, with the way to run it again.
inline std::string seed_note(std::uint32_t seed) {
  return "seed " + std::to_string(seed) + " (replay: SC_TEST_SEED=" + std::to_string(seed) + ")";
}
