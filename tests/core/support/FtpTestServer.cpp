/*
 * Runs an FTP server script as a child process over a scratch folder, and makes keys and
 * signatures in minisign's format for the update tests. The server reports its port through a
 * file; the constructor waits for that file and builds the URL from it, and Put adds files below
 * the served root. A failed start is recorded as a test failure and leaves the URL empty. A
 * signing key writes the same random id into its public key text and its signatures, which lets a
 * reader match the two.
 */
#include "core/support/FtpTestServer.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <thread>

#include "platform/Files.h"

namespace ordwell::test {
namespace {

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // The length libsodium gives includes the terminating zero: 42 bytes need 56 characters, so it
  // returns 57 and the resize below cuts the text back to 56.
  std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

std::string Bytes(const unsigned char* bytes, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

FtpTestServer::FtpTestServer(int bytesPerSecond) {
  platform::MakeDirectories(root_.path() + "qxpro_updates");
  const std::string portFile = root_.path() + "port";
  std::vector<std::string> args = {ORDWELL_FTP_SERVER_SCRIPT, root_.path(), portFile};
  if (bytesPerSecond > 0) args.push_back(std::to_string(bytesPerSecond));
  std::string error;
  if (!server_.Start(ORDWELL_TEST_PYTHON, args, {}, &error)) {
    ADD_FAILURE() << "the FTP server did not start: " << error;
    return;
  }
  // The loop also ends when the server process does, so a script that fails early leads to the
  // failure below instead of an endless wait.
  while (!platform::FileExists(portFile) && server_.IsRunning()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string port;
  if (!platform::ReadFile(portFile, port, {64})) {
    ADD_FAILURE() << "the FTP server ended before it listened (is python3-pyftpdlib installed?)";
    return;
  }
  url_ = "ftp://127.0.0.1:" + port + "/";
}

FtpTestServer::~FtpTestServer() { server_.Terminate(); }

void FtpTestServer::Put(const std::string& relative, const std::string& content) {
  std::string path = relative;
  // Backslashes become slashes, so "Editor\\a.txt" and "Editor/a.txt" land in the same file.
  for (char& c : path) c = c == '\\' ? '/' : c;
  root_.Write("qxpro_updates/" + path, content);
}

TestSigningKey::TestSigningKey() {
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure and a test may make several keys.
  if (sodium_init() < 0) ADD_FAILURE() << "libsodium did not start";
  crypto_sign_keypair(publicKey_, secretKey_);
  randombytes_buf(keyId_, sizeof keyId_);
}

std::string TestSigningKey::PublicKeyText() const {
  // The block has 42 bytes: the algorithm in bytes 0 and 1, the key id in 2 to 9 and the public
  // key in 10 to 41.
  unsigned char block[2 + 8 + 32] = {'E', 'd'};
  std::copy(keyId_, keyId_ + 8, block + 2);
  std::copy(publicKey_, publicKey_ + 32, block + 10);
  return "untrusted comment: minisign public key of the test\n" + Base64(block, sizeof block) + "\n";
}

std::string TestSigningKey::Sign(const std::string& content, bool prehashed, const std::string& trustedComment) const {
  std::string message = content;
  if (prehashed) {
    unsigned char hash[64];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                       nullptr, 0);
    message = Bytes(hash, sizeof hash);
  }
  // The second letter tells the reader what was signed: 'D' for the 64-byte hash, 'd' for the
  // content itself. The signature fills the block from byte 10 to its end at 74.
  unsigned char block[2 + 8 + 64] = {'E',
                                     prehashed ? static_cast<unsigned char>('D') : static_cast<unsigned char>('d')};
  std::copy(keyId_, keyId_ + 8, block + 2);
  crypto_sign_detached(block + 10, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       secretKey_);
  // The second signature covers the first one's 64 bytes followed by the comment text without its
  // "trusted comment: " label. Changing the comment alone therefore breaks it, while the signature
  // of the content still holds.
  const std::string global = Bytes(block + 10, 64) + trustedComment;
  unsigned char globalSignature[64];
  crypto_sign_detached(globalSignature, nullptr, reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                       secretKey_);
  return "untrusted comment: signature from the test key\n" + Base64(block, sizeof block) +
         "\ntrusted comment: " + trustedComment + "\n" + Base64(globalSignature, sizeof globalSignature) + "\n";
}

}  // namespace ordwell::test
