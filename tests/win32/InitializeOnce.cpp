// The library's window tests start as a program does: the platform, then Initialize.
#include "okno/win32/testing/WindowTestSupport.h"

namespace {
class TInitialize : public ::testing::Environment {
 public:
  void SetUp() override { InitializeApplication(); }
};
const auto* const kInitialize = ::testing::AddGlobalTestEnvironment(new TInitialize);
}  // namespace
