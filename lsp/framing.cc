#include "lsp/framing.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>

#include "lsp/field_text.h"

namespace {

// A header line longer than this is no header: it is cut there, so a stream of bytes without
// line ends cannot fill the memory.
constexpr size_t kLongestHeaderLine = 4096;

constexpr std::string_view kLengthName = "content-length";

char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool same_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Where "Content-Length" stands before the colon at `colon`, or npos.
size_t length_name_before(std::string_view text, size_t colon) {
  size_t name_end = colon;
  while (name_end > 0 && (text[name_end - 1] == ' ' || text[name_end - 1] == '\t')) --name_end;
  if (name_end < kLengthName.size()) return std::string_view::npos;
  const size_t start = name_end - kLengthName.size();
  return same_nocase(text.substr(start, kLengthName.size()), kLengthName) ? start
                                                                          : std::string_view::npos;
}

// Where the next message's header starts inside `body`: "Content-Length:", digits and a line
// end. No JSON holds one, since a bare word is no JSON and a string holds no raw line end; npos
// for none.
size_t header_inside(std::string_view body) {
  for (size_t colon = body.find(':'); colon != std::string_view::npos;
       colon = body.find(':', colon + 1)) {
    const size_t start = length_name_before(body, colon);
    if (start == std::string_view::npos) continue;
    size_t at = colon + 1;
    while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
    const size_t digits = at;
    while (at < body.size() && body[at] >= '0' && body[at] <= '9') ++at;
    if (at == digits) continue;
    while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
    if (at < body.size() && (body[at] == '\r' || body[at] == '\n')) return start;
  }
  return std::string_view::npos;
}

}  // namespace

int frame_reader::get() {
  if (at_ < ahead_.size()) return static_cast<unsigned char>(ahead_[at_++]);
  return in_.get();
}

size_t frame_reader::read(char* to, size_t n) {
  size_t got = 0;
  if (at_ < ahead_.size()) {
    got = std::min(n, ahead_.size() - at_);
    std::copy_n(ahead_.data() + at_, got, to);
    at_ += got;
    if (at_ == ahead_.size()) {
      ahead_.clear();
      at_ = 0;
    }
  }
  if (got < n) {
    in_.read(to + got, static_cast<std::streamsize>(n - got));
    got += static_cast<size_t>(in_.gcount());
  }
  return got;
}

// One header line without its line end; false at the end of the stream before any byte.
bool frame_reader::read_header_line(std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = get()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestHeaderLine) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

frame frame_reader::next() {
  frame f;
  std::string line;
  bool has_length = false;
  size_t length = 0;
  std::string problem;
  bool any_header = false;
  while (true) {
    if (!read_header_line(line)) return {};  // the stream ended
    if (line.empty()) {
      if (!any_header) continue;  // blank lines between messages are passed over
      break;
    }
    any_header = true;
    // A line that is no "Name: value" header is passed over like any unknown header.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The rest of a body whose length was too short may stand before the header, on its line:
    // the last "Content-Length:" of the line is the header.
    const size_t last_colon = line.rfind(':');
    std::string_view name = trimmed(std::string_view(line).substr(0, colon));
    size_t value_at = colon + 1;
    if (!same_nocase(name, kLengthName)) {
      const size_t start = length_name_before(line, last_colon);
      if (start == std::string::npos) continue;
      value_at = last_colon + 1;
    }
    const std::string_view value = trimmed(std::string_view(line).substr(value_at));
    size_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
      problem = "Content-Length is not a number: \"" + std::string(value.substr(0, 40)) + "\"";
    } else if (n > kLargestBody) {
      problem = "Content-Length is over " + std::to_string(kLargestBody) + " bytes";
    } else {
      has_length = true;
      length = n;
    }
  }
  if (!has_length) {
    f.what = frame::kind::bad_header;
    f.problem = problem.empty() ? "no Content-Length header" : problem;
    return f;
  }
  // The body is taken as it comes, so a length the stream never fills holds no more memory
  // than the bytes that came.
  constexpr size_t kPiece = 64 * 1024;
  while (f.body.size() < length) {
    const size_t want = std::min(kPiece, length - f.body.size());
    const size_t had = f.body.size();
    f.body.resize(had + want);
    const size_t got = read(f.body.data() + had, want);
    f.body.resize(had + got);
    if (got < want) {
      // Cut short by the end: a next message inside it is still read.
      if (header_inside(f.body) == std::string::npos) return {};
      break;
    }
  }
  // A length too long took the next message's header: what stands from there is read again.
  if (const size_t next = header_inside(f.body); next != std::string::npos) {
    ahead_ = f.body.substr(next) + ahead_.substr(at_);
    at_ = 0;
    f.body.resize(next);
  }
  f.what = frame::kind::message;
  return f;
}

frame read_frame(std::istream& in) { return frame_reader(in).next(); }

void write_frame(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}
