/*
 * Checks that a handler class answers with its default, and logs that it does, until another
 * handler is set, and that setting null brings the default back. The handler is static, so the
 * fixture clears it after each test.
 */
#include "services/HandlerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/util/Log.h"

namespace Vexlar {
namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};
struct DefaultGreeter : IGreeter {
  std::string Greet() override { return "default"; }
};
struct LoudGreeter : IGreeter {
  std::string Greet() override { return "loud"; }
};
// The class passes itself as the first template argument, and its name appears in the logged
// message.
class GreeterHandler : public HandlerManager<GreeterHandler, IGreeter, DefaultGreeter> {};

class HandlerManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { GreeterHandler::SetHandler(nullptr); }
  Engine::LogCapture capture;
};

TEST_F(HandlerManagerTest, UsesTheDefaultAndSaysSoUntilAHandlerIsSet) {
  EXPECT_EQ(GreeterHandler::CurrentHandler().Greet(), "default");
  EXPECT_TRUE(capture.Contains(
      "<color=yellow>GreeterHandler does not have any handler, using default handler now</color>"));

  GreeterHandler::SetHandler(std::make_shared<LoudGreeter>());
  // Drops the message about the default, so the check below sees only what a set handler logs.
  capture.Clear();
  EXPECT_EQ(GreeterHandler::CurrentHandler().Greet(), "loud");
  EXPECT_TRUE(capture.lines().empty());

  GreeterHandler::SetHandler(nullptr);
  EXPECT_EQ(GreeterHandler::CurrentHandler().Greet(), "default");
  EXPECT_EQ(&GreeterHandler::CurrentHandler(), &GreeterHandler::DefaultHandler());
}

}  // namespace
}  // namespace Vexlar
