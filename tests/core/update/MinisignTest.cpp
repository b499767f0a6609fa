/*
 * Checks the reading of minisign keys and the verification of signatures, first with keys the test
 * makes itself and then with the minisign program. The tests sign a small file in both forms of
 * the format, then change one thing at a time, content, signer or trusted comment, and expect the
 * result that names the cause. Text that does not have the format's shape is kept apart from a
 * signature that merely does not match.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/support/FtpTestServer.h"
#include "core/support/TestSupport.h"
#include "core/text/TextLines.h"
#include "core/update/Minisign.h"

namespace ordwell {
namespace {

using test::ScratchFolder;
using test::TestSigningKey;

TEST(Minisign, ReadsTheKeyFileOrItsBase64Line) {
  const TestSigningKey signer;
  const std::string file = signer.PublicKeyText();
  const auto fromFile = ParseMinisignKey(file);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->keyId.size(), 8u);
  EXPECT_EQ(fromFile->publicKey.size(), 32u);
  const auto fromLine = ParseMinisignKey(std::string(SplitLines(file)[1]));
  ASSERT_TRUE(fromLine);
  EXPECT_EQ(fromLine->publicKey, fromFile->publicKey);
  // The inputs are an empty text, texts that are too short or not Base64, and a comment with no
  // key line after it.
  for (const char* bad : {"", "RWQ", "not base64 at all!", "untrusted comment: x\n", "AAAA\nAAAA"}) {
    EXPECT_FALSE(ParseMinisignKey(bad)) << bad;
  }
}

TEST(Minisign, VerifiesBothFormsAndRefusesEveryChange) {
  ScratchFolder folder;
  // Each key gets its own random id, which is how a stranger's signature below is told apart as
  // OtherKey.
  const TestSigningKey signer, stranger;
  const MinisignKey key = *ParseMinisignKey(signer.PublicKeyText());
  const std::string content = "#!/bin/sh\necho updated\n";
  const std::string path = folder.Write("program", content);
  for (const bool prehashed : {false, true}) {
    SCOPED_TRACE(prehashed ? "pre-hashed" : "legacy");
    const std::string signature = signer.Sign(content, prehashed, "timestamp:1\tfile:program");
    EXPECT_EQ(VerifyMinisign(path, signature, key), SignatureCheck::Valid);

    // The key id matches here and only the content differs, so the result is Invalid and not
    // OtherKey.
    EXPECT_EQ(VerifyMinisign(path, signer.Sign(content + "x", prehashed), key), SignatureCheck::Invalid);
    EXPECT_EQ(VerifyMinisign(path, stranger.Sign(content, prehashed), key), SignatureCheck::OtherKey);
    std::string forgedComment = signature;
    // The replaced text is 11 characters long. The signature of the content still holds, so the
    // refusal has to come from the second signature, which covers the comment.
    forgedComment.replace(forgedComment.find("timestamp:1"), 11, "timestamp:2");
    EXPECT_EQ(VerifyMinisign(path, forgedComment, key), SignatureCheck::Invalid);
    // A file that cannot be read has no result of its own; it counts as Invalid.
    EXPECT_EQ(VerifyMinisign(folder.path() + "missing", signature, key), SignatureCheck::Invalid);
  }
  for (const char* malformed : {"", "untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n", "garbage\n\n\n\n"}) {
    EXPECT_EQ(VerifyMinisign(path, malformed, key), SignatureCheck::Malformed) << malformed;
  }
}

// The signer of the format itself, where it is installed, agrees with our reading of the format.
TEST(Minisign, AcceptsSignaturesOfTheMinisignProgram) {
  ScratchFolder folder;
  const std::string dir = folder.path();
  folder.Write("program", "#!/bin/sh\necho signed by minisign\n");
  // The key is made without a password (-W), so no step stops to ask for one, and -l asks for the
  // legacy form. The steps are joined with &&, so the first failure gives the whole command a
  // nonzero status.
  const std::string make = "cd '" + dir + "' && minisign -G -W -p key.pub -s key.sec >/dev/null 2>&1 && " +
                           "minisign -S -s key.sec -m program -x pre.minisig >/dev/null 2>&1 && " +
                           "minisign -S -l -s key.sec -m program -x legacy.minisig >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << "minisign is missing (scripts/install-deps installs it)";
  const auto key = ParseMinisignKey(folder.Read("key.pub"));
  ASSERT_TRUE(key);
  EXPECT_EQ(VerifyMinisign(dir + "program", folder.Read("pre.minisig"), *key), SignatureCheck::Valid);
  EXPECT_EQ(VerifyMinisign(dir + "program", folder.Read("legacy.minisig"), *key), SignatureCheck::Valid);
  // The same path gets new content while the signature stays, so a signature that was Valid above
  // must now be refused.
  folder.Write("program", "#!/bin/sh\necho changed\n");
  EXPECT_EQ(VerifyMinisign(dir + "program", folder.Read("pre.minisig"), *key), SignatureCheck::Invalid);
}

}  // namespace
}  // namespace ordwell
