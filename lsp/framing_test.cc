#include "lsp/framing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Framing, MessagesFollowOneAnotherAndHeadersAreReadAsTheProtocolWritesThem) {
  std::istringstream in(
      "Content-Length: 2\r\n\r\n{}"
      "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  5 \r\n\r\n[1,2]"
      // A client on a platform that ends lines with LF alone.
      "Content-Length: 4\n\nnull");
  frame_reader reader(in);
  for (const char* body : {"{}", "[1,2]", "null"}) {
    const frame f = reader.next();
    ASSERT_EQ(f.what, frame::kind::message);
    EXPECT_EQ(f.body, body);
  }
  EXPECT_EQ(reader.next().what, frame::kind::end);
}

TEST(Framing, AHeaderBlockWithoutAUsableLengthIsToldAndTheNextMessageIsRead) {
  struct case_ {
    const char* header;
    const char* problem;
  } cases[] = {
      {"Content-Type: x\r\n\r\n", "no Content-Length header"},
      {"Content-Length: 12a\r\n\r\n", "not a number: \"12a\""},
      {"Content-Length: -3\r\n\r\n", "not a number"},
      {"Content-Length: 99999999999999999999999\r\n\r\n", "not a number"},
      {"Content-Length: 700000000\r\n\r\n", "is over"},
      {"garbage without a colon\r\n\r\n", "no Content-Length header"},
  };
  for (const case_& c : cases) {
    std::istringstream in(std::string(c.header) + "Content-Length: 2\r\n\r\n{}");
    frame_reader reader(in);
    const frame bad = reader.next();
    EXPECT_EQ(bad.what, frame::kind::bad_header) << c.header;
    EXPECT_NE(bad.problem.find(c.problem), std::string::npos) << bad.problem;
    const frame next = reader.next();
    ASSERT_EQ(next.what, frame::kind::message) << c.header;
    EXPECT_EQ(next.body, "{}");
  }
}

TEST(Framing, ABodyCutShortByTheEndOfTheInputEndsTheStream) {
  // A length the input never fills holds no more than what came.
  std::istringstream in("Content-Length: 500000000\r\n\r\n{\"jsonrpc\"");
  EXPECT_EQ(read_frame(in).what, frame::kind::end);
  std::istringstream headers_only("Content-Length: 2\r\n");
  EXPECT_EQ(read_frame(headers_only).what, frame::kind::end);
}

TEST(Framing, AHeaderLineWithoutEndIsCutAndHoldsNoMemory) {
  std::istringstream in(std::string(1 << 20, 'x') + "\r\n\r\nContent-Length: 2\r\n\r\n{}");
  frame_reader reader(in);
  EXPECT_EQ(reader.next().what, frame::kind::bad_header);
  EXPECT_EQ(reader.next().body, "{}");
}

// A client that got one length wrong loses that message alone: the next "Content-Length"
// header is found, whether the wrong length left bytes before it or took it into the body.
TEST(Framing, AfterAWrongLengthTheNextMessageIsFoundAndReadWhole) {
  const std::string next = "Content-Length: 7\r\n\r\n{\"a\":1}";
  // A body that names a header in a string: its line ends are escaped, so it is one body.
  const std::string quoting = R"({"t":"Content-Length: 5\r\n\r\nx"})";
  struct case_ {
    const char* name;
    std::string stream;
    std::vector<std::string> bodies;
  } cases[] = {
      {"too short", "Content-Length: 5\r\n\r\n{\"id\":1,\"x\":2}" + next + next,
       {"{\"id\"", "{\"a\":1}", "{\"a\":1}"}},
      {"too long", "Content-Length: 40\r\n\r\n{\"id\":1}" + next + next,
       {"{\"id\":1}", "{\"a\":1}", "{\"a\":1}"}},
      {"too long at the stream's end", "Content-Length: 99\r\n\r\n{\"id\":1}" + next,
       {"{\"id\":1}", "{\"a\":1}"}},
      {"bytes before the header on its line", "]]Content-Length: 7\r\n\r\n{\"b\":2}" + next,
       {"{\"b\":2}", "{\"a\":1}"}},
      {"a header quoted in a body",
       "Content-Length: " + std::to_string(quoting.size()) + "\r\n\r\n" + quoting + next,
       {quoting, "{\"a\":1}"}},
  };
  for (const case_& c : cases) {
    std::istringstream in(c.stream);
    frame_reader reader(in);
    std::vector<std::string> bodies;
    for (frame f = reader.next(); f.what != frame::kind::end; f = reader.next())
      if (f.what == frame::kind::message) bodies.push_back(f.body);
    EXPECT_EQ(bodies, c.bodies) << c.name;
  }
}

TEST(Framing, WrittenFramesReadBack) {
  std::stringstream s;
  const std::string body = "{\"text\":\"\xc3\xa9\\r\\n\"}";
  write_frame(s, body);
  EXPECT_EQ(s.str(), "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(read_frame(s).body, body);
}

}  // namespace
