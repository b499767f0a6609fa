#pragma once
// Signatures of downloaded programs in the minisign format: an Ed25519 signature of the file (or of
// its BLAKE2b-512 hash), and a second signature that binds the trusted comment to it.
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

struct MinisignKey {
  std::string keyId;      // 8 bytes
  std::string publicKey;  // 32 bytes
};

// The publisher's key from its public-key text: the Base64 line alone, or the whole key file (a line
// "untrusted comment: ..." and the Base64 line). Nothing when the text holds no Ed25519 key.
std::optional<MinisignKey> ParseMinisignKey(std::string_view text);

enum class SignatureCheck {
  Valid,
  Malformed,  // not a signature file of this format
  OtherKey,   // made with another key than the publisher's
  Invalid,    // the file, or the trusted comment, is not what was signed
};

// Checks the signature file text against the file at path.
SignatureCheck VerifyMinisign(const std::string& path, std::string_view signatureText, const MinisignKey& key);

// "the signature was made with another key" and the like, for messages.
std::string DescribeSignatureCheck(SignatureCheck check);

}  // namespace ordwell
