// Test helper: what a server on this machine holds for its clients, as Linux's /proc tells it:
// the bytes written on its connections and not yet taken by the clients, its descriptors and
// its resident memory. Elsewhere each is -1: the tests that need them say they were skipped.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#ifdef __linux__
#include <dirent.h>
#endif

// The bytes queued for sending on the established connections whose local port is `port` (the
// server's ends: its clients' ends have other ports), on IPv4 and IPv6 together.
inline long long unsent_on_port(int port) {
#ifdef __linux__
  long long all = 0;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
      // "sl: LOCAL:PORT REMOTE:PORT ST TX_QUEUE:RX_QUEUE ..."
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues;
      fields >> slot >> local >> remote >> state >> queues;
      if (state != "01" || local.size() < 5) continue;  // established only
      if (std::stoi(local.substr(local.rfind(':') + 1), nullptr, 16) != port) continue;
      all += std::stoll(queues.substr(0, queues.find(':')), nullptr, 16);
    }
  }
  return all;
#else
  (void)port;
  return -1;
#endif
}

// The descriptors process `pid` has open.
inline int open_descriptors(long pid) {
#ifdef __linux__
  DIR* d = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
  closedir(d);
  return n;
#else
  (void)pid;
  return -1;
#endif
}

// The resident memory of process `pid`, in KiB.
inline long resident_kib(long pid) {
#ifdef __linux__
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
#else
  (void)pid;
#endif
  return -1;
}
