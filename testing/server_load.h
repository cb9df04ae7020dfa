// Test helper: what a server on this machine holds for its clients, as Linux's /proc tells it:
// its connections with the bytes queued on them either way, and its resident memory. Elsewhere
// each is -1.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The established connections whose local port is `port` (the server's ends: its clients'
// ends have other ports), on IPv4 and IPv6 together, with the bytes queued on them for sending
// (written and not yet taken by the clients) and for reading (sent and not yet read by the
// server). A connection the server has not yet accepted is counted too, its request unread.
struct port_queues {
  int connections = -1;
  long long unsent = -1, unread = -1;
};

inline port_queues queues_on_port(int port) {
  port_queues q;
#ifdef __linux__
  q = {0, 0, 0};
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
      const size_t colon = queues.find(':');
      ++q.connections;
      q.unsent += std::stoll(queues.substr(0, colon), nullptr, 16);
      q.unread += std::stoll(queues.substr(colon + 1), nullptr, 16);
    }
  }
#else
  (void)port;
#endif
  return q;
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
