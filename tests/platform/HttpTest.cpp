/*
 * Runs the HTTP client against a small server on the loopback interface and checks the result its
 * callback receives. Get starts a request and Poll delivers the result, so a test has to keep
 * polling until nothing is in flight; PollUntilIdle and GetOnce do that. The cases cover plain
 * answers, redirects, timeouts, the body cap, refused connections and schemes other than HTTP. The
 * last two tests destroy a client whose request is still running, one that can be aborted and one
 * that cannot.
 */
#include "platform/Http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/LoopbackServer.h"

namespace {

using eng::HttpClient;
using eng::HttpOptions;
using eng::HttpResult;
using ::testing::HasSubstr;

// Polls like the frame loop does until every request was delivered.
void PollUntilIdle(HttpClient& client) {
  // The deadline keeps a lost request from hanging the whole run: the loop just ends, and the
  // caller's checks then fail.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// An empty return means that no callback ran at all. A failed request is different: it arrives as
// a result with Ok false, which is why callers assert has_value first.
std::optional<HttpResult> GetOnce(HttpClient& client, const std::string& url) {
  std::optional<HttpResult> out;
  client.Get(url, [&](const HttpResult& result) { out = result; });
  PollUntilIdle(client);
  return out;
}

TEST(HttpTest, DeliversStatusAndBodyOnThePollingThread) {
  test::LoopbackServer server;
  server.Answer("/time", 200, "{\"now\":1}");
  server.Answer("/missing", 404, "nope");
  HttpClient client;

  std::optional<HttpResult> ok;
  std::thread::id delivered_on;
  client.Get(server.Url("/time"), [&](const HttpResult& result) {
    ok = result;
    delivered_on = std::this_thread::get_id();
  });
  // The request counts as in flight from Get until its delivery. PollUntilIdle depends on this, as
  // it would return at once on a count of zero.
  EXPECT_EQ(client.InFlight(), 1u);
  PollUntilIdle(client);
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(ok->Ok);
  EXPECT_EQ(ok->Status, 200);
  EXPECT_EQ(ok->Body, "{\"now\":1}");
  EXPECT_EQ(ok->Error, "");
  EXPECT_EQ(delivered_on, std::this_thread::get_id());

  const auto missing = GetOnce(client, server.Url("/missing"));
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->Ok);
  // A 404 is a completed exchange, so the status is kept although Ok is false.
  EXPECT_EQ(missing->Status, 404);
  EXPECT_EQ(missing->Error, "HTTP status 404");
}

TEST(HttpTest, ManyRequestsAtOnceAllArrive) {
  test::LoopbackServer server;
  for (int i = 0; i < 8; ++i) server.Answer("/n" + std::to_string(i), 200, std::to_string(i * i));
  HttpClient client;
  std::vector<std::string> bodies(8);
  for (int i = 0; i < 8; ++i) {
    // i is captured by value because the callbacks run later, in Poll, when the loop variable has
    // moved on. The vector is sized beforehand, so each callback writes into its own slot.
    client.Get(server.Url("/n" + std::to_string(i)), [&bodies, i](const HttpResult& result) { bodies[i] = result.Body; });
  }
  PollUntilIdle(client);
  // The squares 0 to 49 all differ, so a body delivered to the wrong request would be noticed.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bodies[i], std::to_string(i * i));
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpTest, FollowsAFewRedirectsOverHttpOnly) {
  test::LoopbackServer server;
  server.Answer("/final", 200, "landed");
  server.Redirect("/hop1", "/hop2");
  server.Redirect("/hop2", "/final");
  server.Redirect("/loop", "/loop");
  server.Redirect("/to-file", "file:///etc/passwd");
  HttpClient client;

  const auto hops = GetOnce(client, server.Url("/hop1"));
  ASSERT_TRUE(hops.has_value());
  EXPECT_TRUE(hops->Ok) << hops->Error;
  EXPECT_EQ(hops->Body, "landed");

  // The server has already counted the requests of the hop chain, so the check below uses the
  // difference.
  const int requests_before = server.RequestCount();
  const auto loop = GetOnce(client, server.Url("/loop"));
  ASSERT_TRUE(loop.has_value());
  EXPECT_FALSE(loop->Ok);
  EXPECT_THAT(loop->Error, HasSubstr("redirects"));
  EXPECT_EQ(server.RequestCount() - requests_before, 4);  // the first request and three redirects

  const auto to_file = GetOnce(client, server.Url("/to-file"));
  ASSERT_TRUE(to_file.has_value());
  EXPECT_FALSE(to_file->Ok);
  EXPECT_THAT(to_file->Error, HasSubstr("file"));
  // The target is a local file. The error has to name the refused scheme, and nothing of the
  // file's text may turn up in the body.
  EXPECT_THAT(to_file->Body, ::testing::Not(HasSubstr("root:")));
}

TEST(HttpTest, SilentServerTimesOut) {
  test::LoopbackServer server;
  server.Hang("/silent");
  HttpOptions options;
  // 300 ms is far below the 30 seconds of PollUntilIdle, so it is the client's own limit that ends
  // the request.
  options.TotalTimeoutMs = 300;
  HttpClient client(options);
  const auto result = GetOnce(client, server.Url("/silent"));
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->Ok);
  EXPECT_EQ(result->Status, 0);
  EXPECT_THAT(result->Error, HasSubstr("timed out"));
}

