#pragma once
// The cryptography behind signed downloads: Ed25519 signatures, BLAKE2b-512 hashes, Base64.
// Binary values travel as byte strings.
#include <optional>
#include <string>
#include <string_view>

namespace ordwell::platform {

inline constexpr std::size_t kEd25519PublicKeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;
inline constexpr std::size_t kBlake2b512Size = 64;

// True when signature (64 bytes) is publicKey's (32 bytes) Ed25519 signature of message.
bool VerifyEd25519(std::string_view signature, std::string_view message, std::string_view publicKey);

// The unkeyed BLAKE2b-512 hash of the file's content, read piece by piece; nothing when it cannot be read.
std::optional<std::string> Blake2b512OfFile(const std::string& path);

// Standard Base64 with padding; nothing when text is not exactly that.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace ordwell::platform
