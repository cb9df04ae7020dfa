// The protocol's framing over a byte stream: each message is a header block ("Content-Length:
// N", other headers passed over, a blank line) and N bytes of JSON. A stream a client got wrong
// (a length too short or too long, bytes before a header) is read again from the next
// "Content-Length" header, so one bad message costs that message alone.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

struct frame {
  enum class kind { message, bad_header, end } what = kind::end;
  std::string body;     // the message's bytes, for kind::message
  std::string problem;  // what was wrong, for kind::bad_header
};

// The largest body taken: a message with the largest source `check` reads (256 MiB) escaped
// into JSON fits; a longer one is a bad header and its bytes are read as further headers.
inline constexpr size_t kLargestBody = size_t{600} << 20;

class frame_reader {
 public:
  explicit frame_reader(std::istream& in) : in_(in) {}

  // The next frame. A header block without a usable Content-Length is kind::bad_header (the
  // stream stays at the byte after its blank line); a header line with other bytes before its
  // "Content-Length" is read from there. A body that holds the next message's header (its
  // length was too long) ends before that header, which is read next. The end of the stream,
  // or a body cut short by it, is kind::end.
  frame next();

 private:
  int get();
  // Up to `n` bytes into `to`; fewer only at the stream's end.
  size_t read(char* to, size_t n);
  bool read_header_line(std::string& line);

  std::istream& in_;
  std::string ahead_;  // bytes read past a body's true end, read again first
  size_t at_ = 0;
};

// The next frame of a stream whose frames are known to be whole (the server's own output, read
// back by a test): what a reader would read again after a too long body is not kept.
frame read_frame(std::istream& in);

// Writes `body` with its header and flushes.
void write_frame(std::ostream& out, std::string_view body);
