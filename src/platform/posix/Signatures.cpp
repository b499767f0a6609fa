/*
 * Checks Ed25519 signatures, hashes files and decodes Base64 with libsodium, which is opened at
 * run time. The three public functions first ask Ready for the table of function pointers and
 * report failure when there is none. The table is filled once and only read afterwards.
 */
#include "platform/Signatures.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/DynamicLibrary.h"

namespace ordwell::platform {
namespace {

// The cryptography library is loaded on first use, not at every start of the programs, most of
// which never check a signature.
struct Sodium {
  // The types come from the header through decltype, which does not evaluate its operand, so the
  // programs need not link the library.
  decltype(&crypto_sign_verify_detached) verify = nullptr;
  decltype(&crypto_generichash_init) hashInit = nullptr;
  decltype(&crypto_generichash_update) hashUpdate = nullptr;
  decltype(&crypto_generichash_final) hashFinal = nullptr;
  decltype(&sodium_base642bin) base64 = nullptr;
  bool ready = false;
};

// The library's functions, or nullptr when it cannot be loaded or started.
const Sodium* Ready() {
  // Static, so that the library stays loaded as long as the pointers into it are used.
  static DynamicLibrary library;
  // The initializer runs once even when several threads arrive together, and its failure is
  // remembered too: a later call does not try again.
  static const Sodium sodium = [] {
    Sodium loaded;
    decltype(&sodium_init) init = nullptr;
    // The chain stops at the first failure, so init is called only when every function was found.
    // It returns 0 the first time and 1 when the library was already started; both are success.
    loaded.ready = library.Load("libsodium.so.23") && library.Resolve("sodium_init", init) &&
                   library.Resolve("crypto_sign_verify_detached", loaded.verify) &&
                   library.Resolve("crypto_generichash_init", loaded.hashInit) &&
                   library.Resolve("crypto_generichash_update", loaded.hashUpdate) &&
                   library.Resolve("crypto_generichash_final", loaded.hashFinal) &&
                   library.Resolve("sodium_base642bin", loaded.base64) && init() >= 0;
    return loaded;
  }();
  return sodium.ready ? &sodium : nullptr;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

bool VerifyEd25519(std::string_view signature, std::string_view message, std::string_view publicKey) {
  const Sodium* sodium = Ready();
  // verify takes the signature and the key as bare pointers without lengths, so a shorter string
  // would be read past its end.
  if (!sodium || signature.size() != kEd25519SignatureSize || publicKey.size() != kEd25519PublicKeySize) return false;
  return sodium->verify(Bytes(signature), Bytes(message), message.size(), Bytes(publicKey)) == 0;
}

std::optional<std::string> Blake2b512OfFile(const std::string& path) {
  const Sodium* sodium = Ready();
  if (!sodium) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  crypto_generichash_state state;
  // A null key of length 0 asks for the plain hash without a key. The length given here must equal
  // the one given to hashFinal.
  sodium->hashInit(&state, nullptr, 0, kBlake2b512Size);
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    sodium->hashUpdate(&state, buffer.data(), static_cast<unsigned long long>(n));
  }
  ::close(fd);
  std::string hash(kBlake2b512Size, '\0');
  sodium->hashFinal(&state, reinterpret_cast<unsigned char*>(hash.data()), hash.size());
  // These are the raw bytes of the hash, not hexadecimal text.
  return hash;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  const Sodium* sodium = Ready();
  if (!sodium) return std::nullopt;
  // Four characters carry three bytes; the extra 3 make room for an incomplete last group. Ten
  // characters give room for 9 bytes and need at most 7.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  // The first null means that no characters are skipped, not even line breaks; the second makes
  // anything left over after the Base64 text an error.
  if (sodium->base64(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                     &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace ordwell::platform
