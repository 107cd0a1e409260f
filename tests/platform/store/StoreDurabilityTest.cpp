/*
 * Tests that a value is on disk once the set call has returned, even if the process dies at once.
 * A forked child writes and is killed with SIGKILL, then the parent opens the same file and reads
 * the values. The same body runs for both kinds of store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/StoreKinds.h"
#include "platform/store/TestFiles.h"

namespace lh {
namespace {

using test::StoreKind;

class StoreDurabilityTest : public testing::TestWithParam<StoreKind> {};

// The child opens the store, writes, says so through a pipe and then waits to be killed
// without any chance to close the store. What the set call returned on must still be there.
TEST_P(StoreDurabilityTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    test::TempDir dir;
    const auto path = dir / "store.db";
    // Generated before the fork, so parent and child hold the same key and the parent can open
    // what the child sealed.
    auto key = DeviceKey::Generate();
    ASSERT_TRUE(key) << key.error().message;

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto store = test::OpenStore(GetParam(), path, key.value());
        if (!store) {
            ::_exit(1);
        }
        store.value()->SetInt("career.deliveries", 418);
        store.value()->SetString("career.last_cargo", "frozen fish");
        const char written = 1;
        if (::write(pipeEnds[1], &written, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    // The parent has already closed its own write end. If the child exits without writing, read
    // therefore returns 0 instead of blocking forever.
    const ssize_t heard = ::read(pipeEnds[0], &ready, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    // Checked only after the kill and waitpid, so a failure here does not leave a child process
    // behind.
    ASSERT_EQ(heard, 1) << "the child could not open or write the store";
    // Confirms that the child was still waiting when the signal came and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = test::OpenStore(GetParam(), path, key.value());
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_EQ(store.value()->GetInt("career.deliveries", 0), 418);
    EXPECT_EQ(store.value()->GetString("career.last_cargo", ""), "frozen fish");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreDurabilityTest,
                         testing::Values(StoreKind::Plain, StoreKind::Obscured),
                         [](const auto& instance) { return test::KindName(instance.param); });

}  // namespace
}  // namespace lh
