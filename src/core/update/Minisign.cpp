/*
 * Reads a public key and checks a file against a separate signature text. Both go through
 * DecodeLine, which rejects a line that does not decode to its exact length, so the later cuts at
 * fixed positions stay in range. VerifyMinisign settles the format and the key id before it
 * touches the file. Then two signatures must hold: one over the file or its hash, one over the
 * first signature joined with the trusted comment.
 */
#include "core/update/Minisign.h"

#include <vector>

#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/Signatures.h"

namespace ordwell {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
// The space at the end is part of the prefix, because the signed comment text starts right after
// it.
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr std::size_t kKeyIdSize = 8;
// The legacy form signs the whole file, which is then read into memory; larger programs use the
// pre-hashed form.
constexpr platform::ReadRules kLegacyRules{1024 * 1024 * 1024};

// The Base64 text of a line, decoded to exactly size bytes.
std::optional<std::string> DecodeLine(std::string_view line, std::size_t size) {
  auto bytes = platform::DecodeBase64(Trim(line));
  if (!bytes || bytes->size() != size) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<MinisignKey> ParseMinisignKey(std::string_view text) {
  std::vector<std::string_view> lines;
  for (const std::string_view line : SplitLines(text)) {
    if (!Trim(line).empty()) lines.push_back(line);
  }
  if (!lines.empty() && lines.front().starts_with(kUntrustedPrefix)) lines.erase(lines.begin());
  if (lines.size() != 1) return std::nullopt;
  // Two algorithm letters, 8 bytes of key id and 32 bytes of key: 42 bytes in all, cut at 2 and 10
  // below.
  const auto bytes = DecodeLine(lines[0], 2 + kKeyIdSize + platform::kEd25519PublicKeySize);
  if (!bytes || !bytes->starts_with("Ed")) return std::nullopt;
  return MinisignKey{bytes->substr(2, kKeyIdSize), bytes->substr(2 + kKeyIdSize)};
}

SignatureCheck VerifyMinisign(const std::string& path, std::string_view signatureText, const MinisignKey& key) {
  const auto lines = SplitLines(signatureText);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
    return SignatureCheck::Malformed;
  }
  const auto signatureBlock = DecodeLine(lines[1], 2 + kKeyIdSize + platform::kEd25519SignatureSize);
  const auto globalSignature = DecodeLine(lines[3], platform::kEd25519SignatureSize);
  if (!signatureBlock || !globalSignature) return SignatureCheck::Malformed;
  const std::string algorithm = signatureBlock->substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") return SignatureCheck::Malformed;
  // Compared before the file is read, so a signature by another key is reported as such and not as
  // a mismatch of the file.
  if (signatureBlock->substr(2, kKeyIdSize) != key.keyId) return SignatureCheck::OtherKey;

  // The legacy form signs the file itself, the pre-hashed form its BLAKE2b-512 hash.
  std::optional<std::string> message;
  if (algorithm == "ED") {
    message = platform::Blake2b512OfFile(path);
  } else if (std::string content; platform::ReadFile(path, content, kLegacyRules)) {
    message = std::move(content);
  }
  const std::string signature = signatureBlock->substr(2 + kKeyIdSize);
  // A file that could not be read leaves message without a value and counts as Invalid.
  if (!message || !platform::VerifyEd25519(signature, *message, key.publicKey)) return SignatureCheck::Invalid;
  // Taken untrimmed: blanks at the end of the comment are among the signed bytes.
  const std::string_view trustedComment = lines[2].substr(kTrustedPrefix.size());
  if (!platform::VerifyEd25519(*globalSignature, signature + std::string(trustedComment), key.publicKey)) {
    return SignatureCheck::Invalid;
  }
  return SignatureCheck::Valid;
}

std::string DescribeSignatureCheck(SignatureCheck check) {
  switch (check) {
    case SignatureCheck::Valid: return "the signature is valid";
    case SignatureCheck::Malformed: return "the signature file is malformed";
    case SignatureCheck::OtherKey: return "the signature was made with another key than the publisher's";
    case SignatureCheck::Invalid: return "the signature does not match the file";
  }
  return {};
}

}  // namespace ordwell