TEST(HttpTest, BodyIsCapped) {
  test::LoopbackServer server;
  // A chunked answer does not announce its length, so the cap has to act while the data is still
  // arriving.
  server.EndlessChunked("/endless");
  // 1000 and 1001 bytes lie on either side of the cap and show that the limit itself is still
  // allowed.
  server.Answer("/exact", 200, std::string(1000, 'a'));
  server.Answer("/over", 200, std::string(1001, 'a'));
  HttpOptions options;
  options.MaxBodyBytes = 1000;
  HttpClient client(options);

  const auto endless = GetOnce(client, server.Url("/endless"));
  ASSERT_TRUE(endless.has_value());
  EXPECT_FALSE(endless->Ok);
  EXPECT_EQ(endless->Error, "body too large");
  // What had arrived before the cap was reached is dropped, not handed over as a shortened body.
  EXPECT_EQ(endless->Body, "");

  const auto exact = GetOnce(client, server.Url("/exact"));
  ASSERT_TRUE(exact.has_value());
  EXPECT_TRUE(exact->Ok) << exact->Error;
  EXPECT_EQ(exact->Body.size(), 1000u);

  const auto over = GetOnce(client, server.Url("/over"));
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ(over->Error, "body too large");
}

TEST(HttpTest, RefusedConnectionFails) {
  test::LoopbackServer closed(test::LoopbackServer::Mode::NotListening);
  HttpClient client;
  const auto result = GetOnce(client, closed.Url("/anything"));
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->Ok);
  EXPECT_EQ(result->Status, 0);
  // The missing first letter lets the check match both "Connect" and "connect".
  EXPECT_THAT(result->Error, HasSubstr("onnect"));
}

TEST(HttpTest, OtherSchemesFailAtOnceButArriveThroughPoll) {
  HttpClient client;
  const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "httpx://a", "", "/etc/passwd"};
  for (const char* url : urls) {
    std::optional<HttpResult> result;
    client.Get(url, [&](const HttpResult& r) { result = r; });
    // Even a failure known at once waits for Poll, so a callback does not run while its caller is
    // still inside Get.
    EXPECT_FALSE(result.has_value()) << "delivered outside Poll: " << url;
    client.Poll();  // already failed: one poll delivers it
    ASSERT_TRUE(result.has_value()) << url;
    EXPECT_FALSE(result->Ok);
    EXPECT_EQ(result->Body, "");
    EXPECT_FALSE(result->Error.empty());
  }
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpTest, DestroyingTheClientAbortsRunningRequests) {
  test::LoopbackServer server;
  server.Hang("/silent");
  bool called = false;
  {
    HttpClient client;  // default timeouts are long; the destructor must not wait for them
    // The wait that follows lets the request reach the server first, so the destructor meets a
    // running transfer and not one that has yet to start.
    client.Get(server.Url("/silent"), [&](const HttpResult&) { called = true; });
    while (server.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(called);
}

// A worker stuck where no abort reaches it, as in a name lookup that hangs
// with no network: the destructor leaves it behind instead of waiting.
TEST(HttpTest, DestroyingTheClientDoesNotWaitForAStuckRequest) {
  // Shared between the test and the worker: entered tells the test that the worker is stuck, and
  // open lets it go on. The mutex guards both flags.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
  };
  // Shared ownership is needed because the worker can outlive the client and still use the gate.
  auto gate = std::make_shared<Gate>();
  HttpOptions options;
  options.BeforeTransferForTests = [gate] {
    std::unique_lock<std::mutex> lock(gate->mutex);
    gate->entered = true;
    gate->changed.notify_all();
    // Waiting releases the mutex, so the test can take it to read entered and later to set open.
    gate->changed.wait(lock, [&] { return gate->open; });
  };
  auto client = std::make_unique<HttpClient>(options);
  options.BeforeTransferForTests = nullptr;  // the client and its worker hold the only other copies
  bool called = false;
  client->Get("http://127.0.0.1:9/never", [&called](const HttpResult&) { called = true; });
  {
    std::unique_lock<std::mutex> lock(gate->mutex);
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate->entered; }));
  }
  // The destructor runs on a thread of its own, so if it blocks, the wait below times out and the
  // test can report it instead of hanging.
  std::future<void> destroyed = std::async(std::launch::async, [&client] { client.reset(); });
  const bool returned = destroyed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    // The gate opens whether or not the destructor returned. Had it been waiting for the worker,
    // destroyed.wait() would otherwise never end.
    gate->open = true;
  }
  gate->changed.notify_all();
  destroyed.wait();
  EXPECT_TRUE(returned) << "the destructor waited for the stuck request";
  EXPECT_FALSE(called);
  // The worker left behind ends by itself once unstuck, and lets go of what it held.
  for (int i = 0; i < 1000 && gate.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // One owner left, the test itself, shows that the worker's copy of the hook is gone. The loop
  // above allows 1000 rounds of 10 ms, about ten seconds.
  EXPECT_EQ(gate.use_count(), 1);
}

}  // namespace
