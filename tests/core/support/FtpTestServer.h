#pragma once
// A real FTP server on the loopback address for the update tests: pyftpdlib serving a scratch folder,
// started on a free port and stopped with the fixture.
#include <string>

#include "core/support/TestSupport.h"
#include "platform/ChildProcess.h"

namespace ordwell::test {

class FtpTestServer {
 public:
  // bytesPerSecond > 0 slows every transfer down to that rate.
  explicit FtpTestServer(int bytesPerSecond = 0);
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // "ftp://127.0.0.1:PORT/"; empty when the server did not start (the test has failed then).
  const std::string& url() const { return url_; }
  // Writes a file of the update folder ("Editor\\a.txt" or "Editor/a.txt").
  void Put(const std::string& relative, const std::string& content);

 private:
  ScratchFolder root_;
  platform::ChildProcess server_;
  std::string url_;
};

// A minisign key pair made for the test, and signatures by it in the format's two forms.
class TestSigningKey {
 public:
  TestSigningKey();
  // The public key file's text: the untrusted comment line and the Base64 line.
  std::string PublicKeyText() const;
  // The signature file's text for content; prehashed: signed BLAKE2b-512 hash instead of the content.
  std::string Sign(const std::string& content, bool prehashed, const std::string& trustedComment = "timestamp:1") const;

 private:
  unsigned char keyId_[8];
  unsigned char publicKey_[32];
  unsigned char secretKey_[64];
};

// Content recognised as a program: a shell script that writes its arguments to "update-ran.txt" in
// its working folder.
inline const std::string kTestProgram = "#!/bin/sh\necho \"$@\" > update-ran.txt\n";

}  // namespace ordwell::test
