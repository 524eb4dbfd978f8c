/*
 * Changes the handler list from inside a running call, then destroys the callback before its last
 * listener.
 */
#include "services/definition_callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessary {
namespace {

TEST(DefinitionCallback, HandlersChangedDuringACallFollowTheListAsItWasAndListenersMayOutliveIt) {
  auto callback = std::make_unique<DefinitionCallback>();
  std::vector<std::string> calls;
  DefinitionListener second, added;
  DefinitionListener first = callback->Add([&](bool, const std::string& text) {
    calls.push_back("first " + text);
    second.Reset();  // not reached by this call any more
    // This entry is not in the copy Invoke is walking, so it first hears "b".
    added = callback->Add([&](bool, const std::string& t) { calls.push_back("added " + t); });
  });
  second = callback->Add([&](bool, const std::string& text) { calls.push_back("second " + text); });
  callback->Invoke(true, "a");
  EXPECT_EQ(calls, (std::vector<std::string>{"first a"}));
  first.Reset();
  callback->Invoke(false, "b");
  EXPECT_EQ(calls, (std::vector<std::string>{"first a", "added b"}));
  // The entries of first and second are empty by now, so only added counts.
  EXPECT_EQ(callback->Count(), 1u);
  callback.reset();
  // The listener's weak pointer expired together with the callback.
  EXPECT_FALSE(added.IsActive());
  added.Reset();
}

}  // namespace
}  // namespace tessary
