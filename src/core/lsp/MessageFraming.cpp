/*
 * Splits incoming bytes into message bodies and puts the header before outgoing ones. Feed appends
 * to buffer_, and Next, called until it returns nothing, first has ReadHeader set bodyLength_ and
 * then waits until that many bytes are in. Once error_ is set, both Feed and Next do nothing more.
 */
#include "core/lsp/MessageFraming.h"

#include <charconv>

#include "core/text/TextLines.h"

namespace ordwell::lsp {

void FrameReader::Feed(std::string_view bytes) {
  if (!error_.empty()) return;
  // Drop what was consumed before growing, so a long session does not keep every message.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > buffer_.size() / 2) {
    // Erasing moves the unread rest to the front. Waiting until more than half is consumed keeps
    // that rest smaller than what is freed: with 600 of 1000 bytes consumed, 400 move.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

bool FrameReader::ReadHeader() {
  const std::string_view unread = std::string_view(buffer_).substr(start_);
  const std::size_t end = unread.find("\r\n\r\n");
  // An unfinished header is no error until it exceeds the limit. Nothing is consumed, so the next
  // call searches from the same place.
  if (end == std::string_view::npos) {
    if (unread.size() > kMaxHeaderBytes)
      error_ = "message header longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
    return false;
  }
  if (end > kMaxHeaderBytes) {
    error_ = "message header longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
    return false;
  }
  std::optional<std::size_t> length;
  std::string_view header = unread.substr(0, end);
  while (!header.empty()) {
    const std::size_t lineEnd = header.find("\r\n");
    const std::string_view line = header.substr(0, lineEnd);
    // The last line has no CR LF of its own, because the view ends before the blank line; an empty
    // view then ends the loop.
    header = lineEnd == std::string_view::npos ? std::string_view() : header.substr(lineEnd + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      error_ = "malformed header line '" + std::string(line.substr(0, 80)) + "'";
      return false;
    }
    if (!EqualsNoCase(Trim(line.substr(0, colon)), "Content-Length")) continue;  // Content-Type and others
    const std::string_view value = Trim(line.substr(colon + 1));
    std::size_t parsed = 0;
    const auto [rest, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // Comparing rest with the end refuses "12abc"; ec catches "-1" and numbers too large for the
    // type.
    if (value.empty() || ec != std::errc() || rest != value.data() + value.size()) {
      error_ = "malformed Content-Length '" + std::string(value.substr(0, 40)) + "'";
      return false;
    }
    if (parsed > kMaxBodyBytes) {
      error_ = "message of " + std::to_string(parsed) + " bytes is longer than the limit of " +
               std::to_string(kMaxBodyBytes);
      return false;
    }
    // If the header is repeated, the last one counts.
    length = parsed;
  }
  if (!length) {
    error_ = "message header without Content-Length";
    return false;
  }
  bodyLength_ = length;
  // For "Content-Length: 2" the end is 17, and the body starts at 21, behind the two CR LF pairs.
  start_ += end + 4;
  return true;
}

std::optional<std::string> FrameReader::Next() {
  if (!error_.empty()) return std::nullopt;
  if (!bodyLength_ && !ReadHeader()) return std::nullopt;
  // bodyLength_ stays set, so the next call goes on waiting for the body instead of reading a
  // header.
  if (buffer_.size() - start_ < *bodyLength_) return std::nullopt;
  std::string body = buffer_.substr(start_, *bodyLength_);
  start_ += *bodyLength_;
  bodyLength_.reset();
  return body;
}

std::size_t FrameReader::BodyBytesWanted() const {
  if (!bodyLength_) return 0;
  const std::size_t have = buffer_.size() - start_;
  // The buffer may already hold part of the next message; without this test the unsigned
  // difference would wrap around.
  return have >= *bodyLength_ ? 0 : *bodyLength_ - have;
}

std::string FrameMessage(std::string_view body) {
  // The length is in bytes, not characters.
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message += body;
  return message;
}

}  // namespace ordwell::lsp
