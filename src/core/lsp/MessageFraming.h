#pragma once
// The base protocol of a language server: each message is a header section ("Content-Length: N",
// optionally "Content-Type: ...", each line ended by CR LF, then an empty line) and N bytes of JSON.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell::lsp {

// Bounds that keep a broken or hostile stream from holding the server: a header section longer
// than kMaxHeaderBytes, or a body announced longer than kMaxBodyBytes, ends the stream. The body
// bound leaves room for the largest source file the editor opens, escaped as JSON.
inline constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMaxBodyBytes = std::size_t{512} * 1024 * 1024;

// Cuts a byte stream into message bodies, whatever pieces the bytes arrive in.
class FrameReader {
 public:
  // Appends bytes that came in.
  void Feed(std::string_view bytes);
  // The next whole body, if one is in. After a malformed header it returns nothing for good and
  // Error() says why: the stream cannot be resynchronised, so the caller ends the session.
  std::optional<std::string> Next();
  const std::string& Error() const { return error_; }
  // Bytes still missing from the body whose header was read; 0 while a header is awaited, so the
  // caller knows whether to read a header line or a stretch of body.
  std::size_t BodyBytesWanted() const;
  // Bytes of a message begun but not finished: nonzero at the end of input means it was cut off.
  std::size_t Pending() const { return buffer_.size() - start_; }

 private:
  bool ReadHeader();

  std::string buffer_;
  std::size_t start_ = 0;                  // where the unread bytes begin in buffer_
  std::optional<std::size_t> bodyLength_;  // set once the header of the current message is read
  std::string error_;
};

// A body with its header, ready to write.
std::string FrameMessage(std::string_view body);

}  // namespace ordwell::lsp
