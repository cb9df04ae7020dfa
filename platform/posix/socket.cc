/*
 * Implements the loopback socket calls over POSIX descriptors, turning errno into the header's
 * results: a socket_failure carrying strerror's text, or socket_would_block and socket_broken for
 * reads and writes. Listeners and accepted connections are non-blocking, while a connection from
 * connect_to_loopback blocks. The socket_waker is a non-blocking pipe whose read end goes into
 * wait_for_sockets. wake writes a byte into it and drain empties it. drain has to follow a wait
 * that ended on the pipe, or every later wait ends at once.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// address_in_use is set only for EADDRINUSE. Callers pass errno straight from the failing call,
// before anything else can change it.
socket_failure failure_of(int code) {
  return {std::strerror(code), code == EADDRINUSE};
}

// Descriptors are never left to a program this one starts.
int new_socket(bool ipv6, bool blocking) {
  // Close-on-exec and non-blocking are set in the same call that makes the socket, so there is no
  // moment when the descriptor lacks them.
  int flags = SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK);
  const int fd = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | flags, 0);
#ifdef SO_NOSIGPIPE
  // Where send has no MSG_NOSIGNAL, the socket itself is told.
  const int yes = 1;
  // The option is set only on a descriptor that was made. A failed socket still returns its
  // negative value.
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &yes, sizeof yes);
#endif
  return fd;
}

#ifdef MSG_NOSIGNAL
// This flag is passed to sendmsg. Where it is 0, the SO_NOSIGPIPE set in new_socket keeps a closed
// peer from raising SIGPIPE.
constexpr int kNoSignal = MSG_NOSIGNAL;
#else
constexpr int kNoSignal = 0;
#endif

// The whole storage is zeroed first, so fields left unset are zero. The length returned is that of
// the family's own struct, the length bind and connect expect.
socklen_t loopback_address(bool ipv6, int port, sockaddr_storage& address) {
  address = {};
  if (ipv6) {
    auto& a = reinterpret_cast<sockaddr_in6&>(address);
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(static_cast<uint16_t>(port));
    a.sin6_addr = in6addr_loopback;
    return sizeof a;
  }
  auto& a = reinterpret_cast<sockaddr_in&>(address);
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return sizeof a;
}

// Any family other than AF_INET is read as IPv6. If inet_ntop fails, the text stays empty.
std::string address_text(const sockaddr_storage& a) {
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
  else
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text, sizeof text);
  return text;
}

// errno is read before close, which could overwrite it.
native_socket closed_with(int fd, socket_failure& failure) {
  failure = failure_of(errno);
  close(fd);
  return no_socket;
}

}  // namespace

native_socket listen_on_loopback(bool ipv6, int port, socket_failure& failure) {
  const int fd = new_socket(ipv6, false);
  if (fd < 0) {
    failure = failure_of(errno);
    return no_socket;
  }
  // SO_REUSEADDR only lets a restart take a port whose old connections are closing; a port
  // another server listens on is still refused (no SO_REUSEPORT).
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // An ::1 listener takes IPv6 only, so it does not also claim IPv4-mapped connections on the same
  // port.
  if (ipv6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
  sockaddr_storage address;
  const socklen_t size = loopback_address(ipv6, port, address);
  // Port 0 lets the system choose a port, which bound_port can then read. A failure in bind or
  // listen closes the descriptor and reports that call's errno.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, SOMAXCONN) != 0)
    return closed_with(fd, failure);
  return fd;
}

int bound_port(native_socket s) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  // The family that getsockname returns decides which struct holds the port, which is kept in
  // network order.
  if (getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return -1;
  return address.ss_family == AF_INET6
             ? ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port)
             : ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

native_socket accept_connection(native_socket listener, std::string& address, bool& exhausted) {
  sockaddr_storage from{};
  socklen_t size = sizeof from;
  // accept4 gives the new connection non-blocking and close-on-exec in one call.
  const int fd = accept4(static_cast<int>(listener), reinterpret_cast<sockaddr*>(&from), &size,
                         SOCK_NONBLOCK | SOCK_CLOEXEC);
  // Computed before setsockopt can change errno. With no connection waiting (EAGAIN), exhausted
  // stays false.
  exhausted = fd < 0 && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM);
  if (fd < 0) return no_socket;
  const int yes = 1;
  // Small writes leave at once instead of waiting to be combined.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  address = address_text(from);
  return fd;
}

native_socket connect_to_loopback(bool ipv6, int port, socket_failure& failure) {
  // A blocking socket makes connect wait for the handshake to end, rather than return EINPROGRESS.
  const int fd = new_socket(ipv6, true);
  if (fd < 0) {
    failure = failure_of(errno);
    return no_socket;
  }
  sockaddr_storage address;
  const socklen_t size = loopback_address(ipv6, port, address);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), size) != 0)
    return closed_with(fd, failure);
  return fd;
}

std::ptrdiff_t receive_some(native_socket s, char* into, size_t size) {
  const ssize_t n = recv(static_cast<int>(s), into, size, 0);
  if (n >= 0) return n;
  // EINTR counts as would-block, so the caller simply waits and tries again.
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? socket_would_block
                                                                   : socket_broken;
}

// Empty parts are left out of the iovec. With first empty and a 200000-byte second, one entry is
// sent, and with both empty the call returns 0 without a system call.
std::ptrdiff_t send_some(native_socket s, std::string_view first, std::string_view second) {
  iovec parts[2];
  int count = 0;
  for (std::string_view part : {first, second})
    if (!part.empty()) parts[count++] = {const_cast<char*>(part.data()), part.size()};
  if (count == 0) return 0;
  msghdr message{};
  message.msg_iov = parts;
  message.msg_iovlen = static_cast<size_t>(count);
  const ssize_t n = sendmsg(static_cast<int>(s), &message, kNoSignal);
  // A return of 0 with data to send is reported as broken.
  if (n > 0) return n;
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? socket_would_block
                                                                               : socket_broken;
}

void shut_down(native_socket s, bool receiving_too) {
  shutdown(static_cast<int>(s), receiving_too ? SHUT_RDWR : SHUT_WR);
}

void close_socket(native_socket s) {
  if (s != no_socket) close(static_cast<int>(s));
}

// On Linux, a request for 16384 bytes passes 8192, which the kernel doubles back to 16384. The
// clamp fits setsockopt's int.
void limit_send_buffer(native_socket s, size_t bytes) {
#ifdef __linux__
  // Linux doubles the size asked for, to cover its bookkeeping.
  bytes /= 2;
#endif
  const int size = static_cast<int>(std::min<size_t>(bytes, INT_MAX));
  setsockopt(static_cast<int>(s), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

bool wait_for_sockets(std::vector<socket_wait>& waits, int milliseconds) {
  std::vector<pollfd> polled;
  polled.reserve(waits.size());
  for (const socket_wait& w : waits)
    polled.push_back({static_cast<int>(w.socket), static_cast<short>(w.to_send ? POLLOUT : POLLIN), 0});
  const int n = poll(polled.data(), polled.size(), milliseconds);
  // On a timeout or a failure every ready is false.
  for (size_t i = 0; i < waits.size(); ++i) waits[i].ready = n > 0 && polled[i].revents != 0;
  return n >= 0 || errno == EINTR;
}

socket_waker::~socket_waker() { close(); }

// Any open pipe is closed first. Both ends are non-blocking, so wake does not block on a full pipe
// and drain stops once it is empty.
bool socket_waker::open(socket_failure& failure) {
  close();
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
    failure = failure_of(errno);
    return false;
  }
  reading_ = ends[0];
  writing_ = ends[1];
  return true;
}

// Each end is reset to no_socket, so a second close, or the destructor after close, does nothing.
void socket_waker::close() {
  for (native_socket* end : {&reading_, &writing_}) {
    if (*end != no_socket) ::close(static_cast<int>(*end));
    *end = no_socket;
  }
}

void socket_waker::wake() const {
  const char byte = 1;
  // A full pipe already holds a wake-up: nothing is lost.
  [[maybe_unused]] ssize_t n = write(static_cast<int>(writing_), &byte, 1);
}

void socket_waker::drain() const {
  char bytes[64];
  // Reads until read gives 0 or fails, which happens when the non-blocking pipe is empty.
  while (read(static_cast<int>(reading_), bytes, sizeof bytes) > 0) {
  }
}
