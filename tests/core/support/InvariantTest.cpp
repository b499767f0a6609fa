/*
 * Checks that a broken invariant yields false, reaches the installed hook and is logged with its
 * place, and that the tests' own hook ends the process.
 */
#include "core/support/Invariant.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell {
namespace {

InvariantBreak lastBreak{};
void Record(const InvariantBreak& broken) { lastBreak = broken; }

TEST(Invariant, ABreakIsReportedWithItsPlaceAndTheTestsAbortOnIt) {
  // The tests' own hook aborts; this test puts a recording one in its place for a moment.
  const InvariantHook testsHook = SetInvariantHook(&Record);
  EXPECT_NE(testsHook, nullptr);
  const int size = 2;
  bool stepped = false;
  const auto guarded = [&](int index) {
    if (!ORDWELL_INVARIANT(index < size)) return;
    stepped = true;
  };
  // Index 1 is below size 2, so the hook is not called and the recorded condition stays null.
  // Index 5 below breaks the condition, and the lambda returns before it sets stepped.
  guarded(1);
  EXPECT_TRUE(stepped);
  EXPECT_EQ(lastBreak.condition, nullptr);
  stepped = false;
  testing::internal::CaptureStderr();
  guarded(5);
  const std::string log = testing::internal::GetCapturedStderr();
  // The aborting hook has to be back before EXPECT_DEATH, whose statement must end its process.
  SetInvariantHook(testsHook);
  EXPECT_FALSE(stepped);
  EXPECT_EQ(std::string(lastBreak.condition), "index < size");
  EXPECT_NE(log.find("InvariantTest.cpp:"), std::string::npos) << log;
  EXPECT_NE(log.find("invariant broken: index < size"), std::string::npos) << log;
  EXPECT_DEATH({ (void)ORDWELL_INVARIANT(size > 3); }, "invariant broken: size > 3");
}

}  // namespace
}  // namespace ordwell
